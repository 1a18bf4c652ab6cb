#pragma once
// Locale-independent text of floating-point numbers: std::to_chars and
// std::from_chars for float and double. Where the standard library lacks
// their floating-point forms (the browser build's), a stand-in on the C
// library gives the same round trip: the shortest text that reads back to the
// same value, and a parse that takes no leading space, '+' or hex, as
// std::from_chars does. Integers go straight to std::to_chars/from_chars.
#include <charconv>

namespace engine {

/// The shortest text that reads back as `value`.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
/// `value` with exactly `decimals` digits after the point (std::chars_format::fixed).
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

/// The stand-in on the C library that the browser build uses, built everywhere
/// so that the desktop's tests hold it to the standard library's results.
namespace portable {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace engine
