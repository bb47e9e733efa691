#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registers/xml_stream.h"

// The elements of an SVD file that registers are made of, and a walk over them that hands on
// each container as it opens and closes and each leaf with its text. Everything else is passed
// over with what it holds (cpu, interrupts, access, writeConstraint, ...).
namespace bitlens::svd {

enum class Tag : std::uint8_t {
  kOther,  // an element passed over, with everything in it
  kDocument,
  // containers
  kDevice,
  kPeripherals,
  kPeripheral,
  kRegisters,
  kCluster,
  kRegister,
  kFields,
  kField,
  kEnumeratedValues,
  kEnumeratedValue,
  // leaves
  kName,
  kDescription,
  kBaseAddress,
  kAddressOffset,
  kSize,
  kResetValue,
  kDim,
  kDimIncrement,
  kDimIndex,
  kBitOffset,
  kBitWidth,
  kLsb,
  kMsb,
  kBitRange,
  kValue,
  kIsDefault,
  kUsage,
  kWidth,
};

// An element's array: dim copies, dimIncrement apart, named by dimIndex.
struct Dim {
  std::uint32_t count = 1;
  std::uint64_t increment = 0;
  std::string index;  // as written: empty, a range or a list
};

// What the element `name` is inside an element `parent`.
Tag ChildTag(Tag parent, std::string_view name);

bool IsLeaf(Tag tag);

// The element's name as SVD writes it, for messages.
std::string_view TagName(Tag tag);

// Walks the SVD elements of a stream. A subclass takes containers and leaves; a container
// whose Enter gives false is passed over with everything in it.
class SvdWalker : public XmlHandler {
 public:
  // Leaf texts longer than this are cut: a description needs no more.
  static constexpr std::size_t kMaxText = 1 << 16;

  explicit SvdWalker(XmlStream& stream) : stream_(stream) {}

  void StartElement(std::string_view name, const char** attributes) final;
  void EndElement() final;
  void Text(std::string_view text) final;

 protected:
  // A container opens; `derived_from` is its derivedFrom attribute, empty when it has none.
  virtual bool Enter(Tag tag, std::string_view derived_from) = 0;
  virtual void Leave(Tag tag) = 0;
  // A leaf closes inside the container `parent`, with its text.
  virtual void Leaf(Tag tag, Tag parent, std::string_view text) = 0;
  // Whether the walk wants the text of this leaf at all.
  virtual bool WantsText(Tag tag, Tag parent) const = 0;

  XmlStream& stream() { return stream_; }
  // Stops the stream with a problem of the leaf being closed, placed at its start tag.
  void FailAtLeaf(std::string text) { stream_.Fail(std::move(text), leaf_place_); }

  // The text of the number leaf `tag` as ReadNumber reads it. Nothing when it cannot be read,
  // and the stream stops at the leaf, quoting it.
  std::optional<std::uint64_t> Number(std::string_view text, Tag tag);

  // Reads a dim, dimIncrement or dimIndex leaf into the Dim `dim_of` gives, which is asked for
  // only once the leaf has something for it; false for any other leaf. A number that cannot be
  // read, or a dim of 0 or beyond kMaxDim, stops the stream at the leaf.
  bool DimLeaf(Tag tag, std::string_view text, const std::function<Dim&()>& dim_of);

  // Whether the dimIndex of `dim` gives its dim of names; when not, stops the stream at
  // `place`, the element `name`'s.
  bool DimIndexChecked(const Dim& dim, std::string_view name, Place place);

 private:
  XmlStream& stream_;
  std::vector<Tag> open_;  // the containers and the leaf open now
  int passed_over_ = 0;    // depth inside an element passed over
  bool collecting_ = false;
  Place leaf_place_;
  std::string text_;
};

}  // namespace bitlens::svd
