#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "layout/bit_field.h"
#include "registers/svd_outline.h"
#include "registers/xml_stream.h"

// The fields of one register of an SVD file, read in a further pass over the file once the
// outline has found the register: their bits, descriptions and enumerated values, with what
// their derivedFrom brings, their arrays expanded.
namespace bitlens::svd {

// Bit fields and enumerated values a file may give one register before it is refused. More
// than 64 fields cannot all have bits of their own; the values are a guard on memory.
inline constexpr std::size_t kMaxFields = 64;
inline constexpr std::size_t kMaxLabels = 1 << 16;
// Passes over the file that fields deriving from other registers' fields may take.
inline constexpr int kMaxFieldPasses = 8;

// The bit fields of register `node` of the outline read from `input`, checked against a
// register of `size` bits (1..64), names repeated as the file repeats them. Gives the first problem
// at its place: a field without a name or bits, bits out of order or beyond the register, fields
// sharing a bit, an enumerated value beyond its field or unreadable, a derivedFrom naming no field
// or enumeratedValues or coming back to where it started, beyond the limits above.
std::variant<std::vector<BitField>, Problem> ReadRegisterFields(const XmlInput& input,
                                                                Outline& outline, std::int32_t node,
                                                                std::uint32_t size);

}  // namespace bitlens::svd
