#include "registers/svd_fields.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "numbers/ascii.h"
#include "numbers/quoted_argument.h"
#include "registers/svd_elements.h"
#include "registers/svd_text.h"

namespace bitlens::svd {
namespace {

// An enumeratedValue: its name and the values it stands for (several for "#1x0").
struct RawValue {
  std::string name;
  std::vector<std::uint64_t> values;
  bool is_default = false;
  Place place;
};

// Which accesses an enumeratedValues set names the values of.
enum class Usage : std::uint8_t { kReadWrite, kRead, kWrite };

struct RawValueSet {
  std::string name;
  std::string derived_from;
  std::vector<RawValue> values;
  std::optional<Usage> usage;  // nothing when not given
  Place place;
};

// A field as written, before derivedFrom and dim.
struct RawField {
  std::string name;
  std::string description;
  std::string derived_from;
  std::optional<std::uint64_t> bit_offset;
  std::optional<std::uint64_t> bit_width;
  std::optional<std::uint64_t> lsb;
  std::optional<std::uint64_t> msb;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> bit_range;  // msb, lsb
  std::optional<Dim> dim;
  std::vector<RawValueSet> value_sets;
  Place place;
};

using RawFields = std::vector<RawField>;

// A further pass: the fields of the register elements asked for, by their ordinal; stops once
// it has them all.
class FieldsReader final : public SvdWalker {
 public:
  FieldsReader(XmlStream& stream, const std::vector<std::uint32_t>& wanted,
               std::map<std::uint32_t, RawFields>& fields)
      : SvdWalker(stream), wanted_(wanted), fields_(fields) {}

 protected:
  bool Enter(Tag tag, std::string_view derived_from) override {
    switch (tag) {
      case Tag::kRegister: {
        const std::uint32_t ordinal = registers_++;
        if (!std::binary_search(wanted_.begin(), wanted_.end(), ordinal)) return false;
        register_ = &fields_[ordinal];
        labels_ = 0;
        return true;
      }
      case Tag::kField:
        if (register_->size() >= kMaxFields) {
          stream().Fail("a register with more than " + std::to_string(kMaxFields) +
                        " fields, which cannot all have bits of their own");
          return false;
        }
        register_->emplace_back().place = stream().Where();
        register_->back().derived_from = TrimBlanks(derived_from);
        return true;
      case Tag::kEnumeratedValues: {
        RawValueSet& set = register_->back().value_sets.emplace_back();
        set.derived_from = TrimBlanks(derived_from);
        set.place = stream().Where();
        return true;
      }
      case Tag::kEnumeratedValue:
        register_->back().value_sets.back().values.emplace_back().place = stream().Where();
        return true;
      default:
        return true;
    }
  }

  void Leave(Tag tag) override {
    if (tag == Tag::kRegister) {
      register_ = nullptr;
      if (++registers_read_ == wanted_.size()) stream().Finish();
    } else if (tag == Tag::kField) {
      const RawField& field = register_->back();
      if (field.name.empty()) return stream().Fail("a field without a name", field.place);
      if (field.dim) DimIndexChecked(*field.dim, field.name, field.place);
    } else if (tag == Tag::kEnumeratedValue) {
      const RawValue& value = register_->back().value_sets.back().values.back();
      if (value.name.empty())
        return stream().Fail("an enumeratedValue without a name", value.place);
      if (value.values.empty() && !value.is_default) {
        return stream().Fail("the enumeratedValue " + value.name + " has no value", value.place);
      }
      labels_ += value.values.size();
      if (labels_ > kMaxLabels) {
        return stream().Fail("a register with more than " + std::to_string(kMaxLabels) +
                             " enumerated values");
      }
    }
  }

  bool WantsText(Tag /*tag*/, Tag /*parent*/) const override { return register_ != nullptr; }

  void Leaf(Tag tag, Tag parent, std::string_view text) override {
    if (register_ == nullptr) return;  // a register's or cluster's own leaves
    if (parent == Tag::kEnumeratedValue) {
      RawValue& value = register_->back().value_sets.back().values.back();
      if (tag == Tag::kName) {
        value.name = Name(text);
      } else if (tag == Tag::kValue) {
        if (auto values = ReadEnumeratedValue(text)) {
          value.values = *std::move(values);
        } else {
          FailAtLeaf("cannot read the value " + QuotedArgument(TrimBlanks(text), kQuotedPartCut) +
                     ": write it in decimal, 0x, or # and binary digits (x for a bit that "
                     "may be either, at most " +
                     std::to_string(kMaxDontCareBits) + ")");
        }
      } else if (tag == Tag::kIsDefault) {
        value.is_default = ReadBool(text).value_or(false);
      }
      return;
    }
    if (parent == Tag::kEnumeratedValues) {
      RawValueSet& set = register_->back().value_sets.back();
      if (tag == Tag::kName) {
        set.name = Name(text);
      } else if (tag == Tag::kUsage) {
        const std::string usage = LowerText(TrimBlanks(text));
        if (usage == "read") {
          set.usage = Usage::kRead;
        } else if (usage == "write") {
          set.usage = Usage::kWrite;
        } else if (usage == "read-write") {
          set.usage = Usage::kReadWrite;
        } else {
          FailAtLeaf("cannot read the usage " + QuotedArgument(TrimBlanks(text), kQuotedPartCut) +
                     ": write read, write or read-write");
        }
      }
      return;
    }
    if (parent != Tag::kField) return;
    RawField& field = register_->back();
    if (DimLeaf(tag, text, [&]() -> Dim& { return DimOf(field); })) return;
    switch (tag) {
      case Tag::kName:
        field.name = Name(text);
        break;
      case Tag::kDescription:
        field.description = TrimBlanks(text);
        break;
      case Tag::kBitOffset:
        field.bit_offset = Number(text, tag);
        break;
      case Tag::kBitWidth:
        field.bit_width = Number(text, tag);
        break;
      case Tag::kLsb:
        field.lsb = Number(text, tag);
        break;
      case Tag::kMsb:
        field.msb = Number(text, tag);
        break;
      case Tag::kBitRange:
        field.bit_range = ReadBitRangeText(text);
        if (!field.bit_range) {
          FailAtLeaf("cannot read the bitRange " +
                     QuotedArgument(TrimBlanks(text), kQuotedPartCut) + ": write [msb:lsb]");
        }
        break;
      default:
        break;
    }
  }

 private:
  static Dim& DimOf(RawField& field) {
    if (!field.dim) field.dim.emplace();
    return *field.dim;
  }

  std::string Name(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() > kMaxNameLength) {
      FailAtLeaf("the name " + QuotedArgument(text, kQuotedPartCut) + " is longer than " +
                 std::to_string(kMaxNameLength) + " characters");
    }
    return std::string(text);
  }

  const std::vector<std::uint32_t>& wanted_;
  std::map<std::uint32_t, RawFields>& fields_;
  RawFields* register_ = nullptr;  // the wanted register open now
  std::uint32_t registers_ = 0;
  std::size_t registers_read_ = 0;
  std::size_t labels_ = 0;
};

// A register whose fields hold something: its node in the outline and its ordinal.
struct RegisterAt {
  std::int32_t node = -1;
  std::uint32_t ordinal = 0;
};

// A field with what its derivedFrom chain gives it, element by element: whatever it does not
// give itself comes from what it derives from.
struct MergedField {
  std::string name;
  std::string_view description;
  std::optional<std::uint64_t> offset;  // its lsb
  std::optional<std::uint64_t> width;
  const std::optional<Dim>* dim = nullptr;
  const std::vector<RawValueSet>* value_sets = nullptr;
  RegisterAt value_sets_register;  // where their derivedFrom is looked for
  Place place;
};

// Where a field stands: a register's fields and its index in them.
struct FieldPlace {
  std::uint32_t ordinal;
  std::size_t index;
  bool operator==(const FieldPlace&) const = default;
};

// The pass a derivedFrom needs: the fields of the register element of this ordinal.
struct NeedRegister {
  std::uint32_t ordinal;
};

// Why the fields cannot be made in this pass.
using Stop = std::variant<Problem, NeedRegister>;

// The bits a field gives itself, each part nothing when it does not give it: its lsb and
// width from whichever form it writes them in, and an msb written without an lsb, which gives
// the lsb once the width is known.
struct OwnBits {
  std::optional<std::uint64_t> offset;
  std::optional<std::uint64_t> width;
  std::optional<std::uint64_t> msb;
};

Problem MsbBelowLsb(const RawField& field, std::uint64_t msb, std::uint64_t lsb) {
  return Problem{"the field " + field.name + " has its msb " + std::to_string(msb) +
                     " below its lsb " + std::to_string(lsb),
                 field.place};
}

std::variant<OwnBits, Problem> FieldBits(const RawField& field) {
  OwnBits bits;
  if (field.bit_range) {
    const auto [msb, lsb] = *field.bit_range;
    if (msb < lsb) return MsbBelowLsb(field, msb, lsb);
    bits.offset = lsb;
    bits.width = msb - lsb + 1;
  } else if (field.lsb && field.msb) {
    if (*field.msb < *field.lsb) return MsbBelowLsb(field, *field.msb, *field.lsb);
    bits.offset = field.lsb;
    bits.width = *field.msb - *field.lsb + 1;
  } else {
    bits.offset = field.bit_offset ? field.bit_offset : field.lsb;
    bits.width = field.bit_width;
    if (!bits.offset) bits.msb = field.msb;
  }
  return bits;
}

// Whether the field, or an element of its array, is named `name`; the element's number (0
// for the field itself) when it is.
std::optional<std::uint32_t> FieldNamed(const RawField& field, std::string_view name) {
  if (EqualsIgnoringCase(field.name, name)) return 0;
  if (!field.dim) return std::nullopt;
  const auto indexes = DimIndexes(field.dim->count, field.dim->index);
  if (!indexes) return std::nullopt;
  for (std::size_t i = 0; i < indexes->size(); ++i) {
    if (EqualsIgnoringCase(DimName(field.name, (*indexes)[i]), name)) {
      return static_cast<std::uint32_t>(i);
    }
  }
  return std::nullopt;
}

std::string BitsText(std::uint64_t msb, std::uint64_t lsb) {
  return msb == lsb ? "bit " + std::to_string(lsb)
                    : "bits " + std::to_string(msb) + ":" + std::to_string(lsb);
}

// Follows derivedFrom across the registers read so far: of fields, and of their enumerated
// values.
class FieldMerger {
 public:
  FieldMerger(Outline& outline, const std::map<std::uint32_t, RawFields>& fields)
      : outline_(outline), fields_(fields) {}

  // The field at `place` of register `node`, merged with what it derives from.
  std::variant<MergedField, Problem, NeedRegister> Merge(std::int32_t node, FieldPlace place) {
    if (std::find(chain_.begin(), chain_.end(), place) != chain_.end()) {
      const RawField& field = fields_.at(place.ordinal)[place.index];
      return Problem{"the field " + field.name + " derives from itself through derivedFrom",
                     field.place};
    }
    if (chain_.size() > static_cast<std::size_t>(kMaxDerivation)) {
      const RawField& field = fields_.at(place.ordinal)[place.index];
      return Problem{"a chain of derivedFrom longer than " + std::to_string(kMaxDerivation) +
                         " links reaches the field " + field.name,
                     field.place};
    }
    const RawFields& register_fields = fields_.at(place.ordinal);
    const RawField& field = register_fields[place.index];
    auto bits = FieldBits(field);
    if (auto* problem = std::get_if<Problem>(&bits)) return *problem;
    const OwnBits& own = std::get<OwnBits>(bits);
    MergedField merged{field.name,        field.description,     own.offset, own.width, &field.dim,
                       &field.value_sets, {node, place.ordinal}, field.place};

    if (!field.derived_from.empty()) {
      // "FIELD" is a field of the same register; "REGISTER.FIELD", "PERIPHERAL.REGISTER.FIELD"
      // and the like name one of another register. An element of an array of fields counts
      // by its own name.
      const std::string& path = field.derived_from;
      const std::size_t dot = path.rfind('.');
      RegisterAt source_register{node, place.ordinal};
      if (dot != std::string::npos) {
        auto found = RegisterOfPath(node, std::string_view(path).substr(0, dot));
        if (auto* register_at = std::get_if<RegisterAt>(&found)) {
          source_register = *register_at;
        } else if (auto* need = std::get_if<NeedRegister>(&found)) {
          return *need;
        } else {
          return Dangling(field);
        }
      }
      const std::string_view source_name = dot == std::string::npos
                                               ? std::string_view(path)
                                               : std::string_view(path).substr(dot + 1);
      const RawFields& source_fields = fields_.at(source_register.ordinal);
      std::size_t index = 0;
      std::optional<std::uint32_t> element;
      for (; index < source_fields.size(); ++index) {
        if ((element = FieldNamed(source_fields[index], source_name))) break;
      }
      if (!element) return Dangling(field);

      chain_.push_back(place);
      auto source = Merge(source_register.node, {source_register.ordinal, index});
      chain_.pop_back();
      if (!std::holds_alternative<MergedField>(source)) return source;
      const MergedField& inherited = std::get<MergedField>(source);
      std::optional<std::uint64_t> inherited_offset = inherited.offset;
      if (inherited_offset && *element > 0) {
        // The array's element lies its number of dimIncrements along.
        *inherited_offset +=
            std::min<std::uint64_t>(source_fields[index].dim->increment, 64) * *element;
      }
      if (!merged.offset && !own.msb) merged.offset = inherited_offset;
      if (!merged.width) merged.width = inherited.width;
      if (merged.description.empty()) merged.description = inherited.description;
      if (merged.value_sets->empty()) {
        merged.value_sets = inherited.value_sets;
        merged.value_sets_register = inherited.value_sets_register;
      }
    }
    // An msb alone places the field only with a width, its own or inherited.
    if (own.msb && !merged.offset && merged.width) {
      if (*own.msb + 1 < *merged.width) {
        return Problem{"the field " + field.name + " has its msb " + std::to_string(*own.msb) +
                           " and a bitWidth of " + std::to_string(*merged.width) +
                           ", which reach below bit 0",
                       field.place};
      }
      merged.offset = *own.msb + 1 - *merged.width;
    }
    return merged;
  }

  // Adds to `field` the labels of the merged field's enumerated values that name what a read
  // gives: the sets of usage read or read-write, each with what its derivedFrom brings. A set
  // of usage write names what a write does, so its names are not given to values read. The
  // first name of a value is its label; the first isDefault value names every other value.
  std::optional<Stop> AddLabels(BitField& field, const MergedField& merged) {
    const std::uint64_t most = BitFieldUnsigned(field, ~std::uint64_t{0});
    std::unordered_set<std::uint64_t> named;
    for (const RawValueSet& first : *merged.value_sets) {
      std::vector<std::pair<const RawValueSet*, RegisterAt>> chain{
          {&first, merged.value_sets_register}};
      std::optional<Usage> usage = first.usage;
      while (!chain.back().first->derived_from.empty()) {
        if (chain.size() > static_cast<std::size_t>(kMaxDerivation)) {
          return Problem{"the enumeratedValues of " + field.name +
                             " derive from themselves through derivedFrom",
                         first.place};
        }
        auto source = SourceSet(*chain.back().first, chain.back().second, field.name);
        if (auto* stop = std::get_if<Stop>(&source)) return *stop;
        chain.push_back(std::get<std::pair<const RawValueSet*, RegisterAt>>(source));
        if (!usage) usage = chain.back().first->usage;
      }
      if (usage == Usage::kWrite) continue;
      for (const auto& [set, where] : chain) {
        for (const RawValue& value : set->values) {
          for (const std::uint64_t number : value.values) {
            if (number > most) {
              return Problem{"the enumerated value " + value.name + " (" + std::to_string(number) +
                                 ") is beyond the " + std::to_string(BitFieldWidth(field)) +
                                 " bits of " + field.name,
                             value.place};
            }
            if (named.insert(number).second) {
              field.enums.push_back({number, value.name});
            }
          }
          if (value.is_default && field.default_enum.empty()) field.default_enum = value.name;
        }
      }
    }
    return std::nullopt;
  }

 private:
  // The register whose fields a path names ("REGISTER", "PERIPHERAL.REGISTER", ...), looked
  // for from the scope of `from` outwards; a Problem standing for none.
  std::variant<RegisterAt, Problem, NeedRegister> RegisterOfPath(std::int32_t from,
                                                                 std::string_view path) {
    const std::int32_t found = outline_.FindRegister(from, path);
    const std::int32_t fields_source = found < 0 ? -1 : outline_.FieldsSource(found);
    if (fields_source < 0) return Problem{};
    const std::uint32_t ordinal = outline_.node(fields_source).ordinal;
    if (fields_.count(ordinal) == 0) return NeedRegister{ordinal};
    return RegisterAt{fields_source, ordinal};
  }

  // The set that `set`'s derivedFrom names, `set` being of register `where`: "SET" is a set of
  // a field of that register, "FIELD.SET" one of its field FIELD, and "REGISTER.FIELD.SET",
  // "PERIPHERAL.REGISTER.FIELD.SET" and the like one of another register's field.
  std::variant<std::pair<const RawValueSet*, RegisterAt>, Stop> SourceSet(
      const RawValueSet& set, RegisterAt where, const std::string& field_name) {
    const std::vector<std::string_view> parts = SplitPath(set.derived_from);
    const auto dangling = [&] {
      return Problem{"the enumeratedValues of " + field_name + " derive from " +
                         QuotedArgument(set.derived_from, kQuotedPartCut) +
                         ", which names no enumeratedValues" +
                         (parts.size() == 1 ? " of this register" : ""),
                     set.place};
    };
    if (parts.size() >= 3) {
      const std::size_t field_dot =
          set.derived_from.size() - parts.back().size() - parts[parts.size() - 2].size() - 2;
      auto found =
          RegisterOfPath(where.node, std::string_view(set.derived_from).substr(0, field_dot));
      if (auto* need = std::get_if<NeedRegister>(&found)) return Stop{*need};
      if (std::holds_alternative<Problem>(found)) return Stop{dangling()};
      where = std::get<RegisterAt>(found);
    }
    for (const RawField& other : fields_.at(where.ordinal)) {
      if (parts.size() >= 2 && !FieldNamed(other, parts[parts.size() - 2])) continue;
      for (const RawValueSet& source : other.value_sets) {
        if (&source != &set && EqualsIgnoringCase(source.name, parts.back())) {
          return std::pair{&source, where};
        }
      }
    }
    return Stop{dangling()};
  }

  static Problem Dangling(const RawField& field) {
    return Problem{"the field " + field.name + " derives from " +
                       QuotedArgument(field.derived_from, kQuotedPartCut) +
                       ", which names no field",
                   field.place};
  }

  Outline& outline_;
  const std::map<std::uint32_t, RawFields>& fields_;
  std::vector<FieldPlace> chain_;
};

// The bit fields of one merged field, its array expanded, checked against the register.
std::optional<Stop> AddFields(std::vector<BitField>& fields,
                              std::array<std::int32_t, kMaxRegisterBits>& owner,
                              const MergedField& merged, std::uint32_t size, FieldMerger& merger) {
  if (!merged.offset) {
    return Problem{"the field " + merged.name +
                       " has no bits: give bitOffset and bitWidth, lsb and msb, or bitRange",
                   merged.place};
  }
  const std::uint64_t width = merged.width.value_or(1);
  if (width == 0 || width > 64 || *merged.offset > 64) {
    return Problem{"the field " + merged.name + " has a bitOffset of " +
                       std::to_string(*merged.offset) + " and a bitWidth of " +
                       std::to_string(width),
                   merged.place};
  }
  const std::uint64_t first_msb = *merged.offset + width - 1;
  const Dim one;
  const Dim& dim = *merged.dim ? **merged.dim : one;
  const std::vector<std::string> indexes = DimIndexes(dim.count, dim.index).value();
  if (first_msb >= size) {
    return Problem{"the field " + merged.name + " (" + BitsText(first_msb, *merged.offset) +
                       ") lies beyond its " + std::to_string(size) + "-bit register",
                   merged.place};
  }
  for (std::uint32_t i = 0; i < dim.count; ++i) {
    const std::uint64_t step = std::min<std::uint64_t>(dim.increment, 64) * i;
    const std::uint64_t msb = first_msb + step;
    const std::uint64_t lsb = *merged.offset + step;
    const std::string name = *merged.dim ? DimName(merged.name, indexes[i]) : merged.name;
    if (msb >= size) {
      return Problem{"the field " + name + " (" + BitsText(msb, lsb) + ") lies beyond its " +
                         std::to_string(size) + "-bit register",
                     merged.place};
    }
    BitField field{
        name, {static_cast<int>(msb), static_cast<int>(lsb)}, std::string(merged.description), {}};
    for (std::uint64_t bit = lsb; bit <= msb; ++bit) {
      const std::int32_t other = owner[bit];
      if (other >= 0) {
        const BitField& held = fields[static_cast<std::size_t>(other)];
        return Problem{"the field " + name + " (" + BitsText(msb, lsb) + ") overlaps " + held.name +
                           " (" +
                           BitsText(static_cast<std::uint64_t>(held.bits.high),
                                    static_cast<std::uint64_t>(held.bits.low)) +
                           ")",
                       merged.place};
      }
      owner[bit] = static_cast<std::int32_t>(fields.size());
    }
    if (auto stop = merger.AddLabels(field, merged)) return stop;
    fields.push_back(std::move(field));
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<BitField>, Problem> ReadRegisterFields(const XmlInput& input,
                                                                Outline& outline, std::int32_t node,
                                                                std::uint32_t size) {
  const std::int32_t source = outline.FieldsSource(node);
  if (source < 0) return std::vector<BitField>{};
  std::map<std::uint32_t, RawFields> read;
  std::vector<std::uint32_t> wanted{outline.node(source).ordinal};
  for (int pass = 0; pass < kMaxFieldPasses; ++pass) {
    XmlStream stream;
    FieldsReader reader(stream, wanted, read);
    if (std::optional<Problem> problem = stream.Read(input, reader)) return *std::move(problem);
    for (const std::uint32_t ordinal : wanted) {
      if (read.count(ordinal) == 0) return Problem{"the file changed while it was read", {}};
    }

    FieldMerger merger(outline, read);
    const RawFields& raw = read.at(outline.node(source).ordinal);
    std::vector<BitField> fields;
    std::array<std::int32_t, kMaxRegisterBits> owner;
    owner.fill(-1);
    std::optional<NeedRegister> need;
    for (std::size_t i = 0; i < raw.size() && !need; ++i) {
      auto merged = merger.Merge(source, {outline.node(source).ordinal, i});
      if (auto* problem = std::get_if<Problem>(&merged)) return *problem;
      if (auto* register_needed = std::get_if<NeedRegister>(&merged)) {
        need = *register_needed;
      } else if (auto stop =
                     AddFields(fields, owner, std::get<MergedField>(merged), size, merger)) {
        if (auto* problem = std::get_if<Problem>(&*stop)) return *problem;
        need = std::get<NeedRegister>(*stop);
      }
    }
    if (!need) return fields;
    wanted = {need->ordinal};
  }
  return Problem{"fields derive from fields of more than " + std::to_string(kMaxFieldPasses) +
                     " other registers",
                 outline.node(source).place};
}

}  // namespace bitlens::svd
