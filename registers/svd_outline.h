#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "registers/svd_elements.h"
#include "registers/xml_stream.h"

// The outline of an SVD file: its peripherals, clusters and registers with their names,
// addresses, sizes and reset values, but not their fields. It is what one pass over the file
// keeps, small beside the file, and it answers which registers the file has and where.
namespace bitlens::svd {

// The limits a file is refused beyond. A register element stands for dim registers, so the
// file's elements and the registers they stand for are limited apart.
inline constexpr std::size_t kMaxElements = 1 << 19;
inline constexpr std::uint64_t kMaxRegisters = 1 << 20;
inline constexpr int kMaxClusterDepth = 8;
inline constexpr int kMaxDerivation = 32;  // links in one chain of derivedFrom

enum class Kind : std::uint8_t { kPeripheral, kCluster, kRegister };

// A peripheral, cluster or register element, as written (its name may hold %s).
struct Node {
  std::string name;
  std::string description;              // a register's, on one line, when the outline keeps them
  std::optional<std::uint64_t> offset;  // a peripheral's baseAddress, else its addressOffset
  std::optional<std::uint64_t> reset_value;
  std::optional<std::uint32_t> size;
  std::int32_t parent = -1;  // the peripheral or cluster holding it, -1 for a peripheral
  std::int32_t first_child = -1;
  std::int32_t last_child = -1;
  std::int32_t next_sibling = -1;
  std::int32_t derived_from = -1;     // the derivedFrom text, an index into the outline's texts
  std::int32_t derived = -1;          // the node it names, once resolved
  std::uint32_t derived_element = 0;  // the element of that node's array it names, 0 for none
  std::int32_t dim = -1;              // an index into the outline's dims, -1 for one element
  std::uint32_t ordinal = 0;          // a register's: how many register elements came before
  Place place;
  Kind kind = Kind::kRegister;
  bool has_fields = false;  // a register with a fields element
};

class Outline {
 public:
  // One register, arrays expanded, as the file places it.
  struct Entry {
    std::string name;  // PERIPHERAL.CLUSTER.REGISTER
    std::uint64_t address = 0;
    std::optional<std::uint64_t> reset_value;
    std::uint32_t size = 32;
    std::string_view description;  // on one line, when kept
    std::int32_t node = -1;
    // Why the register is refused while the rest of the file is read: a resetValue of its own
    // beyond its size, or an address beyond the device's width. A reset value it inherits is
    // kept to its size instead.
    std::optional<Problem> problem;
  };

  // Reads the outline from one pass over `input`, keeping the registers' descriptions when
  // asked, then resolves every derivedFrom and checks the limits. Gives the first problem:
  // one of the stream's, a number it cannot read, an element without a name, a name beyond
  // kMaxNameLength, a dim of 0 or beyond kMaxDim, a dimIndex that does not fit its dim, a
  // derivedFrom that names nothing of its kind or comes back to where it started, clusters
  // nested beyond kMaxClusterDepth, more than kMaxElements elements or kMaxRegisters
  // registers; or, on first need of a name of an array's element, more than kMaxRegisters
  // elements in the arrays.
  static std::variant<Outline, Problem> Read(const XmlInput& input, bool keep_descriptions);

  // Calls `visit` with each register in the file's order, a derived peripheral's or cluster's
  // inherited registers after its own, until `visit` gives false.
  void ForEachRegister(const std::function<bool(const Entry&)>& visit) const;

  // The register a field's derivedFrom names with `path` ("REGISTER", "CLUSTER.REGISTER",
  // "PERIPHERAL.REGISTER", ...), looked for from the scope of `from` outwards; -1 for none.
  // Any part may name an element of an array ("P100PFS" for P10%sPFS).
  std::int32_t FindRegister(std::int32_t from, std::string_view path);

  // The register whose fields `node` has: itself when it has a fields element, else the first
  // along its derivedFrom chain that has one; -1 for none.
  std::int32_t FieldsSource(std::int32_t node) const;

  const Node& node(std::int32_t index) const { return nodes_[static_cast<std::size_t>(index)]; }

 private:
  friend class OutlineReader;

  std::optional<Problem> ResolveAll();
  std::optional<Problem> CheckLimits();
  // Resolves the derivedFrom of `index`, and of what it names; false with problem_ set when
  // it cannot.
  bool Resolve(std::int32_t index, int depth);
  // A node found by name: an element of an array is named too.
  struct Named {
    std::int32_t node = -1;
    std::uint32_t element = 0;  // which element of the node's array, 0 for one element
  };
  Named FindPath(std::int32_t scope, const std::vector<std::string_view>& path, Kind kind,
                 int depth);
  Named FindChild(std::int32_t container, std::string_view name, int depth);
  // Builds children_by_name_; false with problem_ set when the arrays hold too many elements.
  bool IndexNames();
  // The node's offset along its derivedFrom chain, itself first; an element of an array lies
  // its number of dimIncrements along. 0 when none gives one.
  std::uint64_t InheritedOffset(std::int32_t index) const;
  void EffectiveChildren(std::int32_t container, std::vector<std::int32_t>& children) const;
  bool Walk(std::int32_t container, const std::string& prefix, std::uint64_t address,
            std::optional<std::uint32_t> size, std::optional<std::uint64_t> reset_value,
            const std::function<bool(const Entry&)>& visit) const;
  // The first value of `member` along the node's derivedFrom chain, itself first.
  template <typename Value>
  const std::optional<Value>& Inherited(std::int32_t index,
                                        std::optional<Value> Node::*member) const;
  const Node& at(std::int32_t index) const { return nodes_[static_cast<std::size_t>(index)]; }
  Node& at(std::int32_t index) { return nodes_[static_cast<std::size_t>(index)]; }

  std::deque<Node> nodes_;  // grows without copying what it holds, which may be a lot
  std::vector<Dim> dims_;
  std::vector<std::string> derived_from_texts_;
  std::int32_t first_peripheral_ = -1;
  std::optional<std::uint32_t> device_size_;
  std::optional<std::uint64_t> device_reset_value_;
  std::optional<std::uint32_t> device_width_;  // bits of an address, 32 when not given

  // Resolution's working state.
  std::vector<std::uint8_t> resolve_state_;  // 0 not yet, 1 under way, 2 done
  std::vector<std::uint8_t> chain_links_;    // how many derivedFrom links follow a node
  std::unordered_map<std::string, Named> children_by_name_;  // built at first need
  std::optional<Problem> problem_;
};

}  // namespace bitlens::svd
