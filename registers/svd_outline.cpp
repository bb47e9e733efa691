/*
 * Builds an outline of an SVD file's peripherals, clusters and registers in one streamed pass,
 * then resolves their derivedFrom links, bounds the expanded size, and walks the result to report
 * each register. OutlineReader, an SvdWalker, appends one Node per peripheral, cluster or register
 * to a flat vector. The nodes are linked by parent, first_child and next_sibling indices, with
 * open_ as the stack of nodes not yet closed; fields elements are only marked. Outline::Read then
 * runs ResolveAll, which sets each node's derived index through a case-insensitive name index, and
 * CheckLimits, which counts expanded elements and cluster depth. ForEachRegister and Walk descend
 * the tree, taking size, reset value, offset and description from down each derivedFrom chain and
 * expanding dim arrays into named entries with addresses.
 */
#include "registers/svd_outline.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "numbers/ascii.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "registers/svd_elements.h"
#include "registers/svd_text.h"

namespace bitlens::svd {
namespace {

// Names a kind for problem messages; a value outside the three cases gets the generic "element".
std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::kPeripheral:
      return "peripheral";
    case Kind::kCluster:
      return "cluster";
    case Kind::kRegister:
      return "register";
  }
  return "element";
}

// Prepends one hex digit per low nibble, so the digits come out most significant first. The
// do-while runs once for zero, giving "0x0" rather than a bare "0x".
std::string HexText(std::uint64_t value) {
  std::string text;
  do {
    text.insert(text.begin(), kHexDigits[value & 0xFU]);
    value >>= 4;
  } while (value != 0);
  return "0x" + text;
}

// The key is the lowercased name, a NUL separator, then the raw bytes of the container index (-1
// at device level), so lookups ignore case and are scoped to one container.
std::string ChildKey(std::int32_t container, std::string_view name) {
  std::string key = LowerText(name);
  key += '\0';
  key.append(reinterpret_cast<const char*>(&container), sizeof container);
  return key;
}

}  // namespace

// Pass one: builds the outline from the walk, passing over every fields element.
class OutlineReader final : public SvdWalker {
 public:
  OutlineReader(XmlStream& stream, Outline& outline, bool keep_descriptions)
      : SvdWalker(stream), outline_(outline), keep_descriptions_(keep_descriptions) {}

 protected:
  // The return value tells the walker whether to descend. Only fields is skipped, after marking
  // the innermost open element; every other element is entered.
  bool Enter(Tag tag, std::string_view derived_from) override {
    switch (tag) {
      case Tag::kPeripheral:
        return Open(Kind::kPeripheral, derived_from);
      case Tag::kCluster:
        return Open(Kind::kCluster, derived_from);
      case Tag::kRegister:
        return Open(Kind::kRegister, derived_from);
      case Tag::kFields:
        outline_.at(open_.back()).has_fields = true;
        return false;  // read only for the register asked for, in another pass
      default:
        return true;
    }
  }

  // Closes only the three tags that Open pushed, keeping open_ in step with the nesting.
  void Leave(Tag tag) override {
    if (tag == Tag::kPeripheral || tag == Tag::kCluster || tag == Tag::kRegister) Close();
  }

  // All text is wanted except descriptions, and those only when descriptions are kept and the
  // description sits directly in a register.
  bool WantsText(Tag tag, Tag parent) const override {
    return tag != Tag::kDescription || (keep_descriptions_ && parent == Tag::kRegister);
  }

  // Leaves directly under the device set defaults for every register. A width is accepted only in
  // 1..64: 32 is stored, 0 or 65 fails at the leaf.
  void Leaf(Tag tag, Tag parent, std::string_view text) override {
    if (parent == Tag::kDevice) {
      if (tag == Tag::kSize) {
        if (const auto size = Size(text)) outline_.device_size_ = *size;
      } else if (tag == Tag::kResetValue) {
        outline_.device_reset_value_ = Number(text, tag);
      } else if (tag == Tag::kWidth) {
        if (const auto width = Number(text, tag)) {
          if (*width == 0 || *width > 64) {
            FailAtLeaf("a width of " + std::to_string(*width) + " bits: give 1 to 64");
          } else {
            outline_.device_width_ = static_cast<std::uint32_t>(*width);
          }
        }
      }
      return;
    }
    // Any other leaf belongs to the innermost open element. Dim tags are taken first, and the
    // lambda allocates the element's Dim only when such a tag actually appears.
    Node& node = outline_.at(open_.back());
    if (DimLeaf(tag, text, [&]() -> Dim& { return DimOf(node); })) return;
    switch (tag) {
      case Tag::kName:
        // Names are trimmed before the empty and length checks, so a name of only blanks counts as
        // empty.
        text = TrimBlanks(text);
        if (text.empty()) return FailAtLeaf("an empty name");
        if (text.size() > kMaxNameLength) return TooLong(text);
        node.name = text;
        break;
      case Tag::kDescription:
        node.description = DescriptionLine(text);
        break;
      // A peripheral's baseAddress and an inner element's addressOffset share one field; Walk adds
      // it to the enclosing address.
      case Tag::kBaseAddress:
      case Tag::kAddressOffset:
        node.offset = Number(text, tag);
        break;
      case Tag::kSize:
        node.size = Size(text);
        break;
      case Tag::kResetValue:
        node.reset_value = Number(text, tag);
        break;
      default:
        break;
    }
  }

 private:
  // Refuses a new node once kMaxElements exist, before any memory is taken. The new node's index
  // is its position in nodes_, and its parent is the innermost open node, or -1 for a peripheral.
  // Registers get ordinals in document order. A derivedFrom text is trimmed and kept in a side
  // vector, and the node stores its index.
  bool Open(Kind kind, std::string_view derived_from) {
    auto& nodes = outline_.nodes_;
    if (nodes.size() >= kMaxElements) {
      stream().Fail("more than " + std::to_string(kMaxElements) +
                    " peripherals, clusters and registers");
      return false;
    }
    const auto index = static_cast<std::int32_t>(nodes.size());
    Node& node = nodes.emplace_back();
    node.kind = kind;
    node.place = stream().Where();
    node.parent = open_.empty() ? -1 : open_.back();
    if (kind == Kind::kRegister) node.ordinal = registers_++;
    if (!derived_from.empty()) {
      node.derived_from = static_cast<std::int32_t>(outline_.derived_from_texts_.size());
      outline_.derived_from_texts_.emplace_back(TrimBlanks(derived_from));
    }
    // `last` is either the running last peripheral or the parent's last_child. The new node
    // therefore links in constant time, as the previous node's next sibling or else as the first
    // peripheral or first child.
    std::int32_t& last = node.parent < 0 ? last_peripheral_ : outline_.at(node.parent).last_child;
    if (last >= 0) {
      outline_.at(last).next_sibling = index;
    } else if (node.parent < 0) {
      outline_.first_peripheral_ = index;
    } else {
      outline_.at(node.parent).first_child = index;
    }
    last = index;
    // Pushing makes later leaves and children attach to this node, and returning true lets the
    // walker descend into it.
    open_.push_back(index);
    return true;
  }

  // Checks run at the closing tag because the name element comes after the opening one. The node
  // is popped only when it has a name and, for an array, its dim index fits that name.
  void Close() {
    const Node& node = outline_.at(open_.back());
    if (node.name.empty()) {
      return stream().Fail("a " + std::string(KindName(node.kind)) + " without a name", node.place);
    }
    if (node.dim >= 0 && !DimIndexChecked(outline_.dims_[static_cast<std::size_t>(node.dim)],
                                          node.name, node.place)) {
      return;
    }
    open_.pop_back();
  }

  // Creates the node's Dim on first use and records its index in node.dim.
  Dim& DimOf(Node& node) {
    if (node.dim < 0) {
      node.dim = static_cast<std::int32_t>(outline_.dims_.size());
      outline_.dims_.emplace_back();
    }
    return outline_.dims_[static_cast<std::size_t>(node.dim)];
  }

  // Register sizes must be 1..1024 bits: 2048 fails at the leaf and yields nullopt, as does text
  // that Number cannot read.
  std::optional<std::uint32_t> Size(std::string_view text) {
    const std::optional<std::uint64_t> size = Number(text, Tag::kSize);
    if (!size) return std::nullopt;
    if (*size == 0 || *size > 1024) {
      FailAtLeaf("a register size of " + std::to_string(*size) + " bits");
      return std::nullopt;
    }
    return static_cast<std::uint32_t>(*size);
  }

  void TooLong(std::string_view name) {
    FailAtLeaf("the name " + QuotedArgument(name, kQuotedPartCut) + " is longer than " +
               std::to_string(kMaxNameLength) + " characters");
  }

  Outline& outline_;
  const bool keep_descriptions_;
  // Innermost open node at the back; leaves and new children attach to back().
  std::vector<std::int32_t> open_;  // the peripheral, clusters and register open now
  // Last top-level node opened, for linking the next peripheral as its sibling.
  std::int32_t last_peripheral_ = -1;
  // Counter handing out register ordinals in document order.
  std::uint32_t registers_ = 0;
};

// Order matters: resolution needs every node read, and CheckLimits follows the derived links that
// resolution sets.
std::variant<Outline, Problem> Outline::Read(const XmlInput& input, bool keep_descriptions) {
  Outline outline;
  XmlStream stream;
  OutlineReader reader(stream, outline, keep_descriptions);
  if (std::optional<Problem> problem = stream.Read(input, reader)) return *std::move(problem);
  if (std::optional<Problem> problem = outline.ResolveAll()) return *std::move(problem);
  if (std::optional<Problem> problem = outline.CheckLimits()) return *std::move(problem);
  outline.children_by_name_.clear();  // built again should a field's derivedFrom need it
  return outline;
}

// --- derivedFrom ---

std::optional<Problem> Outline::ResolveAll() {
  // Per node, the state is 0 unvisited, 1 being resolved or 2 done; chain_links_ holds how many
  // derivedFrom links lie beyond the node.
  resolve_state_.assign(nodes_.size(), 0);
  chain_links_.assign(nodes_.size(), 0);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
    if (!Resolve(i, 0)) return problem_;
  }
  return std::nullopt;
}

// Depth-first resolution, where reaching a node still in state 1 means a cycle. Scopes run
// outwards: for a register in cluster C of peripheral P naming "R0", C is searched, then P, then
// the device level. A peripheral starts at the device level. The search stops at a match, a
// problem, or after the device scope.
bool Outline::Resolve(std::int32_t index, int depth) {
  std::uint8_t& state = resolve_state_[static_cast<std::size_t>(index)];
  if (state == 2) return true;
  const Node& node = at(index);
  if (state == 1) {
    problem_ = Problem{node.name + " derives from itself through derivedFrom", node.place};
    return false;
  }
  if (node.derived_from < 0) {
    state = 2;
    return true;
  }
  if (depth > kMaxDerivation) {
    problem_ = Problem{"a chain of derivedFrom longer than " + std::to_string(kMaxDerivation) +
                           " links reaches " + node.name,
                       node.place};
    return false;
  }
  state = 1;
  const std::string& text = derived_from_texts_[static_cast<std::size_t>(node.derived_from)];
  const std::vector<std::string_view> path = SplitPath(text);
  Named target;
  // A name is looked for in the element's own scope first, then outwards up to the device.
  for (std::int32_t scope = node.kind == Kind::kPeripheral ? -1 : node.parent;;
       scope = at(scope).parent) {
    target = FindPath(scope, path, node.kind, depth);
    if (target.node >= 0 || problem_ || scope < 0) break;
  }
  if (problem_) return false;
  if (target.node < 0) {
    problem_ = Problem{node.name + " derives from " + QuotedArgument(text, kQuotedPartCut) +
                           ", which names no " + std::string(KindName(node.kind)),
                       node.place};
    return false;
  }
  // The target is resolved first so its chain length is final. If C derives from nothing, B from C
  // and A from B, the lengths are 0, 1 and 2.
  if (!Resolve(target.node, depth + 1)) return false;
  // Chains are kept short, since whatever inherits walks them.
  const int links = chain_links_[static_cast<std::size_t>(target.node)] + 1;
  if (links > kMaxDerivation) {
    problem_ = Problem{"a chain of derivedFrom longer than " + std::to_string(kMaxDerivation) +
                           " links reaches " + node.name,
                       node.place};
    return false;
  }
  chain_links_[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(links);
  at(index).derived = target.node;
  at(index).derived_element = target.element;
  resolve_state_[static_cast<std::size_t>(index)] = 2;
  return true;
}

// Walks the dotted path from `scope`, one child per part. A path that continues past a register
// fails, since registers hold no elements, and the last element must have the kind asked for.
Outline::Named Outline::FindPath(std::int32_t scope, const std::vector<std::string_view>& path,
                                 Kind kind, int depth) {
  Named found{scope, 0};
  for (const std::string_view part : path) {
    if (found.node >= 0 && at(found.node).kind == Kind::kRegister) return {};
    found = FindChild(found.node, part, depth);
    if (found.node < 0) return {};
  }
  return at(found.node).kind == kind ? found : Named{};
}

// The name index is built on first lookup. If the name is not in the container itself, the lookup
// moves along the container's own derivedFrom chain, resolving each link first, for at most
// kMaxDerivation + 1 lookups.
Outline::Named Outline::FindChild(std::int32_t container, std::string_view name, int depth) {
  if (name.empty() || name.size() > kMaxNameLength) return {};
  if (children_by_name_.empty() && !IndexNames()) return {};
  // A derived container holds what it derives from too.
  for (int links = 0; links <= kMaxDerivation; ++links) {
    const auto found = children_by_name_.find(ChildKey(container, name));
    if (found != children_by_name_.end()) return found->second;
    if (container < 0 || at(container).derived_from < 0) return {};
    if (!Resolve(container, depth + 1)) return {};
    container = at(container).derived;
  }
  return {};
}

// emplace keeps the first entry for a key, so when names repeat in one container, the earliest
// node in document order is found.
bool Outline::IndexNames() {
  children_by_name_.reserve(nodes_.size());
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
    children_by_name_.emplace(ChildKey(at(i).parent, at(i).name), Named{i, 0});
  }
  // Each element of an array is named too, after every name as written. The elements are
  // bounded here, before their names take memory, as the registers are later.
  std::uint64_t elements = 0;
  // Each array element is keyed by its expanded name and carries its index k, which
  // InheritedOffset later turns into an address step.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
    const Node& node = at(i);
    if (node.dim < 0) continue;
    const Dim& dim = dims_[static_cast<std::size_t>(node.dim)];
    elements += dim.count;
    if (elements > kMaxRegisters) {
      problem_ = Problem{"more than " + std::to_string(kMaxRegisters) +
                             " registers with the arrays expanded, by " + node.name,
                         node.place};
      return false;
    }
    const std::vector<std::string> indexes = DimIndexes(dim.count, dim.index).value();
    for (std::size_t k = 0; k < indexes.size(); ++k) {
      children_by_name_.emplace(ChildKey(node.parent, DimName(node.name, indexes[k])),
                                Named{i, static_cast<std::uint32_t>(k)});
    }
  }
  return true;
}

// Looks up a register path from the scope around `from` outwards, giving -1 both when nothing
// matches and when the search raised a problem.
std::int32_t Outline::FindRegister(std::int32_t from, std::string_view path) {
  const std::vector<std::string_view> parts = SplitPath(path);
  for (std::int32_t scope = at(from).parent;; scope = at(scope).parent) {
    const Named found = FindPath(scope, parts, Kind::kRegister, 0);
    if (found.node >= 0 || problem_ || scope < 0) return problem_ ? -1 : found.node;
  }
}

// The first element along the derivedFrom chain that has its own fields element, or -1 if none
// does.
std::int32_t Outline::FieldsSource(std::int32_t index) const {
  for (; index >= 0; index = at(index).derived) {
    if (at(index).has_fields) return index;
  }
  return -1;
}

// Gives the first value set along the derivedFrom chain, or else the node's own empty optional.
// The reference points into nodes_.
template <typename Value>
const std::optional<Value>& Outline::Inherited(std::int32_t index,
                                               std::optional<Value> Node::*member) const {
  const std::int32_t first = index;
  for (; index >= 0; index = at(index).derived) {
    if (at(index).*member) return at(index).*member;
  }
  return at(first).*member;
}

// Deriving from element k of an array adds k times that array's increment. Deriving from REG[2]
// with increment 4, where REG has offset 0x10, gives 0x18.
std::uint64_t Outline::InheritedOffset(std::int32_t index) const {
  std::uint64_t along = 0;
  for (; index >= 0; index = at(index).derived) {
    const Node& node = at(index);
    if (node.offset) return *node.offset + along;
    if (node.derived >= 0 && node.derived_element > 0) {
      along +=
          node.derived_element * dims_[static_cast<std::size_t>(at(node.derived).dim)].increment;
    }
  }
  return along;
}

// --- Expansion ---

void Outline::EffectiveChildren(std::int32_t container, std::vector<std::int32_t>& children) const {
  children.clear();
  for (std::int32_t child = at(container).first_child; child >= 0; child = at(child).next_sibling) {
    children.push_back(child);
  }
  if (at(container).derived < 0) return;
  // What a container derives from it holds too, unless it has an element of that name itself.
  std::unordered_set<std::string> names;
  for (const std::int32_t child : children) names.insert(LowerText(at(child).name));
  for (std::int32_t source = at(container).derived; source >= 0; source = at(source).derived) {
    for (std::int32_t child = at(source).first_child; child >= 0; child = at(child).next_sibling) {
      if (names.insert(LowerText(at(child).name)).second) children.push_back(child);
    }
  }
}

// Memoized depth-first count of the registers and clusters each container holds. A cluster counts
// as 1 plus its contents, times its array count: a cluster holding 3 registers with dim 4 adds 16.
std::optional<Problem> Outline::CheckLimits() {
  struct Measure {
    std::uint64_t elements = 0;  // registers and clusters, arrays expanded
    int height = 0;              // clusters nested, itself included
    std::uint8_t state = 0;      // 0 not yet, 1 under way, 2 done
  };
  std::vector<Measure> measures(nodes_.size());
  const auto count_of = [&](std::int32_t index) -> std::uint64_t {
    return at(index).dim < 0 ? 1 : dims_[static_cast<std::size_t>(at(index).dim)].count;
  };
  const auto too_many = [&](std::int32_t index) {
    return Problem{"more than " + std::to_string(kMaxRegisters) +
                       " registers with the arrays expanded, by " + at(index).name,
                   at(index).place};
  };
  // The registers and clusters `container` holds, at `level` of nesting below a peripheral.
  const std::function<bool(std::int32_t, int)> measure = [&](std::int32_t container, int level) {
    Measure& result = measures[static_cast<std::size_t>(container)];
    if (result.state == 2) return true;
    if (result.state == 1) {
      problem_ = Problem{"the " + std::string(KindName(at(container).kind)) + " " +
                             at(container).name + " holds itself through derivedFrom",
                         at(container).place};
      return false;
    }
    // Checked on the way down, so runaway nesting stops before recursing further.
    if (level > kMaxClusterDepth) {
      problem_ = Problem{"clusters nest deeper than " + std::to_string(kMaxClusterDepth) +
                             " levels at " + at(container).name,
                         at(container).place};
      return false;
    }
    result.state = 1;
    std::uint64_t elements = 0;
    int height = 0;
    std::vector<std::int32_t> children;
    EffectiveChildren(container, children);
    for (const std::int32_t child : children) {
      std::uint64_t each = 1;
      if (at(child).kind == Kind::kCluster) {
        if (!measure(child, level + 1)) return false;
        const Measure& inner = measures[static_cast<std::size_t>(child)];
        each += inner.elements;
        height = std::max(height, inner.height);
      }
      // Dividing before multiplying keeps each * count from overflowing 64 bits.
      if (each > kMaxRegisters / count_of(child)) {
        problem_ = too_many(child);
        return false;
      }
      elements += each * count_of(child);
      if (elements > kMaxRegisters) {
        problem_ = too_many(child);
        return false;
      }
    }
    Measure& done = measures[static_cast<std::size_t>(container)];
    done.elements = elements;
    // Only clusters add a level, so a peripheral's height is its deepest chain of nested clusters.
    done.height = height + (at(container).kind == Kind::kCluster ? 1 : 0);
    done.state = 2;
    return true;
  };
  std::uint64_t total = 0;
  for (std::int32_t peripheral = first_peripheral_; peripheral >= 0;
       peripheral = at(peripheral).next_sibling) {
    if (!measure(peripheral, 0)) return problem_;
    const Measure& inner = measures[static_cast<std::size_t>(peripheral)];
    if (inner.height > kMaxClusterDepth) {
      problem_ = Problem{"clusters nest deeper than " + std::to_string(kMaxClusterDepth) +
                             " levels in " + at(peripheral).name,
                         at(peripheral).place};
      return problem_;
    }
    // Each peripheral also counts itself once per array element.
    total += (inner.elements + 1) * count_of(peripheral);
    if (total > kMaxRegisters) return too_many(peripheral);
  }
  return std::nullopt;
}

// Stops the whole walk as soon as visit returns false. A peripheral's size and reset value come
// from its chain, else from the device defaults; an array peripheral is walked once per element at
// base + i * increment.
void Outline::ForEachRegister(const std::function<bool(const Entry&)>& visit) const {
  for (std::int32_t peripheral = first_peripheral_; peripheral >= 0;
       peripheral = at(peripheral).next_sibling) {
    const Node& node = at(peripheral);
    const std::optional<std::uint32_t>& size = Inherited(peripheral, &Node::size);
    const std::optional<std::uint64_t>& reset_value = Inherited(peripheral, &Node::reset_value);
    const std::uint64_t base = InheritedOffset(peripheral);
    if (node.dim < 0) {
      if (!Walk(peripheral, node.name, base, size ? size : device_size_,
                reset_value ? reset_value : device_reset_value_, visit)) {
        return;
      }
      continue;
    }
    const Dim& dim = dims_[static_cast<std::size_t>(node.dim)];
    const std::vector<std::string> indexes = DimIndexes(dim.count, dim.index).value();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
      if (!Walk(peripheral, DimName(node.name, indexes[i]), base + i * dim.increment,
                size ? size : device_size_, reset_value ? reset_value : device_reset_value_,
                visit)) {
        return;
      }
    }
  }
}

// Child offsets are relative to `address`. Size and reset value fall back to those passed down
// from the enclosing scopes, and clusters recurse with their own address and defaults.
bool Outline::Walk(std::int32_t container, const std::string& prefix, std::uint64_t address,
                   std::optional<std::uint32_t> size, std::optional<std::uint64_t> reset_value,
                   const std::function<bool(const Entry&)>& visit) const {
  std::vector<std::int32_t> children;
  EffectiveChildren(container, children);
  for (const std::int32_t child : children) {
    const Node& node = at(child);
    const std::uint64_t offset = address + InheritedOffset(child);
    std::optional<std::uint32_t> child_size = Inherited(child, &Node::size);
    if (!child_size) child_size = size;
    std::optional<std::uint64_t> child_reset_value = Inherited(child, &Node::reset_value);
    if (!child_reset_value) child_reset_value = reset_value;

    std::vector<std::string> indexes;
    std::uint64_t increment = 0;
    if (node.dim >= 0) {
      const Dim& dim = dims_[static_cast<std::size_t>(node.dim)];
      indexes = DimIndexes(dim.count, dim.index).value();
      increment = dim.increment;
    }
    const std::size_t count = node.dim < 0 ? 1 : indexes.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::string name =
          prefix + "." + (node.dim < 0 ? node.name : DimName(node.name, indexes[i]));
      if (node.kind == Kind::kCluster) {
        if (!Walk(child, name, offset + i * increment, child_size, child_reset_value, visit)) {
          return false;
        }
        continue;
      }
      Entry entry;
      entry.name = name;
      entry.address = offset + i * increment;
      entry.reset_value = child_reset_value;
      // A register with no size anywhere in its chain or scopes is taken as 32 bits, and addresses
      // as 32 bits when the device gives no width.
      entry.size = child_size.value_or(32);
      const std::uint32_t width = device_width_.value_or(32);
      // The width < 64 guard avoids a shift by 64. With width 32, address 0x100000000 shifted
      // right by 32 leaves 1, so the register is reported.
      if (width < 64 && (entry.address >> width) != 0) {
        entry.problem =
            Problem{entry.name + " lies at " + HexText(entry.address) + ", beyond the device's " +
                        std::to_string(width) + "-bit addresses",
                    node.place};
      } else if (entry.size < 64 && entry.reset_value && (*entry.reset_value >> entry.size) != 0) {
        // A resetValue written on the register itself that is wider than its size is a problem. An
        // inherited value is instead masked: size 16 with 0x12345678 keeps 0x5678.
        if (node.reset_value) {
          entry.problem =
              Problem{entry.name + " has a resetValue of " + HexText(*node.reset_value) +
                          ", beyond its " + std::to_string(entry.size) + " bits",
                      node.place};
        } else {
          // Inherited from a scope of wider registers: its low bits are this register's.
          *entry.reset_value &= (std::uint64_t{1} << entry.size) - 1;
        }
      }
      // The first non-empty description along the derivedFrom chain is used.
      for (std::int32_t source = child; source >= 0; source = at(source).derived) {
        if (!at(source).description.empty()) {
          entry.description = at(source).description;
          break;
        }
      }
      // The node index lets a caller read this register's fields in a later pass.
      entry.node = child;
      if (!visit(entry)) return false;
    }
  }
  return true;
}

}  // namespace bitlens::svd
