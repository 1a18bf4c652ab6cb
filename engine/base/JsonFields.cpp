/*
 * Reads typed fields out of a JSON object and hands back the caller's fallback when a key is
 * missing or its value is unfit. A missing key is silent; an unfit value goes to Refuse, which
 * counts it and may log it, except in QuietText. The object is held by pointer, so it must outlive
 * the reader.
 */
#include "engine/base/JsonFields.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// Anything but an object leaves object_ null, so every lookup then finds nothing and no complaint
// is logged.
JsonFields::JsonFields(const Json& object, std::string where, OnBad onBad)
    : object_(object.is_object() ? &object : nullptr),
      where_(std::move(where)),
      onBad_(onBad),
      refused_(&ownRefused_) {}

// A nested reader counts into its parent's counter, so a bad field inside it counts against the
// whole entry. The reader that owns the counter must outlive this one.
JsonFields::JsonFields(const Json& object, std::string where, const JsonFields& parent)
    : object_(object.is_object() ? &object : nullptr),
      where_(std::move(where)),
      onBad_(parent.onBad_),
      refused_(parent.refused_) {}

const Json* JsonFields::Find(std::string_view key) const {
  if (object_ == nullptr) return nullptr;
  const auto it = object_->find(key);
  // A key holding null is still found, so Bool and String refuse it instead of treating it as
  // missing.
  return it == object_->end() ? nullptr : &*it;
}

bool JsonFields::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

bool JsonFields::Bool(std::string_view key, bool fallback) const {
  const Json* v = Find(key);
  if (v == nullptr) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  Refuse(key, *v, "true or false", fallback ? "true" : "false");
  return fallback;
}

float JsonFields::Float(std::string_view key, float fallback, float lo, float hi) const {
  const Json* v = Find(key);
  if (v == nullptr) return fallback;
  float f = 0;
  // Numbers are not clamped: 12 in 0..10 gives the fallback, which is itself not checked against
  // the range.
  if (JsonToFloat(*v, f) && std::isfinite(f) && f >= lo && f <= hi) return f;
  Refuse(key, *v, "a number in " + FloatText(lo) + ".." + FloatText(hi), FloatText(fallback));
  return fallback;
}

int JsonFields::Int(std::string_view key, int fallback, int lo, int hi) const {
  const Json* v = Find(key);
  if (v == nullptr) return fallback;
  std::int64_t n = 0;
  if (JsonToInt(*v, lo, hi, n)) return static_cast<int>(n);
  Refuse(key, *v, "a whole number in " + std::to_string(lo) + ".." + std::to_string(hi),
         std::to_string(fallback));
  return fallback;
}

std::string JsonFields::String(std::string_view key, const std::string& fallback) const {
  const Json* v = Find(key);
  if (v == nullptr) return fallback;
  if (v->is_string()) return v->get<std::string>();
  Refuse(key, *v, "a text", JsonExcerpt(Json(fallback)));
  return fallback;
}

std::string JsonFields::QuietText(std::string_view key) const {
  const Json* v = Find(key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

void JsonFields::Complain(const std::string& what) const {
  if (onBad_ == OnBad::SkipEntry) {
    if ((*refused_)++ == 0) Log::Info(where_ + ": " + what + "; the entry is left out");
    return;
  }
  ++*refused_;
  Log::Info(where_ + ": " + what);
}

void JsonFields::Refuse(std::string_view key, const Json& found, const std::string& wanted,
                        const std::string& used) const {
  const std::string what =
      JsonExcerpt(Json(std::string(key))) + " is " + JsonExcerpt(found) + ", not " + wanted;
  if (onBad_ == OnBad::SkipEntry) {
    // The count before the increment is tested, so later refusals, also those of nested readers,
    // are counted but not logged.
    if ((*refused_)++ == 0) Log::Info(where_ + ": " + what + "; the entry is left out");
    return;
  }
  ++*refused_;
  Log::Info(where_ + ": " + what + "; using " + used);
}

}  // namespace engine
