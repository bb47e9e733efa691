#include "registers/svd_fields.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "core/value_argument.h"
#include "registers/svd_elements.h"
#include "registers/svd_text.h"

namespace bitlens::svd {
namespace {

constexpr std::size_t kQuotedLimit = 40;

// An enumeratedValue: its name and the values it stands for (several for "#1x0").
struct RawValue {
  std::string name;
  std::vector<std::uint64_t> values;
  bool is_default = false;
  Place place;
};

struct RawValueSet {
  std::string name;
  std::string derived_from;
  std::vector<RawValue> values;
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
        register_->back().derived_from = Trim(derived_from);
        return true;
      case Tag::kEnumeratedValues: {
        RawValueSet& set = register_->back().value_sets.emplace_back();
        set.derived_from = Trim(derived_from);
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
          FailAtLeaf("cannot read the value " + QuotedArgument(Trim(text), kQuotedLimit) +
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
      if (tag == Tag::kName) register_->back().value_sets.back().name = Name(text);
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
        field.description = Trim(text);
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
          FailAtLeaf("cannot read the bitRange " + QuotedArgument(Trim(text), kQuotedLimit) +
                     ": write [msb:lsb]");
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
    text = Trim(text);
    if (text.size() > kMaxNameLength) {
      FailAtLeaf("the name " + QuotedArgument(text, kQuotedLimit) + " is longer than " +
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

// A field with what its derivedFrom chain gives it.
struct MergedField {
  std::string name;
  std::string_view description;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> bits;  // msb, lsb
  const std::optional<Dim>* dim = nullptr;
  const std::vector<RawValueSet>* value_sets = nullptr;
  const RawFields* value_sets_register = nullptr;  // where their derivedFrom is looked for
  Place place;
};

// Where a field stands: a register's fields and its index in them.
struct FieldPlace {
  std::uint32_t ordinal;
  std::size_t index;
  bool operator==(const FieldPlace&) const = default;
};

// The pass a field's derivedFrom needs: the fields of the register element of this ordinal.
struct NeedRegister {
  std::uint32_t ordinal;
};

// The field's bits as msb and lsb from whichever form it gives them in; nothing when it gives
// none.
std::variant<std::optional<std::pair<std::uint64_t, std::uint64_t>>, Problem> FieldBits(
    const RawField& field) {
  std::optional<std::pair<std::uint64_t, std::uint64_t>> bits;
  if (field.bit_range) {
    bits = field.bit_range;
  } else if (field.lsb && field.msb) {
    bits = std::pair{*field.msb, *field.lsb};
  } else if (field.bit_offset) {
    const std::uint64_t width = field.bit_width.value_or(1);
    if (width == 0 || width > 64 || *field.bit_offset > 64) {
      return Problem{"the field " + field.name + " has a bitOffset of " +
                         std::to_string(*field.bit_offset) + " and a bitWidth of " +
                         std::to_string(width),
                     field.place};
    }
    bits = std::pair{*field.bit_offset + width - 1, *field.bit_offset};
  }
  if (bits && bits->first < bits->second) {
    return Problem{"the field " + field.name + " has its msb " + std::to_string(bits->first) +
                       " below its lsb " + std::to_string(bits->second),
                   field.place};
  }
  return bits;
}

// Follows the fields' derivedFrom across the registers read so far.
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
    MergedField merged{field.name,        field.description, std::get<0>(bits), &field.dim,
                       &field.value_sets, &register_fields,  field.place};
    if (field.derived_from.empty()) return merged;

    // "FIELD" is a field of the same register; "REGISTER.FIELD", "PERIPHERAL.REGISTER.FIELD"
    // and the like name one of another register.
    const std::string& path = field.derived_from;
    const std::size_t dot = path.rfind('.');
    std::int32_t source_node = node;
    std::uint32_t source_ordinal = place.ordinal;
    if (dot != std::string::npos) {
      const std::int32_t found = outline_.FindRegister(node, std::string_view(path).substr(0, dot));
      const std::int32_t fields_source = found < 0 ? -1 : outline_.FieldsSource(found);
      if (fields_source < 0) return Dangling(field);
      source_node = fields_source;
      source_ordinal = outline_.node(fields_source).ordinal;
      if (fields_.count(source_ordinal) == 0) return NeedRegister{source_ordinal};
    }
    const std::string_view source_name =
        dot == std::string::npos ? std::string_view(path) : std::string_view(path).substr(dot + 1);
    const RawFields& source_fields = fields_.at(source_ordinal);
    std::size_t index = 0;
    while (index < source_fields.size() &&
           !EqualsIgnoringCase(source_fields[index].name, source_name)) {
      ++index;
    }
    if (index == source_fields.size()) return Dangling(field);

    chain_.push_back(place);
    auto source = Merge(source_node, {source_ordinal, index});
    chain_.pop_back();
    if (!std::holds_alternative<MergedField>(source)) return source;
    const MergedField& inherited = std::get<MergedField>(source);
    if (!merged.bits) merged.bits = inherited.bits;
    if (merged.description.empty()) merged.description = inherited.description;
    if (merged.value_sets->empty()) {
      merged.value_sets = inherited.value_sets;
      merged.value_sets_register = inherited.value_sets_register;
    }
    return merged;
  }

 private:
  static Problem Dangling(const RawField& field) {
    return Problem{"the field " + field.name + " derives from " +
                       QuotedArgument(field.derived_from, kQuotedLimit) + ", which names no field",
                   field.place};
  }

  Outline& outline_;
  const std::map<std::uint32_t, RawFields>& fields_;
  std::vector<FieldPlace> chain_;
};

// Adds the labels of one enumeratedValues set to the field, following the set's derivedFrom
// within the register; the first name of a value is its label.
std::optional<Problem> AddLabels(BitField& field, const RawValueSet& set,
                                 const RawFields& register_fields,
                                 std::unordered_set<std::uint64_t>& named, int depth) {
  const std::uint64_t most = (std::uint64_t{1} << BitFieldWidth(field)) - 1;
  for (const RawValue& value : set.values) {
    for (const std::uint64_t number : value.values) {
      if (number > most) {
        return Problem{"the enumerated value " + value.name + " (" + std::to_string(number) +
                           ") is beyond the " + std::to_string(BitFieldWidth(field)) + " bits of " +
                           field.name,
                       value.place};
      }
      if (named.insert(number).second) {
        field.labels.push_back({static_cast<std::uint32_t>(number), value.name});
      }
    }
  }
  if (set.derived_from.empty()) return std::nullopt;
  if (depth >= kMaxDerivation) {
    return Problem{
        "the enumeratedValues of " + field.name + " derive from themselves through derivedFrom",
        set.place};
  }
  // Sets are named by their own name, which a path may qualify: the last part counts.
  const std::string_view name =
      std::string_view(set.derived_from).substr(set.derived_from.rfind('.') + 1);
  for (const RawField& other : register_fields) {
    for (const RawValueSet& source : other.value_sets) {
      if (&source != &set && EqualsIgnoringCase(source.name, name)) {
        return AddLabels(field, source, register_fields, named, depth + 1);
      }
    }
  }
  return Problem{"the enumeratedValues of " + field.name + " derive from " +
                     QuotedArgument(set.derived_from, kQuotedLimit) +
                     ", which names no enumeratedValues of this register",
                 set.place};
}

std::string BitsText(std::uint64_t msb, std::uint64_t lsb) {
  return msb == lsb ? "bit " + std::to_string(lsb)
                    : "bits " + std::to_string(msb) + ":" + std::to_string(lsb);
}

// The bit fields of one merged field, its array expanded, checked against the register.
std::optional<Problem> AddFields(std::vector<BitField>& fields,
                                 std::array<std::int32_t, kRegisterBits>& owner,
                                 const MergedField& merged, std::uint32_t size) {
  if (!merged.bits) {
    return Problem{"the field " + merged.name +
                       " has no bits: give bitOffset and bitWidth, lsb and msb, or bitRange",
                   merged.place};
  }
  const Dim one;
  const Dim& dim = *merged.dim ? **merged.dim : one;
  const std::vector<std::string> indexes = DimIndexes(dim.count, dim.index).value();
  if (merged.bits->first >= size) {
    return Problem{"the field " + merged.name + " (" +
                       BitsText(merged.bits->first, merged.bits->second) + ") lies beyond its " +
                       std::to_string(size) + "-bit register",
                   merged.place};
  }
  for (std::uint32_t i = 0; i < dim.count; ++i) {
    const std::uint64_t step = std::min<std::uint64_t>(dim.increment, 64) * i;
    const std::uint64_t msb = merged.bits->first + step;
    const std::uint64_t lsb = merged.bits->second + step;
    const std::string name = *merged.dim ? DimName(merged.name, indexes[i]) : merged.name;
    if (msb >= size) {
      return Problem{"the field " + name + " (" + BitsText(msb, lsb) + ") lies beyond its " +
                         std::to_string(size) + "-bit register",
                     merged.place};
    }
    BitField field{
        name, {static_cast<int>(msb), static_cast<int>(lsb)}, std::string(merged.description), {}};
    for (const BitField& other : fields) {
      if (EqualsIgnoringCase(other.name, name)) {
        return Problem{"two fields are named " + name, merged.place};
      }
    }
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
    std::unordered_set<std::uint64_t> named;
    for (const RawValueSet& set : *merged.value_sets) {
      if (auto problem = AddLabels(field, set, *merged.value_sets_register, named, 0)) {
        return problem;
      }
    }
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
    std::array<std::int32_t, kRegisterBits> owner;
    owner.fill(-1);
    std::optional<NeedRegister> need;
    for (std::size_t i = 0; i < raw.size() && !need; ++i) {
      auto merged = merger.Merge(source, {outline.node(source).ordinal, i});
      if (auto* problem = std::get_if<Problem>(&merged)) return *problem;
      if (auto* register_needed = std::get_if<NeedRegister>(&merged)) {
        need = *register_needed;
      } else if (auto problem = AddFields(fields, owner, std::get<MergedField>(merged), size)) {
        return *problem;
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
