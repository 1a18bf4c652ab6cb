/*
 * Checks that joints hold, limit and release bodies, and that they follow the bodies they connect.
 * Most tests build the same two-piece arm, let the engine run and read the forearm's height: about
 * 4 while the hinge holds, below 0 once it has let go. The last test uses a single weightless body
 * drawn to a target point.
 */
#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/TargetJoint.h"
#include "engine/scene/Templates.h"

namespace physics_test {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A kinematic arm with a dynamic forearm hanging below it from a hinge at its top.
  void MakeArm(Vec2 at) {
    arm = Box(at, {0.2f, 1}, BodyType::Kinematic, 0, "Arm");
    fore = Box(at + Vec2{0, -1}, {0.2f, 1}, BodyType::Dynamic, 0, "ForeArm", arm);
    hinge = fore->AddComponent<HingeJoint>();
    // The anchor is in the forearm's own space, half its length up. For an arm at (0, 5) the
    // forearm is centred at (0, 4), so the pivot is at (0, 4.5), where the two boxes meet.
    hinge->SetAnchor({0, 0.5f});
    hinge->SetConnectedBody(arm->GetComponent<Rigidbody>());
  }
  GameObject* arm = nullptr;
  GameObject* fore = nullptr;
  HingeJoint* hinge = nullptr;
};

TEST_F(JointTest, HingeHoldsTheLimbAndRemovingItFreesTheLimb) {
  MakeArm({0, 5});
  engine.RunGameSeconds(1);
  EXPECT_TRUE(hinge->isBuilt());
  EXPECT_NEAR(fore->transform().position().y, 4, 0.02f);
  Destroy(hinge);
  engine.RunGameSeconds(1);
  EXPECT_LT(fore->transform().position().y, 0);
}

TEST_F(JointTest, LimitsBoundTheAngle) {
  MakeArm({0, 5});
  hinge->SetUseLimits(true);
  hinge->SetLimits(-10, 20);
  fore->GetComponent<Rigidbody>()->AddTorque(5, ForceMode::Impulse);
  // Both start far outside the reachable angles, so the first sample replaces them.
  float maxAngle = -1000, minAngle = 1000;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    maxAngle = std::max(maxAngle, hinge->angle());
    minAngle = std::min(minAngle, hinge->angle());
  }
  EXPECT_LE(maxAngle, 20 + 3);  // the solver allows a few degrees of slop
  EXPECT_GT(maxAngle, 15);      // it did reach the upper limit
  EXPECT_GE(minAngle, -10 - 3);
  hinge->SetLimits(30, -30);  // wrong way round: swapped
  EXPECT_EQ(hinge->lowerAngle(), -30);
  EXPECT_EQ(hinge->upperAngle(), 30);
}

// Disabling a connected body takes the hinge down at once, with no step between, while enabling it
// again is checked only after a step.
TEST_F(JointTest, JointWaitsForItsBodiesAndComesBackWithThem) {
  MakeArm({0, 5});
  Steps(1);
  ASSERT_TRUE(hinge->isBuilt());
  arm->GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_FALSE(hinge->isBuilt());
  arm->GetComponent<Rigidbody>()->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(hinge->isBuilt());
}

TEST_F(JointTest, DestroyedParentLimbLeavesTheLimbDangling) {
  MakeArm({0, 5});
  Steps(1);
  // The forearm is a child of the arm, so it leaves the hierarchy first and only the arm is
  // destroyed.
  fore->SetParent(nullptr);
  Destroy(arm);
  engine.RunGameSeconds(1);
  EXPECT_FALSE(hinge->isBuilt());
  EXPECT_LT(fore->transform().position().y, 0);
}

TEST_F(JointTest, CopiesConnectInsideTheCopy) {
  // A copy of a live arm: its hinge must connect to the copied arm, not the original.
  MakeArm({0, 5});
  Steps(1);
  // The copied arm stands at x = 4, so its forearm should hang at (4, 4). A hinge still tied to
  // the original would pull it towards x = 0.
  GameObject* copy = Templates::Instantiate(*arm, Vec3{4, 5, 0}, 0);
  auto* copyHinge = copy->Find("ForeArm")->GetComponent<HingeJoint>();
  EXPECT_EQ(copyHinge->connectedBody(), copy->GetComponent<Rigidbody>());
  engine.RunGameSeconds(1);
  EXPECT_TRUE(copyHinge->isBuilt());
  EXPECT_NEAR(copy->Find("ForeArm")->transform().position().x, 4, 0.02f);
  EXPECT_NEAR(copy->Find("ForeArm")->transform().position().y, 4, 0.02f);
}

TEST_F(JointTest, TargetJointPullsTheBodyToTheTarget) {
  GameObject* hand = Box({0, 0}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Hand");
  // Without gravity the joint is the only thing moving the hand, so it can settle on the target
  // without sagging.
  hand->GetComponent<Rigidbody>()->SetGravityScale(0);
  auto* tj = hand->AddComponent<TargetJoint>();
  tj->SetMaxForce(1000);
  tj->SetFrequency(5);
  Steps(1);
  EXPECT_EQ(tj->target(), (Vec2{0, 0}));  // starts where the anchor is
  tj->SetTarget({2, 1});
  engine.RunGameSeconds(2);
  EXPECT_NEAR(hand->transform().position().x, 2, 0.02f);
  EXPECT_NEAR(hand->transform().position().y, 1, 0.02f);
}

}  // namespace
}  // namespace physics_test
