#pragma once
// Small text helpers. All case handling is ASCII only: bytes of UTF-8
// sequences pass through unchanged.

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Shortest text that reads back to the same value ("0.1", "1e-07", "3").
// NaN and infinities give "nan", "inf", "-inf".
std::string ShortestText(float value);
std::string ShortestText(double value);

namespace strings_detail {

template <class T>
void AppendOne(std::string& out, const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<D, char>) {
    out += value;
  } else if constexpr (std::is_floating_point_v<D>) {
    if constexpr (std::is_same_v<D, float>) {
      out += ShortestText(value);
    } else {
      out += ShortestText(static_cast<double>(value));
    }
  } else if constexpr (std::is_integral_v<D>) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_enum_v<D>) {
    AppendOne(out, static_cast<std::underlying_type_t<D>>(value));
  } else {
    std::ostringstream stream;
    stream << value;
    out += stream.str();
  }
}

}  // namespace strings_detail

// Concatenates streamable values into one string: Str("day ", 3, " x=", 0.1f)
// gives "day 3 x=0.1". Floats use the shortest round-trip text, bools read
// "true"/"false", enums their number.
template <class... Args>
std::string Str(const Args&... args) {
  std::string out;
  (strings_detail::AppendOne(out, args), ...);
  return out;
}

// Removes ASCII white space (space, \t, \n, \r, \f, \v) at both ends.
std::string Trim(std::string_view s);

// Splits at every `sep`; empty fields are kept, so "a,,b" gives {"a","","b"}
// and "" gives {""}.
std::vector<std::string> Split(std::string_view s, char sep);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

// Replaces every occurrence of `from`, left to right without rescanning the
// replacement. An empty `from` leaves `s` unchanged.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view s);
// Copy of `s` with each malformed byte replaced by U+FFFD.
std::string RepairUtf8(std::string_view s);

// Outside text (a player's name) for the screen: each control character
// (U+0000 to U+001F and U+007F) becomes the visible placeholder U+FFFD, a
// glyph every font of the game has, so it cannot break a row or a line.
std::string VisibleControls(std::string_view s);

// Outside text for a log line: at most `maxBytes` of it (cut on a character
// boundary, "..." added), malformed UTF-8 repaired, control characters and
// backslashes escaped as \n, \t, \r, \\ and \xNN.
std::string Excerpt(std::string_view s, size_t maxBytes = 60);

}  // namespace engine
