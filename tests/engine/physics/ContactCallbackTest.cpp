/*
 * Drops boxes onto floors and trigger areas and checks what the contact callbacks report and what
 * they tolerate. The first two tests read recorded contacts: what each side of a collision is
 * told, and which objects hear about a child collider. The other tests hang a lambda on a hook
 * component, so that the action runs inside the callback itself, while the contact is still being
 * delivered. They then step on and check that the world is consistent: no contact pairs left
 * behind, and an exit for each enter a side received.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Runs a test-supplied action from inside a contact callback.
class OnContact : public ComponentT<OnContact> {
 public:
  // May stay empty, in which case contacts are only counted.
  std::function<void(GameObject* other)> onEnter;
  // Collisions and triggers share these counters, so a test can switch a collider between the two
  // without changing its checks.
  int enters = 0, exits = 0;
  void OnCollisionEnter(const Collision& c) override { Fire(c.gameObject); }
  void OnTriggerEnter(Collider* other) override { Fire(other->gameObject()); }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnTriggerExit(Collider*) override { ++exits; }

 private:
  // The count goes up before the action runs and nothing follows the action, so this object is not
  // touched again after an action that may destroy it.
  void Fire(GameObject* other) {
    ++enters;
    if (onEnter) onEnter(other);
  }
};

using ContactCallbackTest = PhysicsTest;

// The floor's top is at 0.1 and the box's bottom starts at 1.9, so the box falls 1.8 units before
// contact. Both sides must see the same contact with opposite signs: normal y is 1 for the box and
// -1 for the floor.
TEST_F(ContactCallbackTest, CollisionCarriesBothSidesNormalAndRelativeVelocity) {
  GameObject* floor = Ground({0, 0}, {4, 0.2f}, 0, "Floor");
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* box = Box({0, 2}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Box");
  auto* boxLog = box->AddComponent<ContactLog>();
  engine.RunGameSeconds(1.5);
  ASSERT_EQ(boxLog->Count("CollisionEnter:Floor"), 1);
  ASSERT_EQ(floorLog->Count("CollisionEnter:Box"), 1);
  const Collision& b = boxLog->lastEnter;
  EXPECT_EQ(b.collider, floor->GetComponent<Collider>());
  // Ground makes a collider without a body, so the box is told of a collider but no rigidbody.
  EXPECT_EQ(b.rigidbody, nullptr);
  EXPECT_EQ(b.ownCollider, box->GetComponent<Collider>());
  EXPECT_EQ(b.ownRigidbody, box->GetComponent<Rigidbody>());
  EXPECT_NEAR(b.normal.y, 1, 1e-3f);   // pushes the box up, out of the floor
  EXPECT_GT(b.relativeVelocity.y, 4);  // the floor approaches the falling box from below
  ASSERT_GE(b.contactCount, 1);
  EXPECT_NEAR(b.point().y, 0.1f, 0.05f);
  const Collision& f = floorLog->lastEnter;
  EXPECT_EQ(f.collider, box->GetComponent<Collider>());
  EXPECT_EQ(f.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_NEAR(f.normal.y, -1, 1e-3f);
  EXPECT_LT(f.relativeVelocity.y, -4);
}

// The root has the body but no collider, and the foot has the collider but no body. One landing
// must therefore give one enter on each object, and the foot's collider must name the root's body
// as its own.
TEST_F(ContactCallbackTest, ChildColliderReportsToItsObjectAndItsBodysObject) {
  Ground({0, 0}, {4, 0.2f}, 0, "Floor");
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPosition(Vec2{0, 1});
  root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<ContactLog>();
  GameObject* foot = GameObject::Create("Foot", root);
  foot->transform().SetLocalPosition({0.5f, -0.3f, 0});
  foot->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
  auto* footLog = foot->AddComponent<ContactLog>();
  engine.RunGameSeconds(1.5);
  EXPECT_EQ(footLog->Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(rootLog->Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
  EXPECT_NEAR(foot->transform().position().x, 0.5f, 0.05f);  // the child shape sits where its object is
}

// Every structural change game code makes from a contact callback must be safe; run
// under the address sanitizer these also catch use after free.
TEST_F(ContactCallbackTest, CallbacksMayChangeTheWorld) {
  struct Case {
    const char* name;
    // Makes the floor a trigger, so the enter arrives through OnTriggerEnter instead of
    // OnCollisionEnter.
    bool trigger;
    std::function<void(GameObject* self, GameObject* other)> action;
    // Runs after the simulated time if both objects still exist; null when surviving the action is
    // all the case asks.
    std::function<void(GameObject* self, GameObject* other)> check;
  };
  const Case cases[] = {
      {"destroy self", false, [](GameObject* self, GameObject*) { Destroy(self); }, nullptr},
      {"destroy the other", false, [](GameObject*, GameObject* other) { Destroy(other); }, nullptr},
      {"destroy both from a trigger", true,
       [](GameObject* self, GameObject* other) {
         Destroy(self);
         Destroy(other);
       },
       nullptr},
      {"destroy own body component", false,
       [](GameObject* self, GameObject*) { Destroy(self->GetComponent<Rigidbody>()); }, nullptr},
      {"move self to a layer the floor ignores", false,
       [](GameObject* self, GameObject*) { self->SetLayer(5); },
       [](GameObject* self, GameObject*) { EXPECT_LT(self->transform().position().y, -1); }},
      {"turn kinematic", false,
       [](GameObject* self, GameObject*) {
         self->GetComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
         // A contact does not stop a kinematic body, so leftover falling speed could carry the box
         // below the height of 0 that the check requires.
         self->GetComponent<Rigidbody>()->SetVelocity({0, 0});
       },
       [](GameObject* self, GameObject*) { EXPECT_GT(self->transform().position().y, 0); }},
      {"spawn a body at the contact", false,
       [](GameObject* self, GameObject*) {
         GameObject* o = GameObject::Create("Spawned");
         // One unit above the box, so the new body does not start out overlapping it.
         o->transform().SetPosition(self->transform().position().xy() + Vec2{0, 1});
         o->AddComponent<Rigidbody>();
         o->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f});
       },
       nullptr},
  };
  // Matters only to the case that moves the box to layer 5; in the other cases both objects stay
  // on layer 0. It is turned on again after the loop.
  Physics::SetLayerCollision(5, 0, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Ground({0, 0}, {4, 0.2f}, 0, "Floor");
    floor->GetComponent<Collider>()->SetTrigger(c.trigger);
    GameObject* box = Box({0, 1}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Box");
    auto* hook = box->AddComponent<OnContact>();
    // An action may destroy either object, so these handles are tested before each use instead of
    // keeping raw pointers.
    Ref<GameObject> self(box), other(floor);
    int fired = 0;
    // Only the first enter runs the action; later ones just raise the count. The lambda holds a
    // reference to the local counter, so the box has to be gone before this round of the loop
    // ends.
    hook->onEnter = [&c, &fired, self, other](GameObject*) {
      if (fired++ == 0 && self && other) c.action(self.get(), other.get());
    };
    // Has no action, but gives the contact a listener on the floor's side too, after the box's
    // action may have changed the world.
    floor->AddComponent<OnContact>();
    engine.RunGameSeconds(2);
    EXPECT_GE(fired, 1);
    if (c.check && self && other) c.check(self.get(), other.get());
    if (self) Destroy(self.get());
    if (other) Destroy(other.get());
    // Walks a copy of the root list, so destroying objects cannot disturb the loop. This also
    // removes the spawned body, which no handle here refers to.
    for (GameObject* o : std::vector<GameObject*>(World::Current().roots())) Destroy(o);
    // The step lets the destruction reach the simulation before the pairs are counted.
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Current().contactPairCount(), 0u);
  }
  Physics::SetLayerCollision(5, 0, true);
}

// A body destroyed by the first side's callback must not reach the second side as an
// enter after its exit.
TEST_F(ContactCallbackTest, EnterIsNotDeliveredAfterTheExitOfTheSamePair) {
  GameObject* area = Ground({0, 0}, {1, 1}, 0, "Area");
  area->GetComponent<Collider>()->SetTrigger(true);
  auto* areaHook = area->AddComponent<OnContact>();
  GameObject* box = Box({0, 2}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Box");
  auto* boxHook = box->AddComponent<OnContact>();
  // Whichever side hears first turns the other side's collider off at once.
  areaHook->onEnter = [box](GameObject*) { box->GetComponent<Collider>()->SetEnabled(false); };
  boxHook->onEnter = [area](GameObject*) { area->GetComponent<Collider>()->SetEnabled(false); };
  engine.RunGameSeconds(1.5);
  // Either side may hear first, giving 1 + 0 or 0 + 1. A sum of 2 would mean the second side got
  // an enter for a pair that had already ended.
  EXPECT_EQ(areaHook->enters + boxHook->enters, 1);
  // The side that heard the enter must get one exit, and the side that heard nothing must get
  // none.
  EXPECT_EQ(areaHook->exits, areaHook->enters);
  EXPECT_EQ(boxHook->exits, boxHook->enters);
}

}  // namespace
}  // namespace physics_test
