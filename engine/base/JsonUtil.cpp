#include "engine/base/JsonUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/CharConv.h"
#include "engine/base/Strings.h"

namespace engine {

double JsonFloat(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[32];
  auto written = ToChars(buf, buf + sizeof buf, f);
  double d = 0;
  // from_chars, unlike strtod, does not depend on the C locale's decimal point.
  auto parsed = FromChars(buf, written.ptr, d);
  if (parsed.ec != std::errc()) return static_cast<double>(f);
  return d;
}

std::string FloatText(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  char buf[32];
  auto written = ToChars(buf, buf + sizeof buf, f);
  return std::string(buf, written.ptr);
}

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  try {
    // The library builds (and copies) nested values by recursion, so text
    // nested tens of thousands deep would overflow the stack: the callback
    // stops building at the limit, and such text counts as damaged.
    bool tooDeep = false;
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
      if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
          depth >= kMaxJsonDepth) {
        tooDeep = true;
        return false;  // the value is discarded, and nothing inside it is built
      }
      return !tooDeep;
    };
    Json parsed = Json::parse(text.begin(), text.end(), limit);
    if (tooDeep) {
      if (error != nullptr) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    out = std::move(parsed);
    return true;
  } catch (const Json::exception& e) {
    // The message quotes the token read last, which in outside text can be any length.
    if (error != nullptr) *error = Excerpt(e.what(), 200);
  } catch (const std::exception& e) {
    if (error != nullptr) *error = Excerpt(e.what(), 200);
  }
  return false;
}

namespace {

void AppendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no NaN or infinity
    return;
  }
  char buf[40];
  auto written = ToChars(buf, buf + sizeof buf, d);
  const std::string_view text(buf, static_cast<size_t>(written.ptr - buf));
  out += text;
  // Keep the number a float in the text, so it reads back as one.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, const std::string& s) {
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendNewline(std::string& out, int indent, int depth) {
  out += '\n';
  out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

// One value without its members: scalars whole, containers as their opening.
void DumpScalar(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float:
      AppendNumber(out, value.get<double>());
      return;
    default:
      // null, booleans, integers, binary: the library's text is already exact.
      out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

// A container being written: where its walk stands.
struct Open {
  const Json* value;
  Json::const_iterator next;
  bool first = true;
};

// Iterative, so that outside text nested a million levels deep costs memory
// in proportion, never the call stack.
void Dump(std::string& out, const Json& root, int indent) {
  std::vector<Open> stack;
  const auto enter = [&](const Json& value) {
    if (!value.is_structured()) {
      DumpScalar(out, value);
      return;
    }
    if (value.empty()) {
      out += value.is_object() ? "{}" : "[]";
      return;
    }
    out += value.is_object() ? '{' : '[';
    stack.push_back(Open{&value, value.cbegin()});
  };
  enter(root);
  while (!stack.empty()) {
    Open& top = stack.back();
    const bool isObject = top.value->is_object();
    const int depth = static_cast<int>(stack.size());
    if (top.next == top.value->cend()) {
      if (indent >= 0) AppendNewline(out, indent, depth - 1);
      out += isObject ? '}' : ']';
      stack.pop_back();
      continue;
    }
    const auto it = top.next++;
    if (!top.first) out += ',';
    top.first = false;
    if (indent >= 0) AppendNewline(out, indent, depth);
    if (isObject) {
      AppendString(out, it.key());
      out += indent >= 0 ? ": " : ":";
    }
    enter(*it);  // may grow the stack: `top` is not used after this
  }
}

}  // namespace

std::string DumpJson(const Json& value, int indent) {
  try {
    std::string out;
    Dump(out, value, indent);
    return out;
  } catch (...) {
    // Only allocation can fail here.
    return "null";
  }
}

std::string JsonExcerpt(const Json& value, std::size_t maxBytes) {
  if (value.is_structured()) {
    return std::string(value.is_object() ? "an object" : "an array") + " of " + std::to_string(value.size()) +
           (value.size() == 1 ? (value.is_object() ? " member" : " element")
                              : (value.is_object() ? " members" : " elements"));
  }
  std::string text = DumpJson(value);
  if (text.size() > maxBytes) {
    // Cut on a character boundary (the dump is valid UTF-8).
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

const char* JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "object";
    case Json::value_t::array:
      return "array";
    case Json::value_t::string:
      return "string";
    case Json::value_t::boolean:
      return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer";
    case Json::value_t::number_float:
      return "number";
    case Json::value_t::null:
      return "null";
    case Json::value_t::binary:
      return "binary";
    case Json::value_t::discarded:
      return "discarded";
  }
  return "unknown";
}

bool JsonToFloat(const Json& value, float& out) {
  double d = 0;
  if (value.is_number_float()) {
    d = value.get<double>();
  } else if (value.is_number_unsigned()) {
    d = static_cast<double>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    d = static_cast<double>(value.get<std::int64_t>());
  } else {
    return false;
  }
  if (!std::isfinite(d)) return false;
  // Through the double's shortest text rather than a cast: a cast rounds
  // twice (text -> double -> float) and misses a few floats by one step.
  char buf[40];
  auto written = ToChars(buf, buf + sizeof buf, d);
  float f = 0;
  auto parsed = FromChars(buf, written.ptr, f);
  if (parsed.ec == std::errc::result_out_of_range) {
    if (std::fabs(d) > 1) return false;  // beyond the float range
    f = static_cast<float>(d);           // below the smallest float: 0 or a denormal
  } else if (parsed.ec != std::errc()) {
    return false;
  }
  out = f;
  return true;
}

bool JsonToInt(const Json& value, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
    const auto v = static_cast<std::int64_t>(u);
    if (v < lo) return false;
    out = v;
    return true;
  }
  if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  }
  return false;
}

}  // namespace engine
