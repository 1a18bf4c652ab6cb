#pragma once
// Serialisation of plain records to JSON by visiting their fields in
// declaration order.
//
// A record lists its fields once, for reading and writing alike:
//
//   struct StageItem {
//     std::string name;
//     Vec2 pos;
//     std::string usedItemName;
//     template <class V> void Visit(V& v) {
//       v("name", name);
//       v("pos", pos);
//       v("usedItemName", usedItemName);
//     }
//   };
//
// Visit must do nothing but hand each field to the visitor, each key once:
// ToJson calls a non-const Visit on a const record through a cast (the writer
// only reads the fields). A record may define a const Visit instead, but then
// it can only be written.
//
// Field types: bool, int (32-bit), float, std::string, std::vector of any of
// these, nested records (anything with Visit, e.g. Vec2 as {"x":..,"y":..})
// and enums registered with DL_JSON_ENUM (stored as their integer). A number
// may be visited with its range, v("rpm", rpm, 1.f, 6000.f), as designer data
// does (engine/base/JsonFields.h); reading refuses a value outside it.
//
// Writing: every field is written, in Visit order; floats through JsonFloat.
// Reading: a missing key keeps the field's current value, an extra key is
// ignored, a JSON null for a string reads as "", any other type mismatch or
// out-of-range number is an error naming the field ("balance: expected
// integer, got string"; "stageItems[1].pos.x: ..."). On error the target
// record is left unchanged. Nothing here throws.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/JsonUtil.h"

// Registers an enum for records, stored as its integer; values outside
// [First, Last] are refused when reading. Put it at namespace scope in the
// enum's namespace (for an enum nested in a class: the class's namespace).
//   enum class ItemType { Weapon = 0, ..., Gold = 6 };
//   DL_JSON_ENUM(ItemType, ItemType::Weapon, ItemType::Gold)
#define DL_JSON_ENUM(Enum, First, Last)                                               \
  [[maybe_unused]] constexpr std::pair<long long, long long> DlJsonEnumRange(Enum*) { \
    return {static_cast<long long>(First), static_cast<long long>(Last)};             \
  }

namespace engine {
namespace json_detail {

struct ProbeVisitor {
  template <class T, class... Range>
  void operator()(std::string_view, T&, Range...) {}
};

template <class R>
concept Record = std::is_class_v<R> && requires(R& r, ProbeVisitor& v) {
  r.Visit(v);
};

template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires {
  DlJsonEnumRange(static_cast<E*>(nullptr));
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kUnsupported = false;

// Where a value sits in the document; turned into text only for errors.
struct PathNode {
  const PathNode* parent = nullptr;
  std::string_view key;  // empty for an array element
  std::size_t index = 0;
};

std::string PathText(const PathNode* node);
bool Fail(const PathNode* node, std::string_view what, std::string* error);
bool FailType(const PathNode* node, std::string_view expected, const Json& got, std::string* error);

template <class R, class V>
void VisitRecord(const R& record, V& visitor) {
  if constexpr (requires { record.Visit(visitor); }) {
    record.Visit(visitor);
  } else {
    const_cast<R&>(record).Visit(visitor);
  }
}

template <class T>
Json WriteValue(const T& value);

struct Writer {
  Json* out;
  template <class T, class... Range>
  void operator()(std::string_view key, const T& field, Range...) {
    (*out)[std::string(key)] = WriteValue(field);
  }
};

template <class T>
Json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(JsonFloat(value));
  } else if constexpr (RegisteredEnum<T>) {
    return Json(static_cast<long long>(value));
  } else if constexpr (kIsVector<T>) {
    Json array = Json::array();
    for (const auto& element : value) {
      array.push_back(WriteValue(static_cast<const typename T::value_type&>(element)));
    }
    return array;
  } else if constexpr (Record<T>) {
    Json object = Json::object();
    Writer writer{&object};
    VisitRecord(value, writer);
    return object;
  } else {
    static_assert(kUnsupported<T>, "field type not supported by JsonRecord");
  }
}

template <class T>
bool ReadValue(const Json& in, T& out, const PathNode* path, std::string* error);

struct Reader {
  const Json* in;
  const PathNode* path;
  std::string* error;
  bool ok = true;

  template <class T>
  void operator()(std::string_view key, T& field) {
    if (!ok) return;
    auto it = in->find(key);
    if (it == in->end()) return;
    PathNode node{path, key, 0};
    ok = ReadValue(*it, field, &node, error);
  }

  // A number with the range a designer file allows (see JsonFields::Read).
  template <class T>
  requires std::is_arithmetic_v<T>
  void operator()(std::string_view key, T& field, T lo, T hi) {
    const auto it = in->find(key);
    if (!ok || it == in->end()) return;
    T value = field;
    (*this)(key, value);
    if (!ok) return;
    if (!(value >= lo && value <= hi)) {
      PathNode node{path, key, 0};
      ok = Fail(&node, "number " + DumpJson(*it) + " is not in the range it allows", error);
      return;
    }
    field = value;
  }
};

template <class T>
bool ReadValue(const Json& in, T& out, const PathNode* path, std::string* error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) return FailType(path, "boolean", in, error);
    out = in.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, int>) {
    std::int64_t v = 0;
    if (!in.is_number_integer()) return FailType(path, "integer", in, error);
    if (!JsonToInt(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
      return Fail(path, "integer " + DumpJson(in) + " is out of range", error);
    }
    out = static_cast<int>(v);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    if (!in.is_number()) return FailType(path, "number", in, error);
    float v = 0;
    if (!JsonToFloat(in, v)) {
      return Fail(path, "number " + DumpJson(in) + " is outside the float range", error);
    }
    out = v;
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (in.is_null()) {
      out.clear();
      return true;
    }
    if (!in.is_string()) return FailType(path, "string", in, error);
    out = in.get<std::string>();
    return true;
  } else if constexpr (RegisteredEnum<T>) {
    if (!in.is_number_integer()) return FailType(path, "integer", in, error);
    const auto range = DlJsonEnumRange(static_cast<T*>(nullptr));
    std::int64_t v = 0;
    if (!JsonToInt(in, range.first, range.second, v)) {
      return Fail(path,
                  "value " + DumpJson(in) + " is not in " + std::to_string(range.first) + ".." +
                      std::to_string(range.second),
                  error);
    }
    out = static_cast<T>(v);
    return true;
  } else if constexpr (kIsVector<T>) {
    if (!in.is_array()) return FailType(path, "array", in, error);
    T result;
    result.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      typename T::value_type element{};
      PathNode node{path, {}, i};
      if (!ReadValue(in[i], element, &node, error)) return false;
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
  } else if constexpr (Record<T>) {
    if (!in.is_object()) return FailType(path, "object", in, error);
    Reader reader{&in, path, error};
    out.Visit(reader);
    return reader.ok;
  } else {
    static_assert(kUnsupported<T>, "field type not supported by JsonRecord");
  }
}

}  // namespace json_detail

// The record as a JSON object, keys in Visit order.
template <json_detail::Record R>
Json ToJson(const R& record) {
  return json_detail::WriteValue(record);
}

// Reads `in` into `out` (see the rules at the top). Returns false and leaves
// `out` unchanged on error; `error` (optional) then names the key and why.
template <json_detail::Record R>
bool FromJson(const Json& in, R& out, std::string* error) {
  if constexpr (std::is_copy_constructible_v<R> && std::is_move_assignable_v<R>) {
    R copy = out;
    if (!json_detail::ReadValue(in, copy, nullptr, error)) return false;
    out = std::move(copy);
    return true;
  } else {
    // Hazard: a record that cannot be copied may be left half read on error.
    return json_detail::ReadValue(in, out, nullptr, error);
  }
}

// Compact text: {"a":1,"b":"x"} with no spaces.
template <json_detail::Record R>
std::string ToJsonText(const R& record) {
  return DumpJson(ToJson(record));
}

// Parses `text` and reads it into `out`; a parse error is reported like a
// type error ("parse error: ...").
template <json_detail::Record R>
bool FromJsonText(std::string_view text, R& out, std::string* error) {
  Json parsed;
  std::string parseError;
  if (!ParseJson(text, parsed, &parseError)) {
    if (error != nullptr) *error = "parse error: " + parseError;
    return false;
  }
  return FromJson(parsed, out, error);
}

}  // namespace engine
