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
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/JsonUtil.h"

namespace engine {

class JsonFields {
 public:
  // `where` starts each log line ("anim/player.json clip Walk track 2").
  JsonFields(const Json& object, std::string where);

  bool Has(std::string_view key) const;
  // The field, or null when it is missing (or `object` is not an object).
  const Json* Find(std::string_view key) const;

  bool Bool(std::string_view key, bool fallback) const;
  float Float(std::string_view key, float fallback, float lo, float hi) const;
  int Int(std::string_view key, int fallback, int lo, int hi) const;
  std::string String(std::string_view key, const std::string& fallback) const;

  // Logs "<where>: <what>" (for a check the reads above do not make).
  void Complain(const std::string& what) const;
  const std::string& where() const { return where_; }

 private:
  void Refuse(std::string_view key, const Json& found, const std::string& wanted,
              const std::string& used) const;

  const Json* object_;
  std::string where_;
};

}  // namespace engine
