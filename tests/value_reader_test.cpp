#include "input/value_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "numbers/text_out.h"

namespace bitlens {
namespace {

constexpr BareDigits kDecimal = BareDigits::Decimal;
constexpr BareDigits kHex = BareDigits::Hex;

// What a read gives, printed so a failing row shows it whole.
std::string Describe(const ValueRead& read) {
  if (!read) return "refused: " + std::string(RefusalReason(*read.refusal));
  char bits[24];
  std::snprintf(bits, sizeof bits, "%08llX", static_cast<unsigned long long>(read.bits));
  return std::string(bits) + " as " + std::string(ValueFormName(read.form));
}

struct Accepted {
  std::string text;
  std::uint32_t bits;
  ValueForm form;
  BareDigits bare = kDecimal;
};

TEST(ValueReaderTest, ReadsEachFormToItsBits) {
  using enum ValueForm;
  const Accepted rows[] = {
      // Hex: the value's range, not its digit count; negative ones as decimals of that size
      {"0x3DCCCCCD", 0x3DCCCCCD, Hex},
      {"0X3dcc_cccd", 0x3DCCCCCD, Hex},
      {"0x0FFFFFFFF", 0xFFFFFFFF, Hex},
      {"0x00000000000000000001", 1, Hex},
      {"-0x1", 0xFFFFFFFF, Hex},
      {"-0x80000000", 0x80000000, Hex},
      {"+0x10", 0x10, Hex},
      {"-0x0", 0, Hex},
      // Hex with an h behind, starting with a digit; "0B1h" is hex, not binary
      {"0FFh", 0xFF, Hex},
      {"3DCCCCCDh", 0x3DCCCCCD, Hex},
      {"0ffH", 0xFF, Hex},
      {"-0FFh", 0xFFFFFF01, Hex},
      {"0B1h", 0xB1, Hex},
      {"1e5h", 0x1E5, Hex},
      {"0FFhUL", 0xFF, Hex},
      // Binary and octal
      {"0b1010", 0xA, Binary},
      {"0B1'0000", 0x10, Binary},
      {"0b11111111111111111111111111111111", 0xFFFFFFFF, Binary},
      {"-0b1", 0xFFFFFFFF, Binary},
      {"0o777", 0x1FF, Octal},
      {"0O37777777777", 0xFFFFFFFF, Octal},
      // Decimal: a leading 0 is no octal; negative ones down to -2^31 as two's complement
      {"0", 0, Decimal},
      {"-0", 0, Decimal},
      {"0777", 777, Decimal},
      {"4294967295", 0xFFFFFFFF, Decimal},
      {"-2147483648", 0x80000000, Decimal},
      {"+42", 42, Decimal},
      {"1_000_000", 1'000'000, Decimal},
      {"1'000", 1000, Decimal},
      {"00000000000000000004294967295", 0xFFFFFFFF, Decimal},
      // C integer suffixes on every whole form
      {"42u", 42, Decimal},
      {"42L", 42, Decimal},
      {"42uL", 42, Decimal},
      {"42LU", 42, Decimal},
      {"42ll", 42, Decimal},
      {"42ULL", 42, Decimal},
      {"42llu", 42, Decimal},
      {"-1ll", 0xFFFFFFFF, Decimal},
      {"0x2Au", 42, Hex},
      {"0b1ul", 1, Binary},
      {"0o7LL", 7, Octal},
      // Decimal floats, as the command line reads them, and with separators
      {"0.1", 0x3DCCCCCD, Float},
      {"0.1f", 0x3DCCCCCD, Float},
      {"-.5", 0xBF000000, Float},
      {"5.", 0x40A00000, Float},
      {"5.e0F", 0x40A00000, Float},
      {"+1.5", 0x3FC00000, Float},
      {"-0.0", 0x80000000, Float},
      {"1e-3", 0x3A83126F, Float},
      {"1_000.000_1", 0x447A0002, Float},
      {"3.4028235e38", 0x7F7FFFFF, Float},
      {"-1e-50", 0x80000000, Float},
      {"1.0000000596046447762579867", 0x3F800001, Float},
      // Hex floats: the usual ones, and the digits HexFloatText writes for a subnormal
      {"0x1.8p+0", 0x3FC00000, HexFloat},
      {"0x1p-149f", 0x00000001, HexFloat},
      {"-0x1.fffffep127", 0xFF7FFFFF, HexFloat},
      {"0x1.99999ap-4", 0x3DCCCCCD, HexFloat},
      {"0x0.000002p-126", 0x00000001, HexFloat},
      {"0x0.fffffep-126", 0x007FFFFF, HexFloat},
      {"0X.8P1", 0x3F800000, HexFloat},
      {"0x1.p0", 0x3F800000, HexFloat},
      {"0x1.8000_00p+0", 0x3FC00000, HexFloat},
      {"-0x0p+0", 0x80000000, HexFloat},
      {"0x0p99999999999", 0, HexFloat},
      // Hex floats rounded: ties to even, from the digits straight to 24 bits
      {"0x1.000001p0", 0x3F800000, HexFloat},  // a tie, to the even 1
      {"0x1.000003p0", 0x3F800002, HexFloat},  // a tie, to the even neighbour above
      {"0x1.000001000000000000000001p0", 0x3F800001, HexFloat},  // a hair above the tie
      {"0x1000000000000000000p-72", 0x3F800000, HexFloat},       // more digits than kept
      {"0x1.fffffe8p127", 0x7F7FFFFF, HexFloat},  // beyond the largest, but nearer it
      {"0x1.fffffep-127", 0x00800000, HexFloat},  // the tie above the largest subnormal
      {"0x1.8p-149", 0x00000002, HexFloat},       // a subnormal tie, to even
      {"0x1.4p-149", 0x00000001, HexFloat},
      {"0x1p-150", 0, HexFloat},  // half the smallest subnormal: a tie, to zero
      {"0x1.000001p-150", 0x00000001, HexFloat},
      {"-0x1p-151", 0x80000000, HexFloat},  // too small: zero of its sign
      {"0x1p-99999999999999", 0, HexFloat},
      // Infinities and NaNs, signs in front, NaNs quiet
      {"inf", 0x7F800000, Infinity},
      {"-Infinity", 0xFF800000, Infinity},
      {"+INF", 0x7F800000, Infinity},
      {"NaN", 0x7FC00000, NaN},
      {"-nan", 0xFFC00000, NaN},
      // Four bytes, byte 0 first
      {"CD CC CC 3D", 0x3DCCCCCD, HexBytes},
      {"cd:cc:cc:3d", 0x3DCCCCCD, HexBytes},
      {"CD-CC-CC-3D", 0x3DCCCCCD, HexBytes},
      {"CD\tCC:CC-3D", 0x3DCCCCCD, HexBytes},
      {"12 34 56 78", 0x78563412, HexBytes},
      {"{0xCD, 0xCC, 0xCC, 0x3D}", 0x3DCCCCCD, ByteArray},
      {"[205, 204, 204, 61]", 0x3DCCCCCD, ByteArray},
      {"{ 0xcd,0XCC ,204,\t0x03d, }", 0x3DCCCCCD, ByteArray},
      {"[0,0,0,255]", 0xFF000000, ByteArray},
      {"\"\\xCD\\xCC\\xCC\\x3D\"", 0x3DCCCCCD, EscapedString},
      {"\\xcd\\xcc\\xcc\\x3d", 0x3DCCCCCD, EscapedString},
      // Hyphens that belong to a number, not to bytes
      {"1e-10", 0x2EDBE6FF, Float},
      // Bare digits in the window's Hex mode; anything more than digits reads as ever
      {"FF", 0xFF, HexDisplayMode, kHex},
      {"10", 0x10, HexDisplayMode, kHex},
      {"0B01", 0xB01, HexDisplayMode, kHex},  // the window's own text, never binary
      {"1e5", 0x1E5, HexDisplayMode, kHex},
      {"dead_beef", 0xDEADBEEF, HexDisplayMode, kHex},
      {"-10", 0xFFFFFFF6, Decimal, kHex},
      {"10u", 10, Decimal, kHex},
      {"0x10", 0x10, Hex, kHex},
      {"0b10", 0xB10, HexDisplayMode, kHex},  // hex digits alone
      {"0b10u", 2, Binary, kHex},
      {"1.5", 0x3FC00000, Float, kHex},
      {"CD CC CC 3D", 0x3DCCCCCD, HexBytes, kHex},
  };
  for (const Accepted& row : rows) {
    const ValueRead read = ReadValue(row.text, {.bare_digits = row.bare});
    EXPECT_TRUE(read && read.bits == row.bits && read.form == row.form)
        << row.text << " gives " << Describe(read);
  }
}

TEST(ValueReaderTest, CleansTheTextFirst) {
  struct Row {
    std::string text;
    std::uint32_t bits;
  };
  const Row rows[] = {
      {"  0x10\t\r\n", 0x10},
      {"\xC2\xA0\xE2\x80\x87"
       "42\xE2\x80\xAF",
       42},  // no-break, figure and narrow spaces
      {"\xEF\xBB\xBF"
       "42",
       42},  // a byte order mark
      {"0x\xE2\x80\x8B"
       "FF",
       0xFF},  // a zero-width space inside
      {"4\xC2\xAD"
       "2",
       42},                                        // a soft hyphen
      {"\xE2\x80\xAA-1\xE2\x80\xAC", 0xFFFFFFFF},  // direction marks around
      {"\xE2\x81\xA6"
       "1.5\xE2\x81\xA9",
       0x3FC00000},  // isolates
      {"\xE2\x81\xA0\xE2\x80\x8E"
       "7",
       7},  // a word joiner and a mark
      {"CD\xC2\xA0"
       "CC\xC2\xA0"
       "CC\xC2\xA0"
       "3D",
       0x3DCCCCCD},                       // no-break spaces between
      {std::string(4095, ' ') + "1", 1},  // 4096 bytes, the longest
      {std::string(4096, '0'), 0},
  };
  for (const Row& row : rows) {
    const ValueRead read = ReadValue(row.text);
    EXPECT_TRUE(read && read.bits == row.bits) << row.text << " gives " << Describe(read);
  }
}

struct Refused {
  std::string text;
  ValueRefusal refusal;
  BareDigits bare = kDecimal;
};

TEST(ValueReaderTest, RefusesWithItsReason) {
  using enum ValueRefusal;
  const Refused rows[] = {
      // Cleaning
      {"", Empty},
      {" \t\r\n", Empty},
      {"\xE2\x80\x8B\xC2\xA0", Empty},
      {std::string(4097, '0'), TooLong},
      {std::string(4096, ' ') + "1", TooLong},
      {"1\xFF", NotUtf8},
      {"1\xC3", NotUtf8},         // cut short
      {"\xC0\xB1", NotUtf8},      // overlong
      {"\xED\xA0\x80", NotUtf8},  // a surrogate
      {"1\n2", MoreThanOneLine},
      {"0x1\r\n0x2", MoreThanOneLine},
      {"1\xE2\x80\xA8"
       "2",
       MoreThanOneLine},  // a line separator
      // Beyond the value's range
      {"0x100000000", BeyondBits},
      {"0x123456789", BeyondBits},
      {"-0x80000001", BeyondBits},
      {"0b111111111111111111111111111111111", BeyondBits},
      {"0o40000000000", BeyondBits},
      {"4294967296", BeyondBits},
      {"-2147483649", BeyondBits},
      {"99999999999999999999999", BeyondBits},
      {"100000000h", BeyondBits},
      {"123456789", BeyondBits, kHex},
      {"3.5e38", BeyondFloatRange},
      {"-1e39f", BeyondFloatRange},
      {"0x1p128", BeyondFloatRange},
      {"0x1.ffffffp127", BeyondFloatRange},  // the tie with 2^128 goes up
      {"0x1p99999999999999999999", BeyondFloatRange},
      // Digits of another base
      {"0b102", NoSuchDigit},
      {"0xG", NoSuchDigit},
      {"0o8", NoSuchDigit},
      {"FF", NoSuchDigit},
      {"DEADBEEF", NoSuchDigit},
      {"12AB", NoSuchDigit},
      {"1f", NoSuchDigit},
      {"0x12h", NoSuchDigit},  // an h suffix takes no prefix
      {"0x1.gp0", NoSuchDigit},
      {"{0xCG, 0, 0, 0}", NoSuchDigit},
      // Separators only between two digits, never in an exponent
      {"1__000", SeparatorOutOfPlace},
      {"1_", SeparatorOutOfPlace},
      {"0x_FF", SeparatorOutOfPlace},
      {"1_.5", SeparatorOutOfPlace},
      {"1._5", SeparatorOutOfPlace},
      {"1e1_0", SeparatorOutOfPlace},
      {"1e_10", SeparatorOutOfPlace},
      {"0x1p1_0", SeparatorOutOfPlace},
      // Suffixes
      {"42lL", NoSuchSuffix},
      {"42Ll", NoSuchSuffix},
      {"42uu", NoSuchSuffix},
      {"42lul", NoSuchSuffix},
      {"42lx", NoSuchSuffix},
      {"1.5u", NoSuchSuffix},
      {"1.5ff", NoSuchSuffix},
      {"1e5L", NoSuchSuffix},
      {"0x1p0u", NoSuchSuffix},
      {"0FFhx", NoSuchSuffix},
      // Groups and bytes
      {"DEAD BEEF", TwoGroups},
      {"dead:beef", TwoGroups},
      {"3DCC CCCD", TwoGroups, kHex},
      {"CD CC CC", WrongByteCount},
      {"CD CC CC 3D 00", WrongByteCount},
      {"12-34", WrongByteCount},
      {"{1, 2, 3}", WrongByteCount},
      {"[1,2,3,4,5]", WrongByteCount},
      {"[]", WrongByteCount},
      {"\\xCD\\xCC\\xCC", WrongByteCount},
      {"\"\"", WrongByteCount},
      {"{256, 0, 0, 0}", ByteBeyondRange},
      {"[0, 0x100, 0, 0]", ByteBeyondRange},
      // Not a number at all
      {"xyz", NotANumber},
      {"-", NotANumber},
      {"+", NotANumber},
      {"--1", NotANumber},
      {"1,5", NotANumber},
      {"0x", NotANumber},
      {"0xu", NotANumber},
      {"0b", NotANumber},
      {".", NotANumber},
      {".f", NotANumber},
      {"1e", NotANumber},
      {"1e+", NotANumber},
      {"1.2.3", NotANumber},
      {"0x1.8", NotANumber},  // a hex float needs its exponent
      {"0xp0", NotANumber},
      {"0x1p", NotANumber},
      {"FFh", NotANumber},  // an h number starts with a digit
      {"inff", NotANumber},
      {"0x12 0x34", NotANumber},
      {"CD  CC  CC  3D", NotANumber},  // one separator between bytes
      {"1.5 f", NotANumber},
      {"{0xCD, 0xCC, 0xCC, 0x3D]", NotANumber},
      {"{1,,2,3,4}", NotANumber},
      {"[-1, 0, 0, 0]", NotANumber},
      {"\"\\xCD\\xCC\\xCC\\x3D", NotANumber},
      {"\\xC\\xCC\\xCC\\x3D", NotANumber},
      {"\xEF\xBC\x91", NotANumber},  // a full-width one
      {std::string("1\0", 2), NotANumber},
  };
  for (const Refused& row : rows) {
    const ValueRead read = ReadValue(row.text, {.bare_digits = row.bare});
    EXPECT_TRUE(!read && *read.refusal == row.refusal && read.bits == 0)
        << row.text << " gives " << Describe(read) << ", not " << RefusalReason(row.refusal);
  }
}

TEST(ValueReaderTest, NamesEveryFormAndReasonOnce) {
  using enum ValueRefusal;
  const std::pair<ValueRefusal, std::string_view> reasons[] = {
      {Empty, "empty"},
      {TooLong, "longer than 4096 bytes"},
      {NotUtf8, "not UTF-8"},
      {MoreThanOneLine, "more than one line"},
      {NotANumber, "not a number"},
      {NoSuchDigit, "no such digit"},
      {SeparatorOutOfPlace, "a digit separator out of place"},
      {NoSuchSuffix, "no such suffix"},
      {BeyondBits, "beyond 32 bits"},
      {BeyondFloatRange, "beyond a single's range"},
      {TwoGroups, "two groups: write 0xDEADBEEF, or four bytes"},
      {WrongByteCount, "not four bytes"},
      {ByteBeyondRange, "a byte beyond 255"},
      {BeyondFixedRange, "beyond the fixed-point format's range"},
  };
  for (const auto& [refusal, reason] : reasons) EXPECT_EQ(RefusalReason(refusal), reason);

  std::set<std::string_view> names;
  for (int form = 0; form <= static_cast<int>(ValueForm::FixedPoint); ++form) {
    const std::string_view name = ValueFormName(static_cast<ValueForm>(form));
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_NE(name, "unknown");
  }
}

// --- Widths other than 32 bits ---

// What a read at a width gives: bits and form, or a refusal with the width it needs.
struct WidthRow {
  int width;
  std::string text;
  std::uint64_t bits = 0;
  std::optional<ValueForm> form = std::nullopt;  // none when refused
  ValueRefusal refusal = ValueRefusal::Empty;
  int needed_width = 0;
};

WidthRow Takes(int width, std::string text, std::uint64_t bits, ValueForm form) {
  return {width, std::move(text), bits, form};
}
WidthRow Refuses(int width, std::string text, ValueRefusal refusal, int needed_width = 0) {
  return {width, std::move(text), 0, std::nullopt, refusal, needed_width};
}

TEST(ValueReaderWidthTest, ReadsEachWidthsRange) {
  using enum ValueForm;
  using enum ValueRefusal;
  const WidthRow rows[] = {
      // Whole numbers: 2^N - 1 and -2^(N-1) fit, one beyond either does not
      Takes(1, "1", 1, Decimal),
      Takes(1, "-1", 1, Decimal),
      Takes(1, "0b0001", 1, Binary),
      Refuses(1, "2", BeyondBits, 2),
      Refuses(1, "-2", BeyondBits, 2),
      Takes(8, "255", 0xFF, Decimal),
      Takes(8, "-128", 0x80, Decimal),
      Takes(8, "0o0377", 0xFF, Octal),
      Takes(8, "-0x1", 0xFF, Hex),
      Refuses(8, "256", BeyondBits, 9),
      Refuses(8, "-129", BeyondBits, 9),
      Takes(12, "0x0FFF", 0xFFF, Hex),
      Takes(12, "-2048", 0x800, Decimal),
      Takes(12, "0b0000_1111_1111_1111", 0xFFF, Binary),
      Refuses(12, "0x1000", BeyondBits, 13),
      Refuses(12, "-2049", BeyondBits, 13),
      Takes(16, "65535", 0xFFFF, Decimal),
      Takes(16, "-32768", 0x8000, Decimal),
      Refuses(16, "65536", BeyondBits, 17),
      Refuses(16, "-32769", BeyondBits, 17),
      Takes(24, "16777215u", 0xFFFFFF, Decimal),
      Takes(24, "-8388608", 0x800000, Decimal),
      Refuses(24, "0FFFFFFFh", BeyondBits, 28),
      Refuses(32, "4294967296", BeyondBits, 33),
      Refuses(32, "-2147483649", BeyondBits, 33),
      Refuses(32, "0x1_0000_0000_0000_0000", BeyondBits, 0),  // beyond 64 bits too
      Takes(48, "0xFFFF_FFFF_FFFF", 0xFFFF'FFFF'FFFF, Hex),
      Takes(48, "-140737488355328", 0x8000'0000'0000, Decimal),
      Refuses(48, "281474976710656", BeyondBits, 49),
      Refuses(48, "-140737488355329", BeyondBits, 49),
      Takes(64, "18446744073709551615", ~std::uint64_t{0}, Decimal),
      Takes(64, "00000000000000000000018446744073709551615", ~std::uint64_t{0}, Decimal),
      Takes(64, "-9223372036854775808", 0x8000'0000'0000'0000, Decimal),
      Takes(64, "-1", ~std::uint64_t{0}, Decimal),
      Takes(64, "0x0000FFFFFFFFFFFFFFFF", ~std::uint64_t{0}, Hex),
      Takes(64, "0FEDCBA9876543210h", 0xFEDC'BA98'7654'3210, Hex),
      Refuses(64, "18446744073709551616", BeyondBits, 0),
      Refuses(64, "-9223372036854775809", BeyondBits, 0),
      Refuses(64, "0x1_0000_0000_0000_0000", BeyondBits, 0),
      // Byte forms: N/8 bytes, byte 0 first; none where N is no whole bytes
      Takes(8, "{0xCD}", 0xCD, ByteArray),
      Takes(8, "\\xCD", 0xCD, EscapedString),
      Refuses(8, "CD CC", WrongByteCount),
      Takes(16, "CD 3D", 0x3DCD, HexBytes),
      Takes(16, "12-34", 0x3412, HexBytes),
      Refuses(16, "CD CC CC 3D", WrongByteCount),
      Takes(24, "CD:CC:3D", 0x3DCCCD, HexBytes),
      Takes(24, "[1, 2, 3]", 0x030201, ByteArray),
      Refuses(24, "[1, 2, 3, 4]", WrongByteCount),
      Takes(64, "CD CC CC CC CC CC FC 3F", 0x3FFC'CCCC'CCCC'CCCD, HexBytes),
      Takes(64, "{1,2,3,4,5,6,7,8,}", 0x0807'0605'0403'0201, ByteArray),
      Takes(64, "\"\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\"", 0x0807'0605'0403'0201,
            EscapedString),
      Refuses(64, "{1, 2, 3, 4}", WrongByteCount),
      Refuses(1, "{1}", NoBytesOfWidth),
      Refuses(28, "{}", NoBytesOfWidth),
      Refuses(28, "\"\"", NoBytesOfWidth),
      Refuses(12, "CD 3D", NoBytesOfWidth),
      Refuses(12, "\\xCD\\x3D", NoBytesOfWidth),
      // Halves, straight from the decimal digits: a double between would tip the ties
      Takes(16, "1", 0x0001, Decimal),
      Takes(16, "1.0", 0x3C00, Float),
      Takes(16, "0.1", 0x2E66, Float),
      Takes(16, "-2e0", 0xC000, Float),
      Takes(16, "-0.0", 0x8000, Float),
      Takes(16, "65504", 0xFFE0, Decimal),
      Takes(16, "65504.0", 0x7BFF, Float),
      Takes(16, "6e-8", 0x0001, Float),
      Takes(16, "1e-10", 0x0000, Float),                       // a number, not two bytes
      Takes(16, "1.00048828125", 0x3C00, Float),               // a tie, to the even 1
      Takes(16, "1.000488281250000000000001", 0x3C01, Float),  // a hair above that tie
      Takes(16, "1.00146484375", 0x3C02, Float),               // a tie, to the even above
      Takes(16, "1.001464843749999999999999", 0x3C01, Float),  // a hair below that tie
      Takes(16, "2.98023223876953125e-8", 0x0000, Float),      // half the smallest subnormal
      Takes(16, "2.98023223876953125000001e-8", 0x0001, Float),
      Takes(16, "65519.99999999999999999999", 0x7BFF, Float),  // below the tie with 2^16
      Refuses(16, "65520.0", BeyondFloatRange),                // that tie goes up
      Refuses(16, "1e5", BeyondFloatRange),
      Takes(16, "0x1.8p0", 0x3E00, HexFloat),
      Takes(16, "0x1.002p0", 0x3C00, HexFloat),  // a tie, to even
      Takes(16, "0x1.006p0", 0x3C02, HexFloat),  // a tie, to even
      Takes(16, "0x1p-24", 0x0001, HexFloat),
      Takes(16, "0x1.ffcp15", 0x7BFF, HexFloat),
      Refuses(16, "0x1.ffep15", BeyondFloatRange),
      Takes(16, "-inf", 0xFC00, Infinity),
      Takes(16, "NaN", 0x7E00, NaN),
      // Doubles
      Takes(64, "0.1", 0x3FB9'9999'9999'999A, Float),
      Takes(64, "-1.5f", 0xBFF8'0000'0000'0000, Float),
      Takes(64, "1.7976931348623157e308", 0x7FEF'FFFF'FFFF'FFFF, Float),
      Takes(64, "4.9e-324", 0x0000'0000'0000'0001, Float),
      Takes(64, "-1e-400", 0x8000'0000'0000'0000, Float),
      Takes(64, "9007199254740993.0", 0x4340'0000'0000'0000, Float),  // a tie, to even
      Takes(64, "9007199254740995.0", 0x4340'0000'0000'0002, Float),  // a tie, to even
      Refuses(64, "1.8e308", BeyondFloatRange),
      Takes(64, "0x1.999999999999ap-4", 0x3FB9'9999'9999'999A, HexFloat),
      Takes(64, "0x1p-1074", 0x0000'0000'0000'0001, HexFloat),
      Takes(64, "0x1.00000000000008p0", 0x3FF0'0000'0000'0000, HexFloat),  // a tie, to even
      Takes(64, "0x1.00000000000018p0", 0x3FF0'0000'0000'0002, HexFloat),  // a tie, to even
      Takes(64, "0x1.fffffffffffffp1023", 0x7FEF'FFFF'FFFF'FFFF, HexFloat),
      Refuses(64, "0x1.fffffffffffff8p1023", BeyondFloatRange),
      Takes(64, "inf", 0x7FF0'0000'0000'0000, Infinity),
      Takes(64, "-nan", 0xFFF8'0000'0000'0000, NaN),
      // No float at other widths
      Refuses(8, "1.5", NoFloatOfWidth),
      Refuses(12, "0x1p0", NoFloatOfWidth),
      Refuses(24, "inf", NoFloatOfWidth),
      Refuses(48, "1e3", NoFloatOfWidth),
  };
  for (const WidthRow& row : rows) {
    const ValueRead read = ReadValue(row.text, {.width = row.width});
    if (row.form) {
      EXPECT_TRUE(read && read.bits == row.bits && read.form == *row.form)
          << row.width << " bits: " << row.text << " gives " << Describe(read);
    } else {
      EXPECT_TRUE(!read && *read.refusal == row.refusal && read.bits == 0 &&
                  read.needed_width == row.needed_width)
          << row.width << " bits: " << row.text << " gives " << Describe(read) << ", needing "
          << read.needed_width;
    }
  }
}

TEST(ValueReaderWidthTest, RefusesFixedPointBeyond32Bits) {
  const ValueRead read = ReadValue("1.5", {.width = 64, .fixed_format = FixedFormat{true, 16, 16}});
  EXPECT_TRUE(!read && *read.refusal == ValueRefusal::NoFixedPointOfWidth) << Describe(read);
  EXPECT_TRUE(ReadValue("1.5f", {.width = 64, .fixed_format = FixedFormat{true, 16, 16}}));
}

TEST(ValueReaderWidthTest, NamesTheWidthInItsReasons) {
  using enum ValueRefusal;
  struct Row {
    ValueRefusal refusal;
    int width;
    std::string_view reason;
  };
  const Row rows[] = {
      {BeyondBits, 48, "beyond 48 bits"},
      {BeyondBits, 64, "beyond 64 bits"},
      {BeyondFloatRange, 16, "beyond a half's range"},
      {BeyondFloatRange, 64, "beyond a double's range"},
      {WrongByteCount, 8, "not one byte"},
      {WrongByteCount, 16, "not two bytes"},
      {WrongByteCount, 64, "not eight bytes"},
      {TwoGroups, 64, "two groups: write one number, or eight bytes"},
      {TwoGroups, 12, "two groups: write one number"},
      {NoBytesOfWidth, 12, "12 bits are no whole bytes"},
      {NoFloatOfWidth, 8, "no float of 8 bits: give the bits"},
      {NoFixedPointOfWidth, 48, "no fixed-point format of 48 bits"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RefusalReason(row.refusal, row.width), row.reason) << row.width;
  }
}

// --- Fixed point ---

constexpr FixedFormat kQ1_31{true, 1, 31};
constexpr FixedFormat kU8_24{false, 8, 24};
constexpr FixedFormat kU0_32{false, 0, 32};
constexpr FixedFormat kS32_0{true, 32, 0};
constexpr FixedFormat kU32_0{false, 32, 0};

ValueRead ReadFixed(std::string_view text, FixedFormat format) {
  return ReadValue(text, {.fixed_format = format});
}

struct FixedRow {
  std::string text;
  FixedFormat format;
  std::optional<std::uint32_t> bits;  // nothing: beyond the range
  bool rounded = false;
};

TEST(ValueReaderFixedPointTest, ReadsPlainDecimalsAsTheNearestStep) {
  const std::string half_step = "0.00000762939453125";  // 2^-17, half a step of Q16.16
  const FixedRow rows[] = {
      // Exact steps, in each kind of format
      {"1.5", kQ16_16, 0x00018000},
      {"-1", kQ16_16, 0xFFFF0000},
      {"-1", kQ1_31, 0x80000000},
      {"0.5", kQ1_31, 0x40000000},
      {"+.25", kQ1_31, 0x20000000},
      {"2.", kU8_24, 0x02000000},
      {"1_000.5", kQ16_16, 0x03E88000},
      {"0.000_015_258_789_062_5", kQ16_16, 0x00000001},
      {"-0", kU8_24, 0},
      {"0.5", kU0_32, 0x80000000},
      {"-2147483648", kS32_0, 0x80000000},
      {"4294967295", kU32_0, 0xFFFFFFFF},
      {"00000000000000000000000001.5000000000000000000000000000", kQ16_16, 0x00018000},
      // The extremes, and one step beyond them
      {"32767.9999847412109375", kQ16_16, 0x7FFFFFFF},
      {"32768", kQ16_16, std::nullopt},
      {"-32768", kQ16_16, 0x80000000},
      {"-32768.0000152587890625", kQ16_16, std::nullopt},
      {"0.9999999995343387126922607421875", kQ1_31, 0x7FFFFFFF},
      {"1", kQ1_31, std::nullopt},
      {"1", kU0_32, std::nullopt},
      {"-1", kU8_24, std::nullopt},
      {"4294967296", kU32_0, std::nullopt},
      {"99999999999999999999", kQ16_16, std::nullopt},
      // Between two steps: the nearer one
      {"0.1", kQ16_16, 0x0000199A, true},
      {"-0.1", kQ16_16, 0xFFFFE666, true},
      {"0.1", kQ1_31, 0x0CCCCCCD, true},
      {"0.3", kU8_24, 0x004CCCCD, true},
      // Ties go to the even step, whatever the number of digits behind
      {half_step, kQ16_16, 0, true},
      {"0.00002288818359375", kQ16_16, 0x00000002, true},  // three half steps
      {"-" + half_step, kQ16_16, 0, true},
      {half_step + "0000000000000000000000000000", kQ16_16, 0, true},
      {half_step + "0000000000000000000000000001", kQ16_16, 0x00000001, true},
      {"0.0000076293945312499999999999999", kQ16_16, 0, true},
      {"4294967294.5", kU32_0, 0xFFFFFFFE, true},
      {"-2.5", kS32_0, 0xFFFFFFFE, true},
      // A number beyond the range is refused, even when its nearest step lies in the range
      {"32767.99999237060546875", kQ16_16, std::nullopt},  // a tie: up to the even 32768
      {"32767.9999923706054687", kQ16_16, std::nullopt},
      {"4294967295.5", kU32_0, std::nullopt},
      {"-32768.00000762939453125", kQ16_16, std::nullopt},
      {"2147483647.4", kS32_0, std::nullopt},
      {"-0.26", kU32_0, std::nullopt},
      {"-0.00000001", kU8_24, std::nullopt},
      {"-0.000", kU32_0, 0},
      {"0.99999999977", kQ1_31, std::nullopt},
      {"4294967294.9", kU32_0, 0xFFFFFFFF, true},  // below the largest, up onto it
      {"0." + std::string(4000, '0') + "1", kU0_32, 0, true},
  };
  for (const FixedRow& row : rows) {
    const ValueRead read = ReadFixed(row.text, row.format);
    const std::string where = row.text + " in " + TextOf(FixedFormatName{row.format});
    if (!row.bits) {
      EXPECT_TRUE(!read && *read.refusal == ValueRefusal::BeyondFixedRange)
          << where << " gives " << Describe(read);
      continue;
    }
    EXPECT_TRUE(read && read.bits == *row.bits && read.form == ValueForm::FixedPoint)
        << where << " gives " << Describe(read);
    EXPECT_EQ(read.rounded, row.rounded) << where;
  }
}

// Every exact text of a step reads back to that step, unrounded, in every format.
TEST(ValueReaderFixedPointTest, ReadsBackEveryExactText) {
  for (int integer_bits = 0; integer_bits <= 32; ++integer_bits) {
    for (const bool is_signed : {true, false}) {
      if (is_signed && integer_bits == 0) continue;
      const FixedFormat format{is_signed, integer_bits, 32 - integer_bits};
      for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += 0x01F0F0F1) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        const std::string text = TextOf(FixedText{format, pattern});
        const ValueRead read = ReadFixed(text, format);
        ASSERT_TRUE(read && read.bits == pattern && !read.rounded)
            << text << " in " << TextOf(FixedFormatName{format}) << " gives " << Describe(read);
      }
    }
  }
}

TEST(ValueReaderFixedPointTest, KeepsEveryOtherForm) {
  const Accepted rows[] = {
      {"0x10", 0x10, ValueForm::Hex},
      {"0b1", 1, ValueForm::Binary},
      {"1e0", 0x3F800000, ValueForm::Float},
      {"1.5f", 0x3FC00000, ValueForm::Float},
      {"10u", 10, ValueForm::Decimal},
      {"-inf", 0xFF800000, ValueForm::Infinity},
      {"0x1.8p+0", 0x3FC00000, ValueForm::HexFloat},
      {"CD CC CC 3D", 0x3DCCCCCD, ValueForm::HexBytes},
      {"10h", 0x10, ValueForm::Hex},
      {"10", 0x10, ValueForm::HexDisplayMode, kHex},
  };
  for (const Accepted& row : rows) {
    const ValueRead read = ReadValue(row.text, {.bare_digits = row.bare, .fixed_format = kQ16_16});
    EXPECT_TRUE(read && read.bits == row.bits && read.form == row.form && !read.rounded)
        << row.text << " gives " << Describe(read);
  }
  // Its faults are the decimal's
  for (const char* text : {"1__0", "_1.5", "1.5_", "1.2.3", "."}) {
    EXPECT_FALSE(ReadFixed(text, kQ16_16)) << text;
  }
  EXPECT_EQ(ReadFixed("1__0", kQ16_16).refusal, ValueRefusal::SeparatorOutOfPlace);
}

// A plain decimal is read in a format of the value's width; one of another width refuses it.
TEST(ValueReaderFixedPointTest, ReadsInAFormatOfTheValuesWidth) {
  constexpr FixedFormat kQ32_32{true, 32, 32};
  constexpr FixedFormat kU64_0{false, 64, 0};
  constexpr FixedFormat kQ63{true, 1, 63};
  constexpr FixedFormat kQ11{true, 1, 11};
  constexpr FixedFormat kU6_6{false, 6, 6};
  struct Row {
    int width;
    FixedFormat format;
    const char* text;
    std::uint64_t bits;
    std::optional<ValueRefusal> refusal = std::nullopt;
    bool rounded = false;
  };
  using enum ValueRefusal;
  const Row rows[] = {
      {64, kQ32_32, "-0.5", 0xFFFFFFFF80000000},
      {64, kU64_0, "18446744073709551615", 0xFFFFFFFFFFFFFFFF},
      {64, kQ63, "0.1", 0x0CCCCCCCCCCCCCCD, std::nullopt, true},
      {63, FixedFormat{true, 1, 62}, "-1", 0x4000000000000000},
      {12, kU6_6, "1.015625", 0x041},
      {12, kQ11, "-1", 0x800},
      {1, FixedFormat{true, 1, 0}, "-1", 1},
      {1, FixedFormat{false, 0, 1}, "0.5", 1},
      {64, kU64_0, "18446744073709551616", 0, BeyondFixedRange},
      {12, kU6_6, "64", 0, BeyondFixedRange},
      {12, kQ16_16, "1", 0, NoFixedPointOfWidth},
      {32, kQ32_32, "1", 0, NoFixedPointOfWidth},
      {64, kU6_6, "1", 0, NoFixedPointOfWidth},
  };
  for (const Row& row : rows) {
    const ValueRead read = ReadValue(row.text, {.width = row.width, .fixed_format = row.format});
    const bool as_told =
        row.refusal ? read.refusal == row.refusal
                    : read && read.form == ValueForm::FixedPoint && read.rounded == row.rounded;
    EXPECT_TRUE(as_told && read.bits == row.bits)
        << row.text << " in " << TextOf(FixedFormatName{row.format}) << " at " << row.width
        << " bits gives " << Describe(read);
  }
}

// The examples that help, the manual and the README show are read as the form they stand for.
TEST(ValueReaderTest, ReadsEveryFormsExamplesAsThatForm) {
  for (const ValueForm form : kAllValueForms) {
    ASSERT_FALSE(ValueFormExamples(form).empty()) << ValueFormName(form);
    ValueReadOptions options;
    if (form == ValueForm::HexDisplayMode) options.bare_digits = BareDigits::Hex;
    if (form == ValueForm::FixedPoint) options.fixed_format = kQ16_16;
    for (const std::string_view example : ValueFormExamples(form)) {
      const ValueRead read = ReadValue(example, options);
      EXPECT_TRUE(read) << example;
      EXPECT_EQ(read.form, form) << example;
    }
  }
}

// Whether the number was written with a "-": what tells -1 from 4294967295 and -0.0 from 0.0.
TEST(ValueReaderTest, TellsANumberWrittenNegative) {
  struct Row {
    const char* text;
    bool negative;
  };
  const Row rows[] = {
      {"-1", true},
      {"4294967295", false},
      {"-0x1", true},
      {"+1", false},
      {"-0.0", true},
      {"-inf", true},
      {" \xE2\x80\x8B-0b1", true},
      {"{1, 2, 3, 4}", false},
      {"-nope", false},  // refused
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReadValue(row.text).negative, row.negative) << row.text;
  }
}

// Hex floats against the library's hex reader, over mantissas of many lengths and exponents
// across the subnormals, the normals and the top of the range, as singles and as doubles.
template <typename Float>
void ExpectHexFloatsAsTheLibraryReads(int width, int lowest_exponent) {
  std::mt19937_64 random(20240611);
  const char kDigits[] = "0123456789abcdef";
  for (int n = 0; n < 20000; ++n) {
    std::string digits(1, kDigits[random() % 16]);
    digits += '.';
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      // Mostly 0, 8 and f, which make ties and carries
      const std::uint64_t pick = random() % 8;
      digits += pick < 2 ? '0' : pick < 4 ? '8' : pick < 6 ? 'f' : kDigits[random() % 16];
    }
    const int exponent =
        lowest_exponent + static_cast<int>(random() % static_cast<unsigned>(-2 * lowest_exponent));
    digits += 'p' + std::to_string(exponent);

    Float expected = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), expected,
                                        std::chars_format::hex);
    ASSERT_EQ(parsed.ptr, digits.data() + digits.size()) << digits;
    const ValueRead read = ReadValue("0x" + digits, {.width = width});
    if (parsed.ec == std::errc::result_out_of_range) {
      // The library says the same for too small and too large
      const bool too_small = exponent < 0;
      EXPECT_TRUE(too_small ? read && read.bits == 0
                            : !read && *read.refusal == ValueRefusal::BeyondFloatRange)
          << digits << " gives " << Describe(read);
    } else {
      using Bits = std::conditional_t<sizeof(Float) == 4, std::uint32_t, std::uint64_t>;
      EXPECT_TRUE(read && read.bits == std::bit_cast<Bits>(expected))
          << digits << " gives " << Describe(read);
    }
  }
}

TEST(ValueReaderTest, RoundsHexFloatsAsTheLibraryDoes) {
  ExpectHexFloatsAsTheLibraryReads<float>(32, -160);
  ExpectHexFloatsAsTheLibraryReads<double>(64, -1090);
}

}  // namespace
}  // namespace bitlens
