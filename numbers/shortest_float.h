#pragma once

#include <cstdint>

// The shortest decimal text of a single, found with integers alone: the candidates are the
// decimals of the right length on either side of the value, scaled by a power of ten kept to
// 64 bits, and the rounding interval decides between them (R. Giulietti's Schubfach method).
// std::to_chars writes the same texts but takes about twice as long, and the readings write
// four of them a line.
namespace bitlens {

// The text std::to_chars writes for the finite single with these bits, without a format: the
// fewest significant digits that read back to the same single and, of those, the nearest to
// it; plain or scientific ("1e-45", "3.4028235e+38"), whichever is shorter and plain on a tie,
// a plain whole number with all its exact digits. "-0" for negative zero. Writes at most 16
// characters from `at`, perhaps more than the text's own; gives the end of the text.
char* PutShortestFloat(char* at, std::uint32_t bits);

}  // namespace bitlens
