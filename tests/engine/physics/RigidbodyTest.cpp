/*
 * Checks that physics bodies and object transforms agree, whichever of the two was changed. The
 * tests build a small scene with Box and Ground, change it through the Rigidbody or the transform,
 * advance time with Steps or RunGameSeconds, and then compare transform, body and world queries.
 * Poses and velocities are read after time has advanced, while the link between a collider and its
 * body is also checked straight after the change. Many expected distances and tolerances follow
 * from the 0.02 s physics step, so a different step length would mean working them out again.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// The first second proves that a kinematic body ignores gravity, so the later fall can come only
// from the change of type.
TEST_F(RigidbodyTest, KinematicLimbFallsOnceItTurnsDynamic) {
  Ground({0, -1}, {10, 0.2f});
  GameObject* limb = Box({0, 2}, {0.2f, 0.4f}, BodyType::Kinematic);
  engine.RunGameSeconds(1);
  EXPECT_FLOAT_EQ(limb->transform().position().y, 2);
  limb->GetComponent<Rigidbody>()->SetBodyType(BodyType::Dynamic);
  engine.RunGameSeconds(2);
  // The ground's top is at -1 + 0.1 = -0.9, and the limb's centre rests half its 0.4 height above
  // that, at -0.7.
  EXPECT_NEAR(limb->transform().position().y, -0.9f + 0.2f, 0.05f);
  EXPECT_TRUE(limb->GetComponent<Rigidbody>()->IsSleeping());  // it has come to rest
}

TEST_F(RigidbodyTest, BodiesFollowTransformsMovedByOthers) {
  GameObject* dyn = Box({0, 0}, {0.2f, 0.2f});
  dyn->GetComponent<Rigidbody>()->SetGravityScale(0);
  GameObject* kin = Box({0, 5}, {0.2f, 0.2f}, BodyType::Kinematic);
  GameObject* wall = Ground({0, 10}, {1, 1});
  // A step passes first, so the writes below move bodies that have already been simulated instead
  // of setting their starting poses.
  Steps(1);
  dyn->transform().SetPosition(Vec2{3, 4});
  kin->transform().SetPosition(Vec2{-3, 5});
  kin->transform().SetRotation(90);
  wall->transform().SetPosition(Vec2{7, 10});
  Steps(1);
  EXPECT_NEAR(dyn->GetComponent<Rigidbody>()->position().x, 3, 1e-4f);
  EXPECT_NEAR(kin->GetComponent<Rigidbody>()->position().x, -3, 1e-4f);
  EXPECT_NEAR(kin->GetComponent<Rigidbody>()->rotation(), 90, 1e-3f);
  // The wall is checked by point queries: its new centre must hit, and its old centre, 7 units
  // away from a shape 1 unit wide, must miss. Together they show that the shape moved and left
  // nothing behind.
  EXPECT_EQ(Physics::OverlapPoint({7, 10})->gameObject(), wall);
  EXPECT_EQ(Physics::OverlapPoint({0, 10}), nullptr);
}

// An animated kinematic body (its transform moved by someone else) is carried to its
// transform's pose through the step, pushing what is in the way; a long jump is a
// placement that pushes nothing on the way.
TEST_F(RigidbodyTest, AnimatedKinematicBodiesArriveWhereTheirTransformsSay) {
  struct Case {
    const char* name;
    float stepX;  // transform moves per step
    bool pushes;
  };
  // The limb's right edge starts at 0.25 and the ball's left edge at 0.6 - 0.1 = 0.5. Six moves of
  // 0.05 bring the limb's edge to 0.55, so it must push the ball. The jump puts the limb at x = 3,
  // wholly beyond the ball, without ever resting on it.
  const Case cases[] = {{"short moves", 0.05f, true}, {"a jump past the ball", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* limb = Box({0, 0}, {0.5f, 0.5f}, BodyType::Kinematic, 0, "Limb");
    GameObject* ball = Box({0.6f, 0.05f}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Ball");
    ball->GetComponent<Rigidbody>()->SetGravityScale(0);
    auto* rb = limb->GetComponent<Rigidbody>();
    Steps(1);
    for (int i = 1; i <= 6; ++i) {
      // In the jump case std::min holds the target at 3 after the first step, so only the rotation
      // goes on changing, by one degree per step.
      limb->transform().SetPosition(Vec2{c.stepX * float(std::min(i, c.pushes ? 6 : 1)), 0});
      limb->transform().SetRotation(float(i));
      Steps(1);
      EXPECT_NEAR(rb->position().x, limb->transform().position().x, 1e-5f);
      EXPECT_NEAR(rb->rotation(), limb->transform().rotation(), 1e-3f);
      // The motion that carries the body to its transform must not remain as its own velocity, or
      // the body would drift on after the animation stops.
      EXPECT_EQ(rb->velocity(), (Vec2{0, 0})) << "still between steps";
    }
    const float pushed = ball->GetComponent<Rigidbody>()->velocity().Length();
    if (c.pushes) {
      // A limb moving 0.05 in 0.02 s travels at 2.5 units per second, so a real push leaves the
      // ball well above 0.5.
      EXPECT_GT(pushed, 0.5f);
    } else {
      EXPECT_LT(pushed, 1e-3f);
    }
    // Both cases use the same place, so the old pair is destroyed and a step run before the next
    // pair is created.
    Destroy(limb);
    Destroy(ball);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, KinematicChildrenFollowAMovingDynamicParent) {
  // A walking zombie: a dynamic root moved by velocity carries kinematic limbs.
  GameObject* root = Box({0, 0}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Root");
  root->GetComponent<Rigidbody>()->SetGravityScale(0);
  root->GetComponent<Rigidbody>()->SetVelocity({1, 0});
  GameObject* limb = Box({0, 1}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "Limb", root);
  engine.RunGameSeconds(1);
  // One unit per second for one second gives 1. A single step covers 0.02, so the tolerance of
  // 0.03 allows for one step more or less.
  EXPECT_NEAR(root->transform().position().x, 1, 0.03f);
  EXPECT_NEAR(limb->transform().position().x, 1, 0.03f);
  // The limb's body lags its transform by at most one step.
  EXPECT_NEAR(limb->GetComponent<Rigidbody>()->position().x, limb->transform().position().x, 0.021f);
}

// Moving a parent's transform would normally carry its children along. A child with a dynamic body
// of its own must keep its world position instead, since its own simulation decides where it is.
TEST_F(RigidbodyTest, DynamicChildOfDynamicParentIsNotDisplacedByTheParentsWrite) {
  GameObject* parent = Box({0, 0}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Parent");
  parent->GetComponent<Rigidbody>()->SetGravityScale(0);
  parent->GetComponent<Rigidbody>()->SetVelocity({2, 0});
  GameObject* child = Box({0, 3}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Child", parent);
  child->GetComponent<Rigidbody>()->SetGravityScale(0);
  engine.RunGameSeconds(1);
  EXPECT_NEAR(parent->transform().position().x, 2, 0.05f);
  EXPECT_NEAR(child->transform().position().x, 0, 1e-3f);  // it has no velocity of its own
  EXPECT_NEAR(child->GetComponent<Rigidbody>()->position().x, 0, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetInOneStepAndPushes) {
  // The pusher's right edge goes from 0.25 to about 0.75 and so crosses the ball's left edge at
  // 0.7. Covering 0.5 in one step means moving at 25 units per second.
  GameObject* kin = Box({0, 0}, {0.5f, 0.5f}, BodyType::Kinematic, 0, "Pusher");
  GameObject* ball = Box({0.8f, 0}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Ball");
  ball->GetComponent<Rigidbody>()->SetGravityScale(0);
  auto* rb = kin->GetComponent<Rigidbody>();
  rb->MovePosition({0.5f, 0});
  rb->MoveRotation(350);  // the short way: -10 degrees
  Steps(1);
  EXPECT_NEAR(kin->transform().position().x, 0.5f, 1e-4f);
  // The remainder brings the angle into -180 to 180, so the check passes whether the transform
  // stores 350 or -10.
  EXPECT_NEAR(std::remainder(kin->transform().rotation(), 360.0f), -10, 1e-3f);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));  // back to its own velocity
  // The ball's velocity is read one step after the pusher has arrived.
  Steps(1);
  EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, ForceModesConstraintsAndMass) {
  struct Case {
    const char* name;
    ForceMode mode;
    uint8_t constraints;
    Vec2 expectVelocity;  // after one step, mass 2
  };
  // Force 100 N for one 0.02 s step on 2 kg gives 1 m/s; an impulse of 100 N·s gives 50 m/s.
  const Case cases[] = {
      {"force", ForceMode::Force, kFreezeNone, {1, 1}},
      {"impulse", ForceMode::Impulse, kFreezeNone, {50, 50}},
      {"impulse, x frozen", ForceMode::Impulse, kFreezePositionX, {0, 50}},
      {"impulse, all frozen", ForceMode::Impulse, kFreezeAll, {0, 0}},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own place, 10 units further along x, and x is kept for the frozen
    // position check below.
    GameObject* o = Box({x += 10, 0}, {0.2f, 0.2f});
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->SetConstraints(c.constraints);
    // The explicit mass must win over the one that would come from the box's area and density.
    EXPECT_NEAR(rb->mass(), 2, 1e-5f);
    rb->AddForce({100, 100}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectVelocity.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, c.expectVelocity.y, 1e-3f);
    // Constraints are tested as bits, so a combined mask takes every branch whose bit it contains.
    if (c.constraints & kFreezePositionX) {
      EXPECT_NEAR(o->transform().position().x, x, 1e-5f);
    }
    // The spin is applied after the linear checks, so it cannot disturb them. An impulse acts at
    // once, so one step is enough to see whether rotation is frozen.
    rb->AddTorque(5, ForceMode::Impulse);
    Steps(1);
    if (c.constraints & kFreezeRotation) {
      EXPECT_EQ(rb->angularVelocity(), 0);
    } else {
      EXPECT_GT(rb->angularVelocity(), 0);
    }
    Destroy(o);
  }
  GameObject* automatic = Box({5, 0}, {2, 0.5f});
  // SetMass is not called here, so a change of density must show in the mass.
  automatic->GetComponent<BoxCollider>()->SetDensity(3);
  EXPECT_NEAR(automatic->GetComponent<Rigidbody>()->mass(), 3, 1e-4f);  // area 1 × density 3
}

TEST_F(RigidbodyTest, NotSimulatedBodyKeepsItsPlaceAndTouchesNothing) {
  Ground({0, -1}, {10, 0.2f});
  GameObject* box = Box({0, 0}, {0.2f, 0.2f});
  auto* log = box->AddComponent<ContactLog>();
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetSimulated(false);
  engine.RunGameSeconds(1);
  EXPECT_FLOAT_EQ(box->transform().position().y, 0);
  // The ray runs along y = 0 from x = -1 to 1, straight through the box, while the ground lies
  // below it. An empty result therefore means that the box is hidden from queries.
  EXPECT_TRUE(Physics::RaycastAll({-1, 0}, {1, 0}, 2).empty());
  rb->SetSimulated(true);
  engine.RunGameSeconds(1.5);
  // The box rests half its height above the ground's top: -0.9 + 0.1 = -0.8.
  EXPECT_NEAR(box->transform().position().y, -0.8f, 0.03f);
  EXPECT_EQ(log->Count("CollisionEnter:Ground"), 1);
}

// Counts the world's bodies around each change, so a body that is leaked or released twice shows
// up as a difference from the baseline.
TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStaticAndTheWorldClean) {
  PhysicsWorld& world = PhysicsWorld::Current();
  const size_t baseline = world.bodyCount();
  GameObject* box = Box({0, 3}, {0.2f, 0.2f});
  EXPECT_EQ(world.bodyCount(), baseline + 1);
  Destroy(box->GetComponent<Rigidbody>(), 0.2f);
  // Half a second outlasts the 0.2 s delay, so the body is gone by now and the box has stopped
  // part of the way down.
  engine.RunGameSeconds(0.5);
  ASSERT_EQ(box->GetComponent<Rigidbody>(), nullptr);
  auto* col = box->GetComponent<Collider>();
  EXPECT_TRUE(col->hasShape());
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  const float y = box->transform().position().y;
  engine.RunGameSeconds(0.5);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);  // static now
  EXPECT_EQ(world.bodyCount(), baseline + 1);         // the collider's own static body
  Destroy(box);
  // The count is read after a step, which gives the destroyed object time to leave the world.
  Steps(1);
  EXPECT_EQ(world.bodyCount(), baseline);
}

// The collider sits on a child and the body arrives later on its parent, so adding a body must
// also search the objects below it. Both the takeover and the release are checked without a step
// in between.
TEST_F(RigidbodyTest, BodyAppearingAboveTakesOverItsColliders) {
  GameObject* root = GameObject::Create("Root");
  GameObject* part = GameObject::Create("Part", root);
  auto* col = part->AddComponent<BoxCollider>();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  auto* rb = root->AddComponent<Rigidbody>();
  EXPECT_EQ(col->attachedRigidbody(), rb);
  engine.RunGameSeconds(0.5);
  EXPECT_LT(part->transform().position().y, -0.5f);  // falls with its new body
  // Disabling the body must release the collider without taking away its shape.
  rb->SetEnabled(false);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_TRUE(col->hasShape());
}

TEST_F(RigidbodyTest, TemplateCopiesGetBodiesOfTheirOwn) {
  auto tmpl = GameObject::CreateDetached("Crate");
  tmpl->AddComponent<Rigidbody>()->SetVelocity({3, 0});
  tmpl->AddComponent<BoxCollider>();
  GameObject* a = Templates::Instantiate(*tmpl, Vec3{0, 0, 0}, 0);
  // The second copy is made from the first, which is live, so copying must not share or carry over
  // a body already in use.
  GameObject* b = Templates::Instantiate(*a, Vec3{5, 0, 0}, 0);
  Steps(1);
  EXPECT_NE(a->GetComponent<Rigidbody>(), b->GetComponent<Rigidbody>());
  EXPECT_TRUE(a->GetComponent<Rigidbody>()->hasBody());
  EXPECT_TRUE(b->GetComponent<Rigidbody>()->hasBody());
  // The velocity was set on the template, which has no body. Movement here, about 3 × 0.02 = 0.06,
  // shows that the value was kept and applied to the copy's new body.
  EXPECT_GT(a->transform().position().x, 0);
  EXPECT_FALSE(tmpl->GetComponent<Rigidbody>()->hasBody());
}

}  // namespace
}  // namespace physics_test
