#pragma once
// Advances animation: every live Animator by the frame's game time, then every
// TwoBoneIK, so IK overrides the animated pose. Runs in the engine's animation phase
// (after Update, before LateUpdate). One per Engine, created on first use.
//
// Animators and solvers may be added or removed while the system walks them (an
// animation event that destroys or deactivates objects): removed ones are skipped,
// added ones start with the next frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/System.h"

namespace engine {

class Animator;
class TwoBoneIK;

class AnimationSystem final : public System {
 public:
  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;

  /// The current engine's animation system, created and registered on first use.
  static AnimationSystem& Current();
  static AnimationSystem* Find();

  void Animate(float dt) override;

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(TwoBoneIK* ik);
  void Remove(TwoBoneIK* ik);
  size_t animatorCount() const { return animators_.size() - animatorHoles_; }

 private:
  void Compact();

  std::vector<Animator*> animators_;
  std::vector<TwoBoneIK*> solvers_;
  size_t animatorHoles_ = 0;
  size_t solverHoles_ = 0;
  int walking_ = 0;
};

}  // namespace engine
