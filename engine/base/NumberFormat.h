#pragma once
// Number texts for the screens.

#include <string>
#include <string_view>

namespace engine {

// Formats `v` by the pattern the game uses:
//   "n0", "n1", ... "nK": K decimals, thousands separated by ","
//                         (1234567 -> "1,234,567", 1234.5 -> "1,234.5" for n1)
//   "P0", ... "PK":       percentage with K decimals (0.25 -> "25%")
//   "00", "000", ...:     whole number with at least that many digits,
//                         zero-padded (5 -> "05", 123 -> "123")
// Letters may be in either case. Rounding is half away from zero on the
// exact value of `v` (2.5 -> "3", -1.5 -> "-2"); a result that rounds to
// zero has no minus sign. NaN gives "NaN", infinities "Infinity" and
// "-Infinity". Any other pattern gives the shortest round-trip text of `v`.
std::string FormatNumber(double v, std::string_view fmt);

}  // namespace engine
