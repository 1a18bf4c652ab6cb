/*
 * Checks four small behaviours around the player by building bare objects and advancing the engine
 * by hand: the delayed reset of a bad arm pose, the strolling controller's target and speed, and
 * the heart's beat and visibility. The arm tests share ArmFixture, which wires both segments to
 * the component under test. Poses or fields are set first, then frames are run, since the delayed
 * and per-frame effects show up after a frame has passed.
 */
#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "bodies/StrollController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "player/ArmJointFix.h"
#include "player/Heartbeat.h"
#include "state/DO.h"

using namespace engine;

namespace {

class StabiliserTest : public FreshProcessTest {
 protected:
  // A fixed seed makes random draws, such as stroll destinations, the same on each run.
  void SetUp() override { Random::Global().Seed(11); }
  // Frames last 0.02 s, so the counts used below are times: Steps(2) is 0.04 s and Steps(3)
  // another 0.06 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  Engine engine;
};

// An arm of two segments whose elbow hinge allows 0..150 degrees; the upper arm
// may not point into 20..150 degrees (local).
struct ArmFixture {
  GameObject* shoulder;
  GameObject* upper;
  GameObject* lower;
  ArmJointFix* fix;
  explicit ArmFixture() {
    shoulder = GameObject::Create("Shoulder");
    upper = GameObject::Create("Upper", shoulder);
    lower = GameObject::Create("Lower", upper);
    auto* elbow = lower->AddComponent<HingeJoint>();
    elbow->SetUseLimits(true);
    elbow->SetLimits(0, 150);
    fix = upper->AddComponent<ArmJointFix>();
    fix->upperArm = Ref<GameObject>(upper);
    fix->lowerArm = Ref<GameObject>(lower);
    fix->lowerArmJoint = Ref<HingeJoint>(elbow);
    // The two names bound the allowed arc, not the forbidden one: it runs from 150 up through 360
    // and round to 20.
    fix->upperArmRotationMax = 20;
    fix->upperArmRotationMin = 150;
    fix->upperArmRotation = 200;
    fix->lowerArmRotation = 240;
  }
  // Upper arm at `upperLocal`, elbow bent by `bend`.
  void Pose(float upperLocal, float bend) {
    upper->transform().SetLocalRotation(upperLocal);
    lower->transform().SetLocalRotation(bend);
  }
};

TEST_F(StabiliserTest, ABadArmPoseIsResetOnlyAfterItLasts) {
  ArmFixture arm;
  struct Case {
    float upper, bend;
    bool good;
  };
  // A pose is bad when both conditions fail together. At 90 the arm is inside 20..150, so a bend
  // of -40 is bad and 40 is good; at 10 or 160 the same -40 passes.
  for (Case c : {Case{90, -40, false}, Case{90, 40, true}, Case{10, -40, true}, Case{160, -40, true}}) {
    arm.Pose(c.upper, c.bend);
    EXPECT_EQ(arm.fix->IsGood(), c.good) << c.upper << " " << c.bend;
  }
  arm.Pose(90, -40);
  Steps(2);  // pending, not yet fixed
  EXPECT_TRUE(arm.fix->invoked);
  EXPECT_FLOAT_EQ(arm.upper->transform().localRotation(), 90);
  Steps(3);
  EXPECT_FALSE(arm.fix->invoked);
  // The reset angles are compared with world rotation, while Pose sets local rotation.
  EXPECT_NEAR(arm.upper->transform().rotation(), 200, 1e-3f);
  EXPECT_NEAR(arm.lower->transform().rotation(), 240, 1e-3f);
}

TEST_F(StabiliserTest, APoseThatRecoversBeforeTheDelayIsLeftAlone) {
  ArmFixture arm;
  arm.Pose(90, -40);
  Steps(1);
  ASSERT_TRUE(arm.fix->invoked);
  arm.Pose(90, 30);  // good again before the fix comes due
  // One frame plus these four equals the five frames after which the previous test sees the reset,
  // so a reset that ignored the recovery would show here.
  Steps(4);
  EXPECT_FALSE(arm.fix->invoked);
  EXPECT_FLOAT_EQ(arm.upper->transform().localRotation(), 90);
  EXPECT_FLOAT_EQ(arm.lower->transform().localRotation(), 30);
}

TEST_F(StabiliserTest, StrollerClampsOnlyTheAxesWithABorder) {
  GameObject* followed = GameObject::Create("Followed");
  followed->transform().SetPosition(Vec3{100, 100, 0});
  GameObject* o = GameObject::Create("Chicken");
  // The object stays inactive until its fields are filled in, so the controller first becomes
  // active with its body, target and borders set.
  o->SetActive(false);
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetGravityScale(0);
  auto* s = o->AddComponent<StrollController>();
  s->rb = Ref<Rigidbody>(rb);
  s->followTarget = Ref<GameObject>(followed);
  s->radius = {3, 3};
  // Equal x borders (0 and 0) mean no border on that axis, so x stays within 100 ± 3. The y range
  // 97..103 lies wholly above 5..6 and must be clamped into it.
  s->minBorder = {0, 5};
  s->maxBorder = {0, 6};
  o->SetActive(true);
  for (int i = 0; i < 20; ++i) {
    s->SetDestination();
    EXPECT_GE(s->destination.x, 97);
    EXPECT_LE(s->destination.x, 103);
    EXPECT_GE(s->destination.y, 5);
    EXPECT_LE(s->destination.y, 6);
  }
}

TEST_F(StabiliserTest, StrollerWalksSlowerInDepthAndStandsStillWhenPaused) {
  GameObject* o = GameObject::Create("Chicken");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetGravityScale(0);
  auto* s = o->AddComponent<StrollController>();
  s->rb = Ref<Rigidbody>(rb);
  s->speed = 1;
  Steps(1);
  s->destination = {10, 10};
  Steps(1);
  // The way to (10, 10) is diagonal, so a length of 50 * 0.02 * speed 1 = 1 gives about 0.707 per
  // axis; depth is then scaled by 0.7 to about 0.495.
  float step = 50 * 0.02f / std::sqrt(2.0f);
  EXPECT_NEAR(s->velocity.x, step, 1e-3f);
  EXPECT_NEAR(s->velocity.y, step * 0.7f, 1e-3f);
  s->pause = true;
  // Without this velocity the check could pass on a body that was merely left alone; a paused
  // stroller has to cancel it.
  rb->SetVelocity({5, 5});  // a push
  Steps(1);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0);
  EXPECT_FLOAT_EQ(rb->velocity().y, 0);
}

TEST_F(StabiliserTest, HeartBeatsFasterBelowHalfHealth) {
  struct Case {
    float health, speed;
  };
  // The expected values fit 2 - health / 50 below 50: 25 gives 1.5, and 0.01 gives 1.9998, within
  // the tolerance of 2.
  for (Case c : {Case{60, 1}, Case{50, 1}, Case{25, 1.5f}, Case{0.01f, 2}})
    EXPECT_NEAR(Heartbeat::BeatSpeed(c.health), c.speed, 1e-3f) << c.health;
}

TEST_F(StabiliserTest, HeartHidesOnceHealthIsGone) {
  GameObject* o = GameObject::Create("Heart");
  o->AddComponent<Heartbeat>();
  DO::Campaign().playerHealth = 10;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(o->activeSelf());
  DO::Campaign().playerHealth = 0;
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
