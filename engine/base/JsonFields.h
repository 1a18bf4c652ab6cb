#pragma once
// Checked reads of one field of a designer-data object (an animation, a
// state machine, a weapon family's template). Each read gives the field's
// value when it has the right type (and, for numbers, is finite and inside
// [lo, hi]); when the field is missing it gives the fallback quietly; when it
// is there but unusable it gives the fallback and logs one line naming the
// place, the field, a short excerpt of what was found and what is used
// instead:
//
//   animator controller player layer 0 state 3: "speed" is 1e+30, not a
//   number in -100..100; using 1
//
// `object` may be any JSON value: a value that is not an object has no
// fields. Nothing here throws.
//
// Read() takes a whole designer record through these reads, the fields its
// Visit lists (see JsonRecord.h). Every number comes with its range, the
// values the game can run with:
//
//   v("rpm", rpm, 1.f, 6000.f);
//   v("capacity", capacity, 1, 1000);
//
// A nested record reads the same way, an array of them element by element
// (an element that is not an object is left out with a line).
//
// A loader either plays on with the default of a bad field (UseDefault, the
// default) or leaves out the whole entry (SkipEntry: the line ends "left
// out", only the first bad field of an entry is named, and failed() tells).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "engine/base/JsonUtil.h"

namespace engine {

class JsonFields {
 public:
  enum class OnBad { UseDefault, SkipEntry };

  // `where` starts each log line ("anim/player.json clip Walk track 2").
  JsonFields(const Json& object, std::string where, OnBad onBad = OnBad::UseDefault);
  JsonFields(const JsonFields&) = delete;
  JsonFields& operator=(const JsonFields&) = delete;

  // Reads every field `record` visits that the object holds; a missing field
  // keeps the record's value. With SkipEntry check failed() afterwards.
  template <class R>
  void Read(R& record) const;
  // Some field was there but unusable (since construction).
  bool failed() const { return *refused_ > 0; }

  bool Has(std::string_view key) const;
  // The field, or null when it is missing (or `object` is not an object).
  const Json* Find(std::string_view key) const;

  bool Bool(std::string_view key, bool fallback) const;
  float Float(std::string_view key, float fallback, float lo, float hi) const;
  int Int(std::string_view key, int fallback, int lo, int hi) const;
  std::string String(std::string_view key, const std::string& fallback) const;
  // The field's text, "" when it is missing or not a text, without a line (for
  // the name an entry is known by, which its loader checks itself).
  std::string QuietText(std::string_view key) const;

  // Logs "<where>: <what>" (for a check the reads above do not make); with
  // SkipEntry it also fails the entry.
  void Complain(const std::string& what) const;
  const std::string& where() const { return where_; }

 private:
  template <class R>
  struct Reader;

  // A nested object's fields, sharing this one's verdict.
  JsonFields(const Json& object, std::string where, const JsonFields& parent);
  void Refuse(std::string_view key, const Json& found, const std::string& wanted,
              const std::string& used) const;

  const Json* object_;
  std::string where_;
  OnBad onBad_;
  int ownRefused_ = 0;
  int* refused_;
};

// The visitor behind Read(): each visited field through the checked reads.
template <class R>
struct JsonFields::Reader {
  const JsonFields& f;

  void operator()(std::string_view key, bool& v) { v = f.Bool(key, v); }
  void operator()(std::string_view key, std::string& v) { v = f.String(key, v); }
  void operator()(std::string_view key, float& v, float lo, float hi) { v = f.Float(key, v, lo, hi); }
  void operator()(std::string_view key, int& v, int lo, int hi) { v = f.Int(key, v, lo, hi); }

  template <class E>
  requires json_detail::RegisteredEnum<E>
  void operator()(std::string_view key, E& v) {
    const auto range = DlJsonEnumRange(static_cast<E*>(nullptr));
    v = static_cast<E>(
        f.Int(key, static_cast<int>(v), static_cast<int>(range.first), static_cast<int>(range.second)));
  }

  template <class T>
  requires json_detail::Record<T>
  void operator()(std::string_view key, T& nested) {
    const Json* j = f.Find(key);
    if (j == nullptr) return;
    if (!j->is_object()) {
      f.Refuse(key, *j, "an object", "its defaults");
      return;
    }
    JsonFields(*j, f.where_ + " " + std::string(key), f).Read(nested);
  }

  void operator()(std::string_view key, std::vector<std::string>& list) {
    const Json* j = f.Find(key);
    if (j == nullptr) return;
    if (!j->is_array()) {
      f.Refuse(key, *j, "a list", "the default");
      return;
    }
    std::vector<std::string> out;
    for (const Json& e : *j) {
      if (e.is_string()) {
        out.push_back(e.get<std::string>());
      } else {
        f.Refuse(key, e, "a text in the list", "the others");
      }
    }
    list = std::move(out);
  }

  template <class T>
  requires json_detail::Record<T>
  void operator()(std::string_view key, std::vector<T>& list) {
    const Json* j = f.Find(key);
    if (j == nullptr) return;
    if (!j->is_array()) {
      f.Refuse(key, *j, "a list", "the default");
      return;
    }
    std::vector<T> out;
    for (std::size_t i = 0; i < j->size(); ++i) {
      if (!(*j)[i].is_object()) {
        f.Refuse(key, (*j)[i], "an object in the list", "the others");
        continue;
      }
      T value{};
      JsonFields((*j)[i], f.where_ + " " + std::string(key) + " " + std::to_string(i), f).Read(value);
      out.push_back(std::move(value));
    }
    list = std::move(out);
  }

  // Every number of designer data states the values the game can run with.
  template <class T>
  requires std::is_arithmetic_v<T>
  void operator()(std::string_view, T&) {
    static_assert(!std::is_arithmetic_v<T>, "a designer number is visited with its range: v(key, x, lo, hi)");
  }
};

template <class R>
void JsonFields::Read(R& record) const {
  Reader<R> reader{*this};
  record.Visit(reader);
}

}  // namespace engine
