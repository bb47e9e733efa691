/*
 * Maps SVD element names to tags and walks an SVD document, turning the stream's start, end and
 * text callbacks into Enter, Leave and Leaf calls on a subclass. A table of which children each
 * container may hold serves both the name-to-tag lookup and the reverse lookup used in messages.
 * SvdWalker keeps a stack of open tags, and counts depth inside any element it passes over, so
 * that everything under it is ignored. It gathers a leaf's text only when the subclass asks for
 * it. Helpers read number and dim leaves, and stop the stream at the leaf's start tag when they
 * cannot.
 */
#include "registers/svd_elements.h"

#include <algorithm>
#include <cstring>

#include "numbers/ascii.h"
#include "numbers/quoted_argument.h"
#include "registers/svd_text.h"

namespace bitlens::svd {
namespace {

// One table row: inside `parent`, an element called `name` is `tag`; names match case-sensitively.
struct Child {
  Tag parent;
  std::string_view name;
  Tag tag;
};

// Each container with the elements it holds that registers are made of.
constexpr Child kChildren[] = {
    {Tag::kDocument, "device", Tag::kDevice},
    {Tag::kDevice, "peripherals", Tag::kPeripherals},
    {Tag::kDevice, "size", Tag::kSize},
    {Tag::kDevice, "resetValue", Tag::kResetValue},
    {Tag::kDevice, "width", Tag::kWidth},
    {Tag::kPeripherals, "peripheral", Tag::kPeripheral},
    {Tag::kPeripheral, "name", Tag::kName},
    {Tag::kPeripheral, "baseAddress", Tag::kBaseAddress},
    {Tag::kPeripheral, "size", Tag::kSize},
    {Tag::kPeripheral, "resetValue", Tag::kResetValue},
    {Tag::kPeripheral, "dim", Tag::kDim},
    {Tag::kPeripheral, "dimIncrement", Tag::kDimIncrement},
    {Tag::kPeripheral, "dimIndex", Tag::kDimIndex},
    {Tag::kPeripheral, "registers", Tag::kRegisters},
    {Tag::kRegisters, "register", Tag::kRegister},
    {Tag::kRegisters, "cluster", Tag::kCluster},
    {Tag::kCluster, "name", Tag::kName},
    {Tag::kCluster, "addressOffset", Tag::kAddressOffset},
    {Tag::kCluster, "size", Tag::kSize},
    {Tag::kCluster, "resetValue", Tag::kResetValue},
    {Tag::kCluster, "dim", Tag::kDim},
    {Tag::kCluster, "dimIncrement", Tag::kDimIncrement},
    {Tag::kCluster, "dimIndex", Tag::kDimIndex},
    {Tag::kCluster, "register", Tag::kRegister},
    {Tag::kCluster, "cluster", Tag::kCluster},
    {Tag::kRegister, "name", Tag::kName},
    {Tag::kRegister, "description", Tag::kDescription},
    {Tag::kRegister, "addressOffset", Tag::kAddressOffset},
    {Tag::kRegister, "size", Tag::kSize},
    {Tag::kRegister, "resetValue", Tag::kResetValue},
    {Tag::kRegister, "dim", Tag::kDim},
    {Tag::kRegister, "dimIncrement", Tag::kDimIncrement},
    {Tag::kRegister, "dimIndex", Tag::kDimIndex},
    {Tag::kRegister, "fields", Tag::kFields},
    {Tag::kFields, "field", Tag::kField},
    {Tag::kField, "name", Tag::kName},
    {Tag::kField, "description", Tag::kDescription},
    {Tag::kField, "bitOffset", Tag::kBitOffset},
    {Tag::kField, "bitWidth", Tag::kBitWidth},
    {Tag::kField, "lsb", Tag::kLsb},
    {Tag::kField, "msb", Tag::kMsb},
    {Tag::kField, "bitRange", Tag::kBitRange},
    {Tag::kField, "dim", Tag::kDim},
    {Tag::kField, "dimIncrement", Tag::kDimIncrement},
    {Tag::kField, "dimIndex", Tag::kDimIndex},
    {Tag::kField, "enumeratedValues", Tag::kEnumeratedValues},
    {Tag::kEnumeratedValues, "name", Tag::kName},
    {Tag::kEnumeratedValues, "usage", Tag::kUsage},
    {Tag::kEnumeratedValues, "enumeratedValue", Tag::kEnumeratedValue},
    {Tag::kEnumeratedValue, "name", Tag::kName},
    {Tag::kEnumeratedValue, "description", Tag::kDescription},
    {Tag::kEnumeratedValue, "value", Tag::kValue},
    {Tag::kEnumeratedValue, "isDefault", Tag::kIsDefault},
};

}  // namespace

// Linear scan; a name not listed under `parent` (such as cpu under device) gives kOther.
Tag ChildTag(Tag parent, std::string_view name) {
  for (const Child& child : kChildren) {
    if (child.parent == parent && child.name == name) return child.tag;
  }
  return Tag::kOther;
}

// Rests on the enum's order: every leaf is declared from kName on, and kOther, kDocument and the
// containers before it.
bool IsLeaf(Tag tag) { return tag >= Tag::kName; }

// Returns the first row's name; rows sharing a tag share its name, and kDocument or kOther give
// "?".
std::string_view TagName(Tag tag) {
  for (const Child& child : kChildren) {
    if (child.tag == tag) return child.name;
  }
  return "?";
}

void SvdWalker::StartElement(std::string_view name, const char** attributes) {
  // Inside a passed-over element only the depth is tracked, so its matching EndElement calls
  // balance out.
  if (passed_over_ > 0) {
    ++passed_over_;
    return;
  }
  const Tag parent = open_.empty() ? Tag::kDocument : open_.back();
  // A leaf holds no elements, so anything nested in one is passed over.
  const Tag tag = IsLeaf(parent) ? Tag::kOther : ChildTag(parent, name);
  if (tag == Tag::kOther) {
    // An unknown top element stops the stream instead of being skipped, since nothing else would
    // be read.
    if (parent == Tag::kDocument) {
      stream_.Fail("not an SVD file: its top element is <" + std::string(name) + ">, not <device>");
      return;
    }
    passed_over_ = 1;
    return;
  }
  if (IsLeaf(tag)) {
    collecting_ = WantsText(tag, parent);
    // Recorded so that FailAtLeaf points at the start tag, even though the leaf is only handled
    // when it closes.
    leaf_place_ = stream_.Where();
    text_.clear();
    open_.push_back(tag);
    return;
  }
  std::string_view derived_from;
  // Attributes come as name/value pairs ending in a null name; if derivedFrom were repeated, the
  // last one would win.
  for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    if (std::strcmp(attribute[0], "derivedFrom") == 0) derived_from = attribute[1];
  }
  if (!Enter(tag, derived_from)) {
    // Not pushed on open_; the depth of 1 absorbs this element's own end tag.
    passed_over_ = 1;
    return;
  }
  open_.push_back(tag);
}

void SvdWalker::EndElement() {
  if (passed_over_ > 0) {
    --passed_over_;
    return;
  }
  // A leaf's container is still on open_ after the pop, because only device can open at the top.
  const Tag tag = open_.back();
  open_.pop_back();
  if (IsLeaf(tag)) {
    if (collecting_) Leaf(tag, open_.back(), text_);
    collecting_ = false;
  } else {
    Leave(tag);
  }
}

void SvdWalker::Text(std::string_view text) {
  if (!collecting_ || passed_over_ > 0) return;
  // Text may come in pieces; each is cut to what is left of kMaxText, e.g. 65530 bytes held and a
  // 10-byte piece appends 6.
  text_.append(text.substr(0, kMaxText - std::min(kMaxText, text_.size())));
}

std::optional<std::uint64_t> SvdWalker::Number(std::string_view text, Tag tag) {
  const std::optional<std::uint64_t> value = ReadNumber(text);
  if (!value) {
    FailAtLeaf("cannot read the " + std::string(TagName(tag)) + " " +
               QuotedArgument(TrimBlanks(text), kQuotedPartCut) + " as a number");
  }
  return value;
}

bool SvdWalker::DimLeaf(Tag tag, std::string_view text, const std::function<Dim&()>& dim_of) {
  switch (tag) {
    case Tag::kDim:
      // dim_of runs only once a value is read, so an unreadable number never creates a Dim.
      if (const auto dim = Number(text, tag)) {
        // A dim out of range stops the stream but still counts as handled, so the caller does not
        // treat it as another leaf.
        if (*dim == 0 || *dim > kMaxDim) {
          FailAtLeaf("dim " + std::to_string(*dim) + " is beyond the limit of 1 to " +
                     std::to_string(kMaxDim));
        } else {
          dim_of().count = static_cast<std::uint32_t>(*dim);
        }
      }
      return true;
    case Tag::kDimIncrement:
      if (const auto increment = Number(text, tag)) dim_of().increment = *increment;
      return true;
    case Tag::kDimIndex:
      dim_of().index = TrimBlanks(text);
      return true;
    default:
      return false;
  }
}

bool SvdWalker::DimIndexChecked(const Dim& dim, std::string_view name, Place place) {
  if (DimIndexFits(dim.count, dim.index)) return true;
  stream_.Fail("the dimIndex " + QuotedArgument(dim.index, kQuotedPartCut) + " of " +
                   std::string(name) + " does not give its dim of " + std::to_string(dim.count) +
                   " names",
               place);
  return false;
}

}  // namespace bitlens::svd
