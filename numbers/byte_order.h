#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The orders in which a device may have put a value's four bytes. The bytes are named A B C D
// from byte 3 down to byte 0, so the value as it stands is ABCD.
namespace bitlens {

enum class ByteOrder {
  Abcd,  // as it stands
  Badc,  // the bytes swapped within each word
  Cdab,  // the words swapped
  Dcba,  // all four reversed
};

inline constexpr std::array<ByteOrder, 4> kAllByteOrders = {ByteOrder::Abcd, ByteOrder::Badc,
                                                            ByteOrder::Cdab, ByteOrder::Dcba};

// "abcd", "badc", "cdab", "dcba".
std::string_view ByteOrderName(ByteOrder order);

// The order of that name in any case ("CDAB"); nothing for any other text.
std::optional<ByteOrder> ParseByteOrder(std::string_view name);

// The value with its bytes put in `order`: 3DCCCCCD gives CC3DCDCC in Badc, CCCD3DCC in Cdab
// and CDCCCC3D in Dcba. Each order undoes itself.
std::uint32_t Reorder(ByteOrder order, std::uint32_t bits);

// Whether the single with these bits looks like something a device measured: a normal,
// nonzero number of at most 7 significant digits (its shortest text) with 1e-6 <= |x| < 1e9.
// A wrong byte order mostly gives a subnormal, a NaN, a huge or tiny number or one with all
// nine digits.
bool LooksLikeMeasurement(std::uint32_t bits);

// A menu item that offers the value in `order`: its name, hex and float, and a check mark when
// the float looks like a measurement: "cdab: 3F800000 (float 1) \u2713".
std::string ByteOrderItemText(ByteOrder order, std::uint32_t bits);

}  // namespace bitlens
