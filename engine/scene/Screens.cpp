/*
 * Keeps a table of named builders and turns load requests into at most one screen switch per
 * EndFrame. A direct load, a fade that reaches full cover and a finished background load all write
 * the same pending name, so the last writer wins. DoLoad then clears the world, runs the builder
 * and calls onLoaded.
 */
#include "engine/scene/Screens.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
Screens* g_current = nullptr;
}

Screens& Screens::Current() {
  static Screens fallback;
  return g_current ? *g_current : fallback;
}
void Screens::MakeCurrent() {
  g_current = this;
}

void Screens::Register(std::string name, int buildIndex, Builder builder) {
  for (auto& e : entries_) {
    if (e.name == name) {
      e.index = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  }
  entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const Screens::Entry* Screens::FindEntry(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool Screens::Has(std::string_view name) const {
  return FindEntry(name) != nullptr;
}

// Returns the first entry with this index in registration order, or an empty string, which
// Load(int) reads as not found.
std::string Screens::NameOf(int buildIndex) const {
  for (auto& e : entries_)
    if (e.index == buildIndex) return e.name;
  return {};
}

void Screens::Load(std::string_view name) {
  if (!FindEntry(name)) {
    Log::Info("screen \"" + std::string(name) + "\" does not exist; load ignored");
    return;
  }
  pending_ = std::string(name);
}

void Screens::Load(int buildIndex) {
  std::string name = NameOf(buildIndex);
  if (name.empty()) {
    Log::Info("no screen with build index " + std::to_string(buildIndex) + "; load ignored");
    return;
  }
  pending_ = name;
}

std::shared_ptr<AsyncLoad> Screens::LoadAsync(std::string_view name, int frames) {
  auto load = std::make_shared<AsyncLoad>();
  load->screen = std::string(name);
  if (!FindEntry(name)) {
    Log::Info("screen \"" + std::string(name) + "\" does not exist; load ignored");
    // An unknown name still yields a record rather than null, but its progress stays 0 and isDone
    // stays false.
    return load;
  }
  // A newer background load replaces the one in progress, whose record then stops advancing.
  async_ = load;
  asyncFrames_ = std::max(1, frames);
  asyncDone_ = 0;
  return load;
}

void Screens::FadeTo(std::string_view name, Color color, float speed) {
  if (!FindEntry(name)) {
    Log::Info("screen \"" + std::string(name) + "\" does not exist; fade ignored");
    return;
  }
  if (fadeState_ == FadeState::Out) return;  // a fade already leads somewhere
  fadeTarget_ = std::string(name);
  fadeColor_ = color;
  fadeSpeed_ = speed > 0 ? speed : 5;
  // fadeAlpha_ is not reset, so a fade requested during a fade-in continues from the present
  // cover.
  fadeState_ = FadeState::Out;
}

Color Screens::fadeColor() const {
  Color c = fadeColor_;
  // The fade scales the colour's own alpha: halfway through, a colour with alpha 0.8 shows at 0.4.
  c.a = fadeState_ == FadeState::None ? 0.0f : fadeAlpha_ * fadeColor_.a;
  return c;
}

void Screens::DoLoad(const Entry& e) {
  World& world = World::Current();
  world.DestroyAllExceptSurvivors();
  // Set before the builder runs, so the builder already sees its own name in activeScreen().
  active_ = e.name;
  Log::Info("screen " + e.name);
  e.builder();
  if (onLoaded) onLoaded(e.name);
}

void Screens::EndFrame(float unscaledDelta) {
  if (fadeState_ == FadeState::Out) {
    fadeAlpha_ = std::min(1.0f, fadeAlpha_ + fadeSpeed_ * unscaledDelta);
    if (fadeAlpha_ >= 0.9999f) {  // float steps may stop a hair short of 1
      fadeAlpha_ = 1.0f;
      pending_ = fadeTarget_;
      fadeState_ = FadeState::In;
    }
  } else if (fadeState_ == FadeState::In) {
    fadeAlpha_ = std::max(0.0f, fadeAlpha_ - fadeSpeed_ * unscaledDelta);
    if (fadeAlpha_ <= 0.0001f) {
      fadeAlpha_ = 0;
      fadeState_ = FadeState::None;
    }
  }
  if (async_) {
    ++asyncDone_;
    // With 12 frames, the third EndFrame gives 3/12 = 0.25.
    async_->progress = std::min(1.0f, float(asyncDone_) / float(asyncFrames_));
    if (asyncDone_ >= asyncFrames_) {
      pending_ = async_->screen;
      async_->isDone = true;
      async_.reset();
    }
  }
  if (!pending_.empty()) {
    std::string name;
    // pending_ is emptied before DoLoad, so a load requested by the builder or onLoaded is kept
    // for the next EndFrame.
    name.swap(pending_);
    if (const Entry* e = FindEntry(name)) DoLoad(*e);
  }
}

}  // namespace engine
