/*
 * Checks which enter and exit reports triggers send, to whom, and in which step. A ContactLog on
 * an object records each report as its kind and the other object's name, and the tests compare the
 * whole list, so a missing, repeated or misplaced report fails. Bodies reach the trigger by
 * falling, by having their transforms moved, or by starting inside it. Reports are read after
 * steps have run. Tests that loop over cases destroy their objects and run a step before the next
 * case, so that one case's contacts cannot reach another's log.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Templates.h"

namespace physics_test {
namespace {

// Supplies the trigger area most tests share. Area returns the log instead of the object, so a
// test that must remove the area reaches it through gameObject().
class TriggerTest : public PhysicsTest {
 protected:
  // A static trigger area 1 × 1 at `center` with a ContactLog on it.
  ContactLog* Area(Vec2 center, const std::string& name = "Area") {
    GameObject* a = Ground(center, {1, 1}, 0, name);
    a->GetComponent<Collider>()->SetTrigger(true);
    return a->AddComponent<ContactLog>();
  }
};

TEST_F(TriggerTest, FallingBodyEntersAndLeavesOnce) {
  ContactLog* area = Area({0, 0});
  // Nothing lies below the area, so the box falls right through it and both reports arrive within
  // the two seconds.
  GameObject* box = Box({0, 2}, {0.2f, 0.2f});
  auto* boxLog = box->AddComponent<ContactLog>();
  engine.RunGameSeconds(2);
  EXPECT_EQ(area->events, (std::vector<std::string>{"TriggerEnter:Box", "TriggerExit:Box"}));
  EXPECT_EQ(boxLog->events, (std::vector<std::string>{"TriggerEnter:Area", "TriggerExit:Area"}));
}

// Kinematic limbs driven by their transforms (animation) must still report static and
// kinematic trigger areas, and a kinematic trigger must report static solids.
TEST_F(TriggerTest, TransformDrivenKinematicBodiesEnterAndLeave) {
  struct Case {
    const char* name;
    bool limbIsTrigger;
    BodyType areaBody;  // Static: a collider without a body
  };
  const Case cases[] = {
      {"kinematic limb, static trigger", false, BodyType::Static},
      {"kinematic limb, kinematic trigger", false, BodyType::Kinematic},
      {"kinematic trigger, static solid", true, BodyType::Static},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* area = GameObject::Create("Area");
    area->transform().SetPosition(Vec2{0, 0});
    // A static area gets no Rigidbody at all, which covers a collider that stands alone.
    if (c.areaBody != BodyType::Static) area->AddComponent<Rigidbody>()->SetBodyType(c.areaBody);
    // Exactly one of the two colliders is a trigger in each case, so a report cannot depend on
    // both having the flag.
    area->AddComponent<BoxCollider>()->SetTrigger(!c.limbIsTrigger);
    auto* areaLog = area->AddComponent<ContactLog>();
    GameObject* limb = Box({-3, 0}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "Limb");
    limb->GetComponent<Collider>()->SetTrigger(c.limbIsTrigger);
    auto* limbLog = limb->AddComponent<ContactLog>();
    // Each report comes in the step in which the limb's shape arrives or leaves, not later.
    bool wasOverlapping = false;
    for (int i = 0; i <= 60; ++i) {  // -3 → +3 in steps of 0.1
      limb->transform().SetPosition(Vec2{-3 + 0.1f * float(i), 0});
      Steps(1);
      const bool overlapping =
          limb->GetComponent<Collider>()->bounds().Intersects(area->GetComponent<Collider>()->bounds());
      // The bounds serve as an independent measure of overlap, which works because neither box is
      // rotated. The log is checked in the step where the overlap changes: one event once the limb
      // is in, two once it is out. A report that is a step late fails here, though the final lists
      // would still match.
      if (overlapping != wasOverlapping) {
        EXPECT_EQ(areaLog->events.size(), overlapping ? 1u : 2u) << "step " << i;
      }
      wasOverlapping = overlapping;
    }
    EXPECT_EQ(areaLog->events, (std::vector<std::string>{"TriggerEnter:Limb", "TriggerExit:Limb"}));
    EXPECT_EQ(limbLog->events, (std::vector<std::string>{"TriggerEnter:Area", "TriggerExit:Area"}));
    Destroy(area);
    Destroy(limb);
    Steps(1);
  }
}

TEST_F(TriggerTest, StaticAndKinematicSolidsWithoutTriggersReportNothing) {
  GameObject* wall = Ground({0, 0}, {1, 1}, 0, "Wall");
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* limb = Box({-3, 0}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "Limb");
  for (int i = 0; i <= 60; ++i) {
    // The limb crosses the wall on its way from -3 to 3, so the empty log shows that overlap alone
    // is not reported when neither side is a trigger.
    limb->transform().SetPosition(Vec2{-3 + 0.1f * float(i), 0});
    Steps(1);
  }
  EXPECT_TRUE(wallLog->events.empty());
}

// A trigger that counts touching limbs stays exact when limbs disappear while inside.
TEST_F(TriggerTest, ColliderThatGoesAwayWhileTouchingReportsExit) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*remove)(GameObject* limb);
  };
  const Case cases[] = {
      {"object destroyed", [](GameObject* o) { Destroy(o); }},
      {"collider destroyed", [](GameObject* o) { Destroy(o->GetComponent<Collider>()); }},
      {"collider disabled", [](GameObject* o) { o->GetComponent<Collider>()->SetEnabled(false); }},
      {"object deactivated", [](GameObject* o) { o->SetActive(false); }},
      {"destroyed with a delay", [](GameObject* o) { Destroy(o, 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog* area = Area({0, 0});
    // A spans 0.1 to 0.3 in y and B spans -0.3 to -0.1. Both lie inside the area without touching
    // each other, so removing A must leave B counted.
    GameObject* a = Box({0, 0.2f}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "A");
    GameObject* b = Box({0, -0.2f}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "B");
    Ref<GameObject> aRef(a);
    Steps(2);
    ASSERT_EQ(area->touching, 2);
    c.remove(a);
    // The wait of 0.2 s outlasts the 0.1 s delay of the last case.
    engine.RunGameSeconds(0.2);
    EXPECT_EQ(area->touching, 1);
    // The exit must be reported once: without it the count would stay at 2, and a second one would
    // take B's place out of the count.
    EXPECT_EQ(area->Count("TriggerExit:A"), 1);
    Destroy(b);
    Steps(1);
    EXPECT_EQ(area->touching, 0);
    Destroy(area->gameObject());
    // A survives the cases that only remove or disable its collider or deactivate it, and must
    // then be destroyed here. The Ref shows whether it still exists, which the raw pointer cannot.
    if (aRef) Destroy(aRef.get());
    Steps(1);
  }
}

TEST_F(TriggerTest, ShapeMadeOfSeveralPiecesReportsOnce) {
  ContactLog* area = Area({0, 0});
  GameObject* cap = GameObject::Create("Capsule");
  cap->transform().SetPosition(Vec2{0, 3});
  cap->AddComponent<Rigidbody>();
  cap->AddComponent<CapsuleCollider>()->SetSize({0.3f, 1});
  engine.RunGameSeconds(2);
  // However many pieces make up the capsule, the first one in and the last one out must be the
  // only ones reported.
  EXPECT_EQ(area->events, (std::vector<std::string>{"TriggerEnter:Capsule", "TriggerExit:Capsule"}));
}

TEST_F(TriggerTest, TypeChangeOrShapeRebuildWhileInsideReportsNothingNew) {
  ContactLog* area = Area({0, 0});
  GameObject* limb = Box({0, 0}, {0.2f, 0.2f}, BodyType::Kinematic, 0, "Limb");
  Steps(2);
  ASSERT_EQ(area->events, (std::vector<std::string>{"TriggerEnter:Limb"}));
  // Gravity is turned off before the body becomes dynamic, so the limb stays inside and a real
  // exit cannot be mistaken for one caused by the rebuild.
  limb->GetComponent<Rigidbody>()->SetGravityScale(0);
  limb->GetComponent<Rigidbody>()->SetBodyType(BodyType::Dynamic);
  limb->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f});
  Steps(3);
  // The list must be unchanged. An exit followed by a new enter would leave the overlap count
  // right but still run the game's reactions twice.
  EXPECT_EQ(area->events, (std::vector<std::string>{"TriggerEnter:Limb"}));
}

// Turning a solid into a trigger while touching ends the collision and starts a trigger overlap.
TEST_F(TriggerTest, SolidTurnedTriggerSwitchesKindOfReport) {
  // The floor's top is at 0.1 and the box's underside starts at 0.2, so the box falls a short way
  // before the collision begins.
  Ground({0, 0}, {4, 0.2f}, 0, "Floor");
  GameObject* box = Box({0, 0.3f}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Box");
  auto* log = box->AddComponent<ContactLog>();
  engine.RunGameSeconds(0.5);
  ASSERT_EQ(log->events, (std::vector<std::string>{"CollisionEnter:Floor"}));
  // A trigger is not held up by the floor, so the box is made kinematic and stopped first. If it
  // stayed dynamic it would sink through and could add an exit.
  box->GetComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  box->GetComponent<Rigidbody>()->SetVelocity({0, 0});
  box->GetComponent<Collider>()->SetTrigger(true);
  Steps(2);
  // The order matters as well: the collision must end before the trigger overlap begins.
  EXPECT_EQ(log->events,
            (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor", "TriggerEnter:Floor"}));
}

}  // namespace
}  // namespace physics_test
