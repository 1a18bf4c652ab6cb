#pragma once
// Two-bone inverse kinematics in the plane: turns an upper bone and a lower bone so
// the end of the chain reaches a target point (an arm reaching a gun grip, a bow
// string). Bone lengths are taken from the pose each time, so it works on top of
// whatever the animation did.
//
// Runs in the animation phase after every Animator (see AnimationSystem.h), so it
// overrides the animated pose; a target moved in LateUpdate is followed on the next
// frame, or at once by calling Solve() after moving it.
//
// Lifecycle: OnEnable joins the AnimationSystem, OnDisable leaves it (the pose stays).
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class AnimationSystem;

class TwoBoneIK : public ComponentT<TwoBoneIK> {
 public:
  // ---- designer fields ----
  /// The chain: the upper bone's object turns about its position (the shoulder), the
  /// lower bone's about its position (the elbow); `end` marks the end of the chain (the hand).
  Ref<GameObject> upper;
  Ref<GameObject> lower;
  Ref<GameObject> end;
  /// Where `end` should go; without a target object, `targetPosition` (world units).
  Ref<GameObject> target;
  Vec2 targetPosition{};
  /// 0: the animated pose is left alone; 1 (default): the chain reaches the target.
  float weight = 1;
  /// False (default): the middle joint bends to the left of the line from the upper
  /// bone to the target (counter-clockwise); true: to the right.
  bool flip = false;

  /// Turns the two bones now.
  void Solve();

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  friend class AnimationSystem;
  struct Link {
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    AnimationSystem* system = nullptr;
  };
  Link link_;
};

}  // namespace engine
