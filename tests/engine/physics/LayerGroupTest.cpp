// Lanes kept apart in the simulation: what game code sees must not change.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsRegions.h"

namespace physics_test {
namespace {

constexpr int kLanes = 4;
constexpr int kGround0 = 16;
constexpr int kBody0 = 24;
constexpr int kShared = 7;  // a layer that meets every lane's bodies (a kick, a blade)

uint32_t Bit(int layer) {
  return 1u << layer;
}
float StripY(int lane) {
  return -0.3f * float(lane + 1);
}
float RestY(int lane) {
  return StripY(lane) + 0.05f + 0.1f;
}

// Four lanes, each a ground strip and a body layer meeting only each other, plus a
// shared layer meeting all bodies; `apart` also names the lanes as groups.
class LayerGroupTest : public PhysicsTest {
 protected:
  void Lanes(bool apart) {
    for (int a = kGround0; a < 32; ++a)
      for (int b = kGround0; b < 32; ++b) Physics::SetLayerCollision(a, b, false);
    std::vector<uint32_t> groups;
    for (int k = 0; k < kLanes; ++k) {
      Physics::SetLayerCollision(kGround0 + k, kBody0 + k, true);
      Physics::SetLayerCollision(kBody0 + k, kBody0 + k, true);
      Physics::SetLayerCollision(kGround0 + k, kShared, false);
      groups.push_back(Bit(kGround0 + k) | Bit(kBody0 + k));
    }
    if (apart) Physics::SetLayerGroups(groups);
    for (int k = 0; k < kLanes; ++k)
      Ground({0, StripY(k)}, {40, 0.1f}, kGround0 + k, "Lane" + std::to_string(k));
  }
};

// What queries, poses and contacts report of a small lane scene, with the lanes kept
// apart and without: the two must agree.
struct Seen {
  std::vector<float> values;
};

Seen Observe(Engine& engine, const std::function<GameObject*(Vec2, int)>& box) {
  std::vector<GameObject*> boxes;
  for (int k = 0; k < kLanes; ++k) boxes.push_back(box({float(k), 0.5f}, k));
  for (int i = 0; i < 90; ++i) engine.Frame(Clock::kFixedStep);
  Seen s;
  auto add = [&s](float v) { s.values.push_back(v); };
  for (int k = 0; k < kLanes; ++k) {
    GameObject* b = boxes[size_t(k)];
    add(b->transform().position().y);
    add(b->GetComponent<Rigidbody>()->position().y);
    add(b->GetComponent<Rigidbody>()->worldCenterOfMass().y);
    add(b->GetComponent<Collider>()->bounds().min.y);
    add(b->GetComponent<Collider>()->OverlapPoint(b->transform().position().xy()) ? 1.0f : 0.0f);
    add(b->GetComponent<ContactLog>()->lastEnter.contactCount > 0
            ? b->GetComponent<ContactLog>()->lastEnter.contacts[0].point.y
            : -99);
    RaycastHit hit;
    const bool down = Physics::Raycast({float(k), 2}, {0, -1}, 5, &hit, Bit(kBody0 + k));
    add(down ? hit.point.y : -99);
    add(down && hit.collider == b->GetComponent<Collider>() ? 1.0f : 0.0f);
    add(float(Physics::RaycastAll({float(k), 2}, {0, -1}, 5).size()));
    add(float(Physics::OverlapCircleAll({float(k), RestY(k)}, 0.05f, Bit(kBody0 + k)).size()));
    add(float(Physics::OverlapBoxAll({float(k), RestY(k)}, {0.05f, 0.05f}, 0).size()));
    add(float(Physics::OverlapPointAll({float(k), RestY(k)}).size()));
    add(float(Physics::OverlapBoundsAll(Bounds{{float(k) - 0.05f, -3}, {float(k) + 0.05f, 3}}).size()));
  }
  // Across all lanes at once, nearest first.
  const auto across = Physics::RaycastAll({-1, RestY(2)}, {1, 0}, 10, Physics::kAllLayers);
  add(float(across.size()));
  for (const RaycastHit& h : across) add(h.point.x);
  return s;
}

TEST_F(LayerGroupTest, QueriesPosesAndContactsAreTheSameWithTheLanesApart) {
  auto box = [this](Vec2 at, int lane) {
    GameObject* o = Box(at, {0.2f, 0.2f}, BodyType::Dynamic, kBody0 + lane, "Body" + std::to_string(lane));
    o->AddComponent<ContactLog>();
    return o;
  };
  Seen with[2];
  for (int apart = 0; apart < 2; ++apart) {
    Engine e;
    Physics::ResetLayerCollisions();
    Lanes(apart == 1);
    with[apart] = Observe(e, box);
  }
  ASSERT_EQ(with[0].values.size(), with[1].values.size());
  for (size_t i = 0; i < with[0].values.size(); ++i) {
    SCOPED_TRACE("value " + std::to_string(i));
    EXPECT_NEAR(with[0].values[i], with[1].values[i], 1e-4f);
  }
  // The scene is what it should be: each box rests on its own strip.
  for (int k = 0; k < kLanes; ++k) EXPECT_NEAR(with[1].values[size_t(k) * 13], RestY(k), 0.02f);
}

TEST_F(LayerGroupTest, ASharedTriggerMeetsEveryLane) {
  Lanes(true);
  std::vector<GameObject*> bodies;
  for (int k = 0; k < kLanes; ++k)
    bodies.push_back(
        Box({0, RestY(k)}, {0.2f, 0.2f}, BodyType::Kinematic, kBody0 + k, "Limb" + std::to_string(k)));
  // A trigger on a kinematic body (its shapes live on a stand-in), moved by its transform.
  GameObject* blade = Box({5, -0.8f}, {0.3f, 2}, BodyType::Kinematic, kShared, "Blade");
  blade->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* log = blade->AddComponent<ContactLog>();
  Steps(2);
  ASSERT_TRUE(PhysicsWorld::Current().regions().separated());
  EXPECT_EQ(log->touching, 0);
  blade->transform().SetPosition(Vec2{0, -0.8f});
  Steps(1);
  EXPECT_EQ(log->touching, kLanes) << "the enters come in the step the blade arrives";
  blade->transform().SetPosition(Vec2{5, -0.8f});
  Steps(1);
  EXPECT_EQ(log->touching, 0);
  blade->transform().SetPosition(Vec2{0, -0.8f});
  Steps(1);
  ASSERT_EQ(log->touching, kLanes);
  // A limb changing lane keeps touching; the blade going away reports every exit.
  log->events.clear();
  bodies[0]->SetLayer(kBody0 + 3);
  Steps(2);
  EXPECT_EQ(log->touching, kLanes);
  EXPECT_EQ(log->Count("TriggerExit:Limb0"), 0);
  Destroy(blade->GetComponent<BoxCollider>());
  Steps(1);
  EXPECT_EQ(log->touching, 0);
}

TEST_F(LayerGroupTest, JoinedBodiesStayTogether) {
  struct Case {
    const char* name;
    int otherLayer;  // -1: joined to the world
  };
  const Case cases[] = {{"to a body on its lane", kBody0 + 1},
                        {"to a body on another lane", kBody0 + 2},
                        {"to a body on a shared layer", kShared},
                        {"to the world", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Physics::ResetLayerCollisions();
    Lanes(true);
    GameObject* limb = Box({0, 0.5f}, {0.2f, 0.2f}, BodyType::Dynamic, kBody0 + 1, "Limb");
    auto* hinge = limb->AddComponent<HingeJoint>();
    hinge->SetAnchor({0.3f, 0});
    GameObject* other = nullptr;
    if (c.otherLayer >= 0) {
      other = Box({0.3f, 0.5f}, {0.2f, 0.2f}, BodyType::Dynamic, c.otherLayer, "Other");
      hinge->SetConnectedBody(other->GetComponent<Rigidbody>());
    }
    for (int i = 0; i < 60; ++i) e.Frame(Clock::kFixedStep);
    const Vec2 anchor = limb->transform().TransformPoint({0.3f, 0});
    if (other) {
      EXPECT_LT((anchor - other->transform().position().xy()).Length(), 0.05f);
    } else {
      EXPECT_LT((anchor - Vec2{0.3f, 0.5f}).Length(), 0.05f) << "hangs from its world anchor";
    }
    if (c.otherLayer == kBody0 + 1) {
      EXPECT_LT(limb->transform().position().y, RestY(1) + 0.2f) << "on its strip";
    }
  }
}

TEST_F(LayerGroupTest, LanesThatMeetAreNotKeptApart) {
  Lanes(true);
  Physics::SetLayerCollision(kBody0, kBody0 + 1, true);  // lane 0's bodies now meet lane 1's
  GameObject* shelf = Box({0, 1}, {0.4f, 0.2f}, BodyType::Static, kBody0, "Shelf");
  GameObject* box = Box({0, 2}, {0.2f, 0.2f}, BodyType::Dynamic, kBody0 + 1, "Box");
  Steps(60);
  EXPECT_FALSE(PhysicsWorld::Current().regions().separated());
  EXPECT_NEAR(box->transform().position().y, shelf->transform().position().y + 0.2f, 0.02f);
}

}  // namespace
}  // namespace physics_test
