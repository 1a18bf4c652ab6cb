/*
 * Checks a solver that turns a shoulder and an elbow so that the hand lands on a goal object. The
 * fixture builds the arm as a chain of parent and child objects and gives the solver its three
 * joints and the goal. Two tests call Solve directly and compare world positions. The last runs
 * whole engine frames with an Animator on the same arm, to check which of the two has the final
 * say.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A shoulder at the origin, an upper arm and a forearm of length 1 each along +x.
class TwoBoneIKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shoulder = GameObject::Create("Shoulder");
    elbow = GameObject::Create("Elbow", shoulder);
    elbow->transform().SetLocalPosition({1, 0, 0});
    hand = GameObject::Create("Hand", elbow);
    hand->transform().SetLocalPosition({1, 0, 0});
    // The goal has no parent, so turning the arm cannot move it.
    goal = GameObject::Create("Goal");
    ik = shoulder->AddComponent<TwoBoneIK>();
    ik->upper = shoulder;
    ik->lower = elbow;
    ik->end = hand;
    ik->target = goal;
  }
  // These are world positions, so they include the rotations of the parents that the solver
  // changes.
  Vec2 HandAt() const { return hand->transform().position().xy(); }
  Vec2 ElbowAt() const { return elbow->transform().position().xy(); }

  Engine engine;
  GameObject *shoulder, *elbow, *hand, *goal;
  TwoBoneIK* ik;
};

TEST_F(TwoBoneIKTest, ReachesTargetsWithTheChosenBend) {
  struct Case {
    const char* name;
    Vec2 target;
    bool flip;
    Vec2 expectHand;
    float elbowSide;  // sign of the elbow's side of the shoulder→target line (+: left)
  };
  // For the goal (1, 1) the elbow goes to (0, 1) when bent left and (1, 0) when bent right, so
  // Cross gives 1 and -1. The goal at (0, 5) is beyond the arm's reach of 2, so the hand stops at
  // (0, 2) and the side is not checked.
  const Case cases[] = {
      {"reachable, bend left", {1, 1}, false, {1, 1}, 1},
      {"reachable, bend right", {1, 1}, true, {1, 1}, -1},
      {"behind", {-1.2f, -0.3f}, false, {-1.2f, -0.3f}, 1},
      {"too far: arm straight towards it", {0, 5}, false, {0, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the straight arm, so the pose left by the one before cannot affect it.
    shoulder->transform().SetLocalRotation(0);
    elbow->transform().SetLocalRotation(0);
    goal->transform().SetPosition(c.target);
    ik->flip = c.flip;
    ik->Solve();
    EXPECT_NEAR(HandAt().x, c.expectHand.x, 5e-3f);
    EXPECT_NEAR(HandAt().y, c.expectHand.y, 5e-3f);
    EXPECT_NEAR(Distance(Vec2{0, 0}, ElbowAt()), 1, 1e-4f);  // bones keep their length
    const float side = Cross(c.target, ElbowAt());
    if (c.elbowSide > 0) {
      EXPECT_GT(side, 0.1f);
    } else if (c.elbowSide < 0) {
      EXPECT_LT(side, -0.1f);
    }
  }
}

TEST_F(TwoBoneIKTest, WeightBlendsAndMirroredChainsWork) {
  goal->transform().SetPosition(Vec2{1, 1});
  ik->weight = 0;
  ik->Solve();
  // At weight 0 the hand stays at the end of the straight arm, (2, 0), although the goal is within
  // reach.
  EXPECT_NEAR(HandAt().x, 2, 1e-5f);
  ik->weight = 1;
  // The negative scale makes the arm point along -x, so the goal is mirrored to (-1, 1) as well. A
  // solver that ignored the flip would turn the joints the wrong way.
  shoulder->transform().SetLocalScale({-1, 1, 1});  // a character facing the other way
  goal->transform().SetPosition(Vec2{-1, 1});
  ik->Solve();
  EXPECT_NEAR(HandAt().x, -1, 2e-3f);
  EXPECT_NEAR(HandAt().y, 1, 2e-3f);
}

// The solver runs after the animators, so it wins over the animated pose every frame.
TEST_F(TwoBoneIKTest, OverridesTheAnimatedPose) {
  Json j;
  ASSERT_TRUE(ParseJson(R"({"clips": {"Swing": {"tracks": [
      {"path": "", "property": "rotation", "keys": [[0, -45], [1, 45]]},
      {"path": "Elbow", "property": "rotation", "keys": [[0, 30]]}]}},
    "layers": [{"states": [{"name": "Swing", "loop": true}]}]})",
                        j, nullptr));
  shoulder->AddComponent<Animator>(AnimatorController::FromJson(j, "swing"));
  goal->transform().SetPosition(Vec2{0.5f, 1.2f});
  // The swing writes a new shoulder angle in each frame, so the solver has to correct a different
  // pose every time.
  for (int i = 0; i < 20; ++i) {
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(HandAt().x, 0.5f, 2e-3f);
    EXPECT_NEAR(HandAt().y, 1.2f, 2e-3f);
  }
  ik->SetEnabled(false);
  engine.Frame(1.0f / 60);
  // With the solver off the swing shows again. About 0.35 s in, the shoulder is near -13.5 degrees
  // with the elbow at 30, which puts the hand near (1.93, 0.05), far from the goal.
  EXPECT_GT(Distance(HandAt(), Vec2{0.5f, 1.2f}), 0.05f);
}

}  // namespace
