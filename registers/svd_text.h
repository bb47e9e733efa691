#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How an SVD file writes numbers, arrays and names, read without regard to the locale.
namespace bitlens::svd {

inline constexpr std::uint32_t kMaxDim = 1024;
inline constexpr std::size_t kMaxNameLength = 128;
// A don't-care bit ("#1x0") stands for both its values: at most this many in one value.
inline constexpr int kMaxDontCareBits = 8;

// A number as SVD writes one (blanks around it ignored): decimal digits, "0x" or "0X" and hex
// digits, or "#" and binary digits, an optional "+" before. Nothing for any other text and
// for a value beyond 64 bits.
std::optional<std::uint64_t> ReadNumber(std::string_view text);

// "true", "false", "1" or "0".
std::optional<bool> ReadBool(std::string_view text);

// An enumerated value: a number as ReadNumber reads one, or "#" and binary digits where "x"
// marks a bit that may be either, which stands for every value it matches (in increasing
// order, at most kMaxDontCareBits of them). Nothing for any other text.
std::optional<std::vector<std::uint64_t>> ReadEnumeratedValue(std::string_view text);

// "[msb:lsb]", as a field's bitRange: msb and lsb, or nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ReadBitRangeText(std::string_view text);

// The strings that stand for %s in the names of an array of `dim`: "0" to dim - 1 when
// `index` is empty; "A-D" and "3-6" as the letters or numbers in that range; "A,B,C" as a list
// (blanks after commas ignored). Nothing when `index` is none of these, gives another number of
// strings than `dim`, or has a string longer than kMaxNameLength.
std::optional<std::vector<std::string>> DimIndexes(std::uint32_t dim, std::string_view index);

// Whether DimIndexes gives strings for `dim` and `index`, found without making them.
bool DimIndexFits(std::uint32_t dim, std::string_view index);

// `name` with its %s (once or more, "[%s]" included) replaced by `index`; with `index`
// appended when it has none.
std::string DimName(std::string_view name, std::string_view index);

// The names of a dotted path ("P.R.F" gives "P", "R" and "F"), empty ones included.
std::vector<std::string_view> SplitPath(std::string_view path);

// A description on one line: every run of blanks (line breaks and indentation among them) made
// one space, none at either end. Vendors wrap long descriptions over lines of the file.
std::string DescriptionLine(std::string_view description);

}  // namespace bitlens::svd
