#include "engine/render/CameraShaker.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

std::map<std::string, ShakePreset, std::less<>>& Presets() {
  static std::map<std::string, ShakePreset, std::less<>> presets = [] {
    std::map<std::string, ShakePreset, std::less<>> p;
    p["Gunshot"] = {0.06f, 22, 0, 0, 0.12f, 0.3f, 1};
    p["Bump"] = {0.15f, 9, 0, 0, 0.30f, 0.5f, 1};
    p["Hurt"] = {0.22f, 16, 0, 0.05f, 0.35f, 1.0f, 1};
    p["Explosion"] = {0.55f, 13, 0.02f, 0.10f, 0.80f, 2.0f, 1};
    p["Rumble"] = {0.07f, 5, 0.30f, 1.00f, 0.60f, 0.2f, 1};
    return p;
  }();
  return presets;
}

void ReportUnknown(std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  if (reported.emplace(name).second)
    Log::Info("camera shake preset " + std::string(name) + " is unknown; no shake");
}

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

CameraShaker::CameraShaker() : random_(0x5EED) {}

CameraShaker::CameraShaker(const CameraShaker& other)
    : ComponentT<CameraShaker>(other),
      useUnscaledTime(other.useUnscaledTime),
      strengthMultiplier(other.strengthMultiplier),
      random_(0x5EED + handle().index) {}

CameraShaker::~CameraShaker() {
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

const ShakePreset* CameraShaker::FindPreset(std::string_view name) {
  auto& p = Presets();
  auto it = p.find(name);
  return it == p.end() ? nullptr : &it->second;
}

void CameraShaker::Shake(const ShakePreset& preset, float strength) {
  const float s = strength * preset.strength;
  if (!(s > 0)) return;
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

bool CameraShaker::ShakeAll(std::string_view presetName, float strength) {
  const ShakePreset* p = FindPreset(presetName);
  if (!p) {
    ReportUnknown(presetName);
    return false;
  }
  ShakeAll(*p, strength);
  return true;
}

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
  const float s = u * u * (3 - 2 * u);
  const float a = float(Hash(i) & 0xFFFF) / 32767.5f - 1;
  const float b = float(Hash(i + 1) & 0xFFFF) / 32767.5f - 1;
  return a + (b - a) * s;
}

void CameraShaker::Advance(float dt) {
  offset_ = {};
  roll_ = 0;
  size_t keep = 0;
  for (size_t i = 0; i < shakes_.size(); ++i) {
    Active& a = shakes_[i];
    a.age += std::max(dt, 0.0f);
    const ShakePreset& p = a.preset;
    const float life = std::max(p.fadeIn, 0.0f) + std::max(p.duration, 0.0f) + std::max(p.fadeOut, 0.0f);
    if (a.age >= life) continue;
    const float k = Envelope(p, a.age) * a.strength * strengthMultiplier;
    const float t = a.age * p.roughness;
    offset_ += Vec2{Noise(t + a.seedX), Noise(t + a.seedY)} * (p.magnitude * k);
    roll_ += Noise(t + a.seedR) * p.rotation * k;
    shakes_[keep++] = a;
  }
  shakes_.resize(keep);
}

void CameraShaker::LateUpdate() {
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

bool CameraShaker::OnMessage(std::string_view name, const MessageArg& arg) {
  if (name == "Shake") {
    Shake(arg.stringValue);
    return true;
  }
  return ComponentT<CameraShaker>::OnMessage(name, arg);
}

}  // namespace engine
