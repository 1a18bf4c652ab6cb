/*
 * Turns a double into display text chosen by a short pattern. FormatNumber deals with NaN and
 * infinities first, since the digit helpers expect finite input, then picks a branch from the
 * pattern's first character. The rounding branches work on the magnitude as a decimal string, and
 * Signed puts the minus back last, when it is known whether anything but zeros is left. A pattern
 * that fits no branch falls through to the plain text of the value.
 */
#include "engine/base/NumberFormat.h"

#include <charconv>
#include <cmath>

#include "engine/base/CharConv.h"

namespace engine {
namespace {

constexpr int kMaxDecimals = 15;

// Digits of |v| with exactly `decimals` decimals, rounded half away from
// zero: "1234.50". Works on the exact binary value, so ties are real ties.
std::string RoundedDigits(double magnitude, int decimals) {
  // 1100 decimals hold every double exactly; integer part up to 309 digits.
  char buf[1500];
  auto res = ToCharsFixed(buf, buf + sizeof buf, magnitude, 1100);
  std::string exact(buf, res.ptr);
  const size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(decimals));
  // The expansion is exact, so the first dropped digit alone decides: '5' or more means at least
  // half.
  const bool roundUp = exact[point + 1 + static_cast<size_t>(decimals)] >= '5';
  if (roundUp) {
    size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      // The carry ran out of the leading digit: 9.99 with one decimal has digits "99", becomes
      // "00", then "100", which is split below into "10.0".
      if (i == 0) digits = "1" + digits;  // (not insert: g++ 12 -O3 warns falsely on it)
    }
  }
  const size_t intLen = digits.size() - static_cast<size_t>(decimals);
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  return out;
}

std::string GroupThousands(const std::string& number) {
  const size_t point = number.find('.');
  const std::string intPart = number.substr(0, point);
  std::string out;
  for (size_t i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
    out += intPart[i];
  }
  if (point != std::string::npos) out += number.substr(point);
  return out;
}

bool IsZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

// The number after a one-letter prefix ("n2" -> 2), or -1.
int Decimals(std::string_view fmt) {
  if (fmt.size() < 2) return -1;
  int decimals = 0;
  auto res = std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), decimals);
  if (res.ec != std::errc() || res.ptr != fmt.data() + fmt.size()) return -1;
  if (decimals < 0 || decimals > kMaxDecimals) return -1;
  return decimals;
}

std::string Signed(double v, std::string digits) {
  // signbit is also true for -0.0, and -0.4 rounded to no decimals leaves "0"; the IsZero test
  // keeps both without a minus.
  if (std::signbit(v) && !IsZero(digits)) return "-" + digits;
  return digits;
}

}  // namespace

std::string FormatNumber(double v, std::string_view fmt) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  const char letter = fmt.empty() ? '\0' : fmt[0];
  if (letter == 'n' || letter == 'N') {
    const int decimals = Decimals(fmt);
    if (decimals >= 0) return Signed(v, GroupThousands(RoundedDigits(std::fabs(v), decimals)));
  } else if (letter == 'p' || letter == 'P') {
    const int decimals = Decimals(fmt);
    if (decimals >= 0) return Signed(v, GroupThousands(RoundedDigits(std::fabs(v * 100), decimals))) + "%";
  } else if (!fmt.empty() && fmt.find_first_not_of('0') == std::string_view::npos) {
    // The padding counts digits only, as the sign is added afterwards: -5 with "000" gives "-005".
    std::string digits = RoundedDigits(std::fabs(v), 0);
    if (digits.size() < fmt.size()) digits = std::string(fmt.size() - digits.size(), '0') + digits;
    return Signed(v, digits);
  }
  char buf[64];
  auto res = ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace engine
