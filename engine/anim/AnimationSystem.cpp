/*
 * Holds the registered animators and IK solvers in two lists and steps them each frame, animators
 * first. Remove only empties a slot, and Compact closes the gaps once no walk is running, so a
 * callback can remove entries in the middle of a walk. Find remembers the last engine and its
 * system to spare the lookup.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// Valid only as a pair. The destructor clears both, since a later engine could sit at the same
// address.
Engine* g_cachedEngine = nullptr;
AnimationSystem* g_cachedSystem = nullptr;
}  // namespace

// Animators and solvers may outlive the system; clearing their links keeps their own cleanup from
// calling into it.
AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->rt_.system = nullptr, a->rt_.systemIndex = -1;
  for (TwoBoneIK* ik : solvers_)
    if (ik) ik->link_.system = nullptr;
  if (g_cachedSystem == this) {
    g_cachedSystem = nullptr;
    g_cachedEngine = nullptr;
  }
}

AnimationSystem* AnimationSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  if (&e == g_cachedEngine && g_cachedSystem) return g_cachedSystem;
  AnimationSystem* s = e.FindSystem<AnimationSystem>();
  if (s) {
    g_cachedEngine = &e;
    g_cachedSystem = s;
  }
  return s;
}

AnimationSystem& AnimationSystem::Current() {
  if (AnimationSystem* s = Find()) return *s;
  assert(Engine::HasCurrent() && "animation needs an engine");
  Engine& e = Engine::Current();
  AnimationSystem* s = e.AddOwnedSystem(std::make_unique<AnimationSystem>());
  g_cachedEngine = &e;
  g_cachedSystem = s;
  return *s;
}

void AnimationSystem::Add(Animator* a) {
  if (a->rt_.system == this) return;
  a->rt_.system = this;
  a->rt_.systemIndex = int(animators_.size());
  animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  if (a->rt_.system != this) return;
  const int i = a->rt_.systemIndex;
  assert(i >= 0 && size_t(i) < animators_.size() && animators_[size_t(i)] == a);
  // Emptied rather than erased, so the indexes stored in the other animators stay right.
  animators_[size_t(i)] = nullptr;
  ++animatorHoles_;
  a->rt_.system = nullptr;
  a->rt_.systemIndex = -1;
  if (walking_ == 0) Compact();
}

void AnimationSystem::Add(TwoBoneIK* ik) {
  if (ik->link_.system == this) return;
  ik->link_.system = this;
  solvers_.push_back(ik);
}

void AnimationSystem::Remove(TwoBoneIK* ik) {
  if (ik->link_.system != this) return;
  auto it = std::find(solvers_.begin(), solvers_.end(), ik);
  if (it != solvers_.end()) {
    *it = nullptr;
    ++solverHoles_;
  }
  ik->link_.system = nullptr;
  if (walking_ == 0) Compact();
}

void AnimationSystem::Compact() {
  // Gaps are tolerated until they fill a quarter of the list: with 10 slots, 2 gaps stay and 3 are
  // closed. Solvers store no index, so theirs are closed at once.
  if (animatorHoles_ > 0 && animatorHoles_ * 4 >= animators_.size()) {
    size_t out = 0;
    for (Animator* a : animators_) {
      if (!a) continue;
      a->rt_.systemIndex = int(out);
      animators_[out++] = a;
    }
    animators_.resize(out);
    animatorHoles_ = 0;
  }
  if (solverHoles_ > 0) {
    solvers_.erase(std::remove(solvers_.begin(), solvers_.end(), nullptr), solvers_.end());
    solverHoles_ = 0;
  }
}

void AnimationSystem::Animate(float dt) {
  ++walking_;
  const float unscaled = Time::unscaledDeltaTime();
  // The count is fixed before the loop and slots are read by index, because a callback may add
  // animators and make the vector reallocate.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->useUnscaledTime ? unscaled : dt);
  const size_t m = solvers_.size();
  for (size_t i = 0; i < m; ++i)
    if (TwoBoneIK* ik = solvers_[i]) ik->Solve();
  --walking_;
  if (walking_ == 0) Compact();
}

}  // namespace engine
