#pragma once
// JSON helpers shared by the record serialiser, the preference store and the
// data loaders. Nothing here throws.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// The double whose shortest text equals the float's shortest text, so that a
// Json holding it dumps "1.2" for 1.2f (not "1.2000000476837158"), and reading
// that text back as float gives the same float bit for bit. NaN and
// infinities pass through; the dumper writes them as null.
double JsonFloat(float f);

// Shortest text that reads back to the same float: "1.2", "-0.5", "1e-07".
std::string FloatText(float f);

// How deep arrays and objects may nest in text that ParseJson reads: far
// beyond any record or designer file (they nest fewer than ten levels).
inline constexpr int kMaxJsonDepth = 256;

// Parses `text`. Text nested deeper than kMaxJsonDepth is refused like a
// syntax error ("nested deeper than 256 levels"). On failure returns false, leaves `out` unchanged and, when
// `error` is given, sets it to the parser's message (with the byte offset).
bool ParseJson(std::string_view text, Json& out, std::string* error);

// Dumps `value` (at any depth: the walk keeps its own stack); indent < 0 gives the compact form ({"a":1}),
// otherwise one member per line indented by that many spaces. Unlike Json::dump, floats always get their
// shortest round-trip text (a float number keeps a ".0" or an exponent so it stays a float), NaN and
// infinities become null, and malformed UTF-8 inside strings is written as U+FFFD instead of throwing.
std::string DumpJson(const Json& value, int indent = -1);

// A short text of a value for log lines about bad input: scalars as JSON
// text (a string in quotes, escaped) cut after `maxBytes` with "...", arrays
// and objects by type and size only ("an array of 1 element").
std::string JsonExcerpt(const Json& value, std::size_t maxBytes = 60);

// Name of the JSON type for messages: "object", "array", "string", "integer",
// "number", "boolean", "null".
const char* JsonTypeName(const Json& value);

// Reads a JSON number as float; text written from JsonFloat comes back bit
// for bit. False when `value` is not a number or is beyond the float range
// (numbers below the smallest float read as 0).
bool JsonToFloat(const Json& value, float& out);

// Reads a JSON integer into [lo, hi]. False for non-integers (1.5, "1",
// true) and for values outside the range.
bool JsonToInt(const Json& value, std::int64_t lo, std::int64_t hi, std::int64_t& out);

}  // namespace engine
