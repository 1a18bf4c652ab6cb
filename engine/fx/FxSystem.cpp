/*
 * Keeps a flat list of registered emitters and steps them in each animation pass. An emitter
 * stores its own slot number, so Remove needs no search, but code that moves an entry must rewrite
 * that number. While walking_ is above zero, Remove leaves a null hole instead of moving entries,
 * and Animate closes the holes afterwards.
 */
#include "engine/fx/FxSystem.h"

#include <cassert>

#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
Engine* g_cachedEngine = nullptr;
FxSystem* g_cachedSystem = nullptr;
}  // namespace

// An emitter that outlives the system is left with a null back pointer, so its OnDisable skips
// Remove.
FxSystem::~FxSystem() {
  for (ParticleEmitter* e : emitters_) {
    if (!e) continue;
    e->rt_.system = nullptr;
    e->rt_.systemIndex = -1;
  }
  // Otherwise Find could hand out a pointer to the destroyed system.
  if (g_cachedSystem == this) {
    g_cachedSystem = nullptr;
    g_cachedEngine = nullptr;
  }
}

FxSystem* FxSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  if (&e == g_cachedEngine && g_cachedSystem) return g_cachedSystem;
  FxSystem* s = e.FindSystem<FxSystem>();
  if (s) {
    g_cachedEngine = &e;
    g_cachedSystem = s;
  }
  return s;
}

FxSystem& FxSystem::Current() {
  if (FxSystem* s = Find()) return *s;
  assert(Engine::HasCurrent() && "particles need an engine");
  Engine& e = Engine::Current();
  FxSystem* s = e.AddOwnedSystem(std::make_unique<FxSystem>());
  g_cachedEngine = &e;
  g_cachedSystem = s;
  return *s;
}

void FxSystem::Add(ParticleEmitter* e) {
  if (e->rt_.system == this) return;
  e->rt_.system = this;
  e->rt_.systemIndex = int(emitters_.size());
  emitters_.push_back(e);
}

void FxSystem::Remove(ParticleEmitter* e) {
  if (e->rt_.system != this) return;
  const int i = e->rt_.systemIndex;
  assert(i >= 0 && size_t(i) < emitters_.size() && emitters_[size_t(i)] == e);
  e->rt_.system = nullptr;
  e->rt_.systemIndex = -1;
  if (walking_ == 0) {
    // Not walking: fill the gap with the last emitter.
    emitters_[size_t(i)] = emitters_.back();
    // With A, B, C listed, removing A gives C, B, and C's slot goes from 2 to 0.
    if (emitters_[size_t(i)]) emitters_[size_t(i)]->rt_.systemIndex = i;
    emitters_.pop_back();
    return;
  }
  emitters_[size_t(i)] = nullptr;
  ++holes_;
}

void FxSystem::Animate(float dt) {
  ++walking_;
  // Walks by index because Add may reallocate the list during Simulate.
  const size_t n = emitters_.size();
  for (size_t i = 0; i < n; ++i)
    if (ParticleEmitter* e = emitters_[i]) e->Simulate(dt);
  --walking_;
  // Only the outermost walk compacts: A, hole, C becomes A, C, with C's slot now 1.
  if (walking_ == 0 && holes_ > 0) {
    size_t out = 0;
    for (ParticleEmitter* e : emitters_) {
      if (!e) continue;
      e->rt_.systemIndex = int(out);
      emitters_[out++] = e;
    }
    emitters_.resize(out);
    holes_ = 0;
  }
}

size_t FxSystem::particleCount() const {
  size_t n = 0;
  for (ParticleEmitter* e : emitters_)
    if (e) n += e->particleCount();
  return n;
}

}  // namespace engine
