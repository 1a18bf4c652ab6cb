/*
 * Keeps a list of running shakes in each shaker and sums them once per LateUpdate into one offset
 * and roll for other code to read. Shake copies a preset into the list with three random noise
 * positions; Advance ages each entry, weighs smooth noise by the envelope and drops finished
 * entries. Named presets and the unknown names already logged are shared by all shakers. OnEnable
 * joins the RenderSystem's shaker list, which ShakeAll walks.
 */
#include "engine/render/CameraShaker.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

std::map<std::string, ShakePreset, std::less<>> BuiltInPresets() {
  // The built-in presets; fields left out keep ShakePreset's defaults.
  std::map<std::string, ShakePreset, std::less<>> p;
  p["Gunshot"] = {.magnitude = 0.06f, .roughness = 22, .fadeOut = 0.12f, .rotation = 0.3f};
  p["Bump"] = {.magnitude = 0.15f, .roughness = 9, .fadeOut = 0.30f, .rotation = 0.5f};
  p["Hurt"] = {.magnitude = 0.22f, .roughness = 16, .duration = 0.05f, .fadeOut = 0.35f, .rotation = 1.0f};
  p["Explosion"] = {.magnitude = 0.55f,
                    .roughness = 13,
                    .fadeIn = 0.02f,
                    .duration = 0.10f,
                    .fadeOut = 0.80f,
                    .rotation = 2.0f};
  p["Rumble"] = {.magnitude = 0.07f,
                 .roughness = 5,
                 .fadeIn = 0.30f,
                 .duration = 1.00f,
                 .fadeOut = 0.60f,
                 .rotation = 0.2f};
  return p;
}

// Built on the first call and returned by reference, so a registered preset is seen by every
// shaker.
std::map<std::string, ShakePreset, std::less<>>& Presets() {
  static std::map<std::string, ShakePreset, std::less<>> presets = BuiltInPresets();
  return presets;
}

std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

void ReportUnknown(std::string_view name) {
  if (Reported().emplace(name).second)
    Log::Info("camera shake preset " + std::string(name) + " is unknown; no shake");
}

// The arithmetic is unsigned, so overflow wraps and negative inputs are defined. The last shift
// folds the high half into the low 16 bits, the part Noise reads.
uint32_t Hash(int32_t i) {
  uint32_t x = uint32_t(i) * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x85EBCA77u;
  x ^= x >> 13;
  x *= 0xC2B2AE3Du;
  x ^= x >> 16;
  return x;
}

}  // namespace

// The fixed seed makes a new shaker draw the same noise positions in every run.
CameraShaker::CameraShaker() : random_(0x5EED) {}

// Seeds from the handle index, so copies with different indices wobble differently.
CameraShaker::CameraShaker(const CameraShaker& other)
    : ComponentT<CameraShaker>(other),
      useUnscaledTime(other.useUnscaledTime),
      strengthMultiplier(other.strengthMultiplier),
      random_(0x5EED + handle().index) {}

CameraShaker::~CameraShaker() {
  // The flag prevents a second removal after OnDisable.
  if (registered_) {
    if (RenderSystem* s = RenderSystem::Find()) s->RemoveShaker(this);
  }
}

void CameraShaker::OnEnable() {
  RenderSystem::Current().AddShaker(this);
  registered_ = true;
}

void CameraShaker::OnDisable() {
  if (registered_) {
    if (RenderSystem* s = RenderSystem::Find()) s->RemoveShaker(this);
  }
  registered_ = false;
}

void CameraShaker::RegisterPreset(std::string name, const ShakePreset& preset) {
  Presets()[std::move(name)] = preset;
}

void CameraShaker::ResetPresets() {
  Presets() = BuiltInPresets();
  Reported().clear();
}

// The pointer leads into the shared map: it survives registering other names, but not
// ResetPresets.
const ShakePreset* CameraShaker::FindPreset(std::string_view name) {
  auto& p = Presets();
  auto it = p.find(name);
  return it == p.end() ? nullptr : &it->second;
}

void CameraShaker::Shake(const ShakePreset& preset, float strength) {
  const float s = strength * preset.strength;
  // Written as a negated test so that NaN is rejected too.
  if (!(s > 0)) return;
  // The preset is copied, so replacing it later leaves running shakes alone. Without separate
  // seeds, x and y would read the same noise and the camera would move along a diagonal.
  Active a{
      preset, s, 0, random_.Range(0.0f, 1000.0f), random_.Range(0.0f, 1000.0f), random_.Range(0.0f, 1000.0f)};
  shakes_.push_back(a);
}

bool CameraShaker::Shake(std::string_view presetName, float strength) {
  const ShakePreset* p = FindPreset(presetName);
  if (!p) {
    ReportUnknown(presetName);
    return false;
  }
  Shake(*p, strength);
  return true;
}

void CameraShaker::ShakeAll(const ShakePreset& preset, float strength) {
  RenderSystem* s = RenderSystem::Find();
  if (!s) return;
  for (CameraShaker* c : s->shakers())
    if (c->isActiveAndEnabled()) c->Shake(preset, strength);
}

// True means the name is known, even if no shaker played it.
bool CameraShaker::ShakeAll(std::string_view presetName, float strength) {
  const ShakePreset* p = FindPreset(presetName);
  if (!p) {
    ReportUnknown(presetName);
    return false;
  }
  ShakeAll(*p, strength);
  return true;
}

// Explosion at age 0.52: less fadeIn 0.02 and duration 0.10 leaves 0.40 of the 0.80 fade, so k is
// 0.5 and the result 0.25. Zero or negative times skip their phase, so nothing divides by zero.
float CameraShaker::Envelope(const ShakePreset& p, float age) {
  if (age < 0) return 0;
  if (age < p.fadeIn) return age / p.fadeIn;
  age -= std::max(p.fadeIn, 0.0f);
  if (age <= p.duration) return 1;
  age -= std::max(p.duration, 0.0f);
  if (p.fadeOut <= 0 || age >= p.fadeOut) return 0;
  const float k = 1 - age / p.fadeOut;
  return k * k;  // eases out
}

// Smooth value noise in [-1, 1] with one random value per whole t.
float CameraShaker::Noise(float t) {
  const float f = std::floor(t);
  const int32_t i = int32_t(f);
  const float u = t - f;
  // This weight is flat at both ends, so the curve has no kink at whole t.
  const float s = u * u * (3 - 2 * u);
  const float a = float(Hash(i) & 0xFFFF) / 32767.5f - 1;
  const float b = float(Hash(i + 1) & 0xFFFF) / 32767.5f - 1;
  return a + (b - a) * s;
}

// Clearing the sums first brings the camera back to rest once the list is empty.
void CameraShaker::Advance(float dt) {
  offset_ = {};
  roll_ = 0;
  size_t keep = 0;
  for (size_t i = 0; i < shakes_.size(); ++i) {
    Active& a = shakes_[i];
    a.age += std::max(dt, 0.0f);
    const ShakePreset& p = a.preset;
    const float life = std::max(p.fadeIn, 0.0f) + std::max(p.duration, 0.0f) + std::max(p.fadeOut, 0.0f);
    // Tested after ageing, so a frame longer than the whole shake drops it unseen.
    if (a.age >= life) continue;
    const float k = Envelope(p, a.age) * a.strength * strengthMultiplier;
    const float t = a.age * p.roughness;
    offset_ += Vec2{Noise(t + a.seedX), Noise(t + a.seedY)} * (p.magnitude * k);
    roll_ += Noise(t + a.seedR) * p.rotation * k;
    // Survivors move down in order; keep never passes i, so no unread entry is overwritten.
    shakes_[keep++] = a;
  }
  shakes_.resize(keep);
}

void CameraShaker::LateUpdate() {
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const MessageTable<CameraShaker>& CameraShaker::Messages() {
  static const MessageTable<CameraShaker> table{
      {"Shake", [](CameraShaker& x, const MessageArg& a) { x.Shake(a.stringValue); }}};
  return table;
}

}  // namespace engine
