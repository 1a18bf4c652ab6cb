/*
 * Converts floats and doubles to text and back, with the result types and error codes of
 * std::to_chars and std::from_chars. The functions in portable print with snprintf into a local
 * buffer, which Copy moves to the caller's range, and parse with strtof or strtod. An Emscripten
 * build forwards the public functions to them; other builds call the standard library. Output has
 * no terminating null, so the returned pointer marks its end.
 */
#include "engine/base/CharConv.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

// A negative length is how snprintf reports failure, so it is refused together with a range that
// is too small. Nothing is written then.
std::to_chars_result Copy(char* first, char* last, const char* text, int length) {
  if (length < 0 || last - first < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size_t(length));
  return {first + length, std::errc()};
}

// Reading back in the value's own type matters: 0.1f matches after one digit as a float, but
// compared as a double it would need many more.
template <class F>
F Read(const char* text, char** end) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <class F>
std::to_chars_result Shortest(char* first, char* last, F value) {
  // The fewest significant digits that read back to the same value...
  char sci[64];
  int digits = 1;
  // 9 significant digits identify any finite float and 17 any finite double, so the last count
  // needs no test.
  const int most = std::is_same_v<F, float> ? 9 : 17;
  for (; digits < most; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
    if (Read<F>(sci, nullptr) == value) break;
  }
  const int sciLength = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
  // ...written plainly or with an exponent, whichever is shorter (plainly on a tie), as std::to_chars does.
  const char* e = std::strchr(sci, 'e');
  const int exponent = e != nullptr ? std::atoi(e + 1) : 0;
  char plain[400];
  // The decimals that keep the same significant digits: 1234.5 has 5 digits and exponent 3, so 5 -
  // 1 - 3 = 1 decimal, and its 6 characters beat 1.2345e+03. For 100000, 1e+05 is shorter and
  // wins.
  const int plainLength =
      std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), double(value));
  if (plainLength > 0 && plainLength <= sciLength) return Copy(first, last, plain, plainLength);
  return Copy(first, last, sci, sciLength);
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
  // strtod would skip leading space and accept a plus sign, so both are turned away first.
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' &&
      (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    value = 0;  // from_chars reads the "0" and stops at the 'x'
    return {first + digits + 1, std::errc()};
  }
  char* end = nullptr;
  errno = 0;
  const F parsed = Read<F>(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  // The caller's value keeps its old content, while the pointer still moves past the number.
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = parsed;
  return {first + used, std::errc()};
}

}  // namespace

namespace portable {

std::to_chars_result ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value);
}
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals) {
  // Up to 1100 decimals, as std::to_chars writes them.
  char buf[1500];
  // The largest double has 309 digits before the point; with a sign, the point and 1100 decimals
  // that makes 1411 characters, which fit.
  return Copy(first, last, buf, std::snprintf(buf, sizeof buf, "%.*f", decimals, value));
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}
// Parsing straight to float makes 1e39 out of range, though a double could hold it.
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

}  // namespace portable

#ifdef __EMSCRIPTEN__

std::to_chars_result ToChars(char* first, char* last, double value) {
  return portable::ToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return portable::ToChars(first, last, value);
}
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals) {
  return portable::ToCharsFixed(first, last, value, decimals);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return portable::FromChars(first, last, value);
}

#else

std::to_chars_result ToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

#endif

}  // namespace engine
