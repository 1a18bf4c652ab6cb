/*
 * Checks ray and overlap queries against a fixed row of targets along the x axis. The fixture
 * places the targets and steps once, and the tests then compare the names of the colliders found
 * with the expected lists. They cover layer masks, trigger handling, rays that start inside a
 * collider or have no length, and when a moved object is seen at its new place. Global query flags
 * changed by a test are set back by the base SetUp before the next one.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Each target is 0.5 wide and 1 high, so along the ray Near covers 1.75 to 2.25, Trigger 2.75 to
  // 3.25, Mid 3.75 to 4.25 and Far 5.75 to 6.25.
  void SetUp() override {
    PhysicsTest::SetUp();
    // A row of targets along +x: near (layer 24), middle (layer 25), far (layer 24), and
    // a trigger (layer 24) between near and middle.
    near_ = Ground({2, 0}, {0.5f, 1}, 24, "Near");
    mid_ = Ground({4, 0}, {0.5f, 1}, 25, "Mid");
    far_ = Ground({6, 0}, {0.5f, 1}, 24, "Far");
    // Created last but second along the ray, so hits listed in creation order would fail the
    // ordering test.
    trig_ = Ground({3, 0}, {0.5f, 1}, 24, "Trigger");
    trig_->GetComponent<Collider>()->SetTrigger(true);
    Steps(1);
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
  }
  GameObject *near_, *mid_, *far_, *trig_;
};

TEST_F(RaycastTest, AllHitsComeInOrderOfDistanceUnderTheMask) {
  struct Case {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    // The short ray of 3.9 gets past Mid's face at 3.75 but not to Far's at 5.75.
    float distance;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"everything", Physics::kAllLayers, QueryTriggers::UseGlobal, 20, {"Near", "Trigger", "Mid", "Far"}},
      {"layer 24 only", 1u << 24, QueryTriggers::UseGlobal, 20, {"Near", "Trigger", "Far"}},
      {"skip triggers", Physics::kAllLayers, QueryTriggers::Ignore, 20, {"Near", "Mid", "Far"}},
      {"short ray", Physics::kAllLayers, QueryTriggers::Ignore, 3.9f, {"Near", "Mid"}},
      {"no layer", 1u << 3, QueryTriggers::UseGlobal, 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hits = Physics::RaycastAll({0, 0}, {1, 0}, c.distance, c.mask, c.triggers);
    EXPECT_EQ(Names(hits), c.expect);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  }
  // The distance stays in world units: 1.75 to Near's face, not half of that for a direction of
  // length 2.
  auto hits = Physics::RaycastAll({0, 0}, {2, 0}, 20);  // direction need not be unit
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0].distance, 1.75f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, 1.75f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
}

TEST_F(RaycastTest, FirstHitGlobalTriggerFlagAndDegenerateRays) {
  RaycastHit hit;
  // Starts at 2.5, in the gap between Near and Trigger, so the trigger is first in line and Mid is
  // next when triggers are skipped.
  ASSERT_TRUE(Physics::Raycast({2.5f, 0}, {1, 0}, 20, &hit));
  EXPECT_EQ(hit.collider->gameObject(), trig_);
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast({2.5f, 0}, {1, 0}, 20, &hit));
  EXPECT_EQ(hit.collider->gameObject(), mid_);
  // Include asked for by the call wins over the global flag, which is still off here.
  ASSERT_TRUE(Physics::Raycast({2.5f, 0}, {1, 0}, 20, &hit, Physics::kAllLayers, QueryTriggers::Include));
  EXPECT_EQ(hit.collider->gameObject(), trig_);
  Physics::queriesHitTriggers = true;

  // Passes well above the targets, which end at y = 0.5. The next three rays have no direction, no
  // length and a negative length, and must find nothing.
  EXPECT_FALSE(Physics::Raycast({0, 5}, {1, 0}, 20, &hit));
  EXPECT_FALSE(Physics::Raycast({0, 0}, {0, 0}, 20, &hit));
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 0, &hit));
  EXPECT_TRUE(Physics::RaycastAll({0, 0}, {1, 0}, -1).empty());
}

// The ray starts at Near's centre. With the flag off Near is left out altogether, not reported at
// the face where the ray leaves it.
TEST_F(RaycastTest, RayStartingInsideHitsAtZeroUnlessTurnedOff) {
  auto hits = Physics::RaycastAll({2, 0}, {1, 0}, 20, Physics::kAllLayers, QueryTriggers::Ignore);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Mid", "Far"}));
  EXPECT_EQ(hits[0].distance, 0);
  Physics::queriesStartInColliders = false;
  hits = Physics::RaycastAll({2, 0}, {1, 0}, 20, Physics::kAllLayers, QueryTriggers::Ignore);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Mid", "Far"}));
}

TEST_F(RaycastTest, ColliderOfSeveralShapesIsReportedOnce) {
  GameObject* cap = GameObject::Create("Capsule");
  cap->transform().SetPosition(Vec2{0, 3});
  auto* c = cap->AddComponent<CapsuleCollider>();
  c->SetSize({2, 0.5f});
  c->SetDirection(CapsuleDirection::Horizontal);  // two circles and a box along the ray
  Steps(1);
  auto hits = Physics::RaycastAll({-3, 3}, {1, 0}, 6);
  ASSERT_EQ(hits.size(), 1u);
  // The capsule spans x from -1 to 1, so a ray from -3 meets it after 2 units.
  EXPECT_NEAR(hits[0].distance, 2, 1e-3f);
}

TEST_F(RaycastTest, OverlapQueries) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name());
    // Sorted because these checks are about which colliders are found, not their order.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The circle reaches from 2.2 to 2.8, just into Near's right edge at 2.25 and Trigger's left
  // edge at 2.75.
  EXPECT_EQ(names(Physics::OverlapCircleAll({2.5f, 0}, 0.3f)), (std::vector<std::string>{"Near", "Trigger"}));
  EXPECT_EQ(names(Physics::OverlapCircleAll({2.5f, 0}, 0.3f, Physics::kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(Physics::OverlapBoxAll({4, 0}, {5, 0.2f}, 0)),
            (std::vector<std::string>{"Far", "Mid", "Near", "Trigger"}));
  // The same box stood upright covers only the middle target.
  EXPECT_EQ(names(Physics::OverlapBoxAll({4, 0}, {5, 0.2f}, 90)), (std::vector<std::string>{"Mid"}));
  ASSERT_NE(Physics::OverlapPoint({6.1f, 0.4f}), nullptr);
  // The point lies within Far, which ends at x = 6.25 and y = 0.5. At y = 0.6 it is above Far, and
  // the last mask admits only layer 25, which Far is not on.
  EXPECT_EQ(Physics::OverlapPoint({6.1f, 0.4f})->gameObject(), far_);
  EXPECT_EQ(Physics::OverlapPoint({6.1f, 0.6f}), nullptr);
  EXPECT_EQ(Physics::OverlapPoint({6.1f, 0.4f}, 1u << 25), nullptr);
}

// A layer with few colliders is tested one by one, a crowded one through the
// broadphase: both must answer alike, through layer changes, bodies taken out
// of the simulation and colliders going away.
TEST_F(RaycastTest, BoundsQueryAnswersAlikeOnSparseAndCrowdedLayers) {
  for (int crowd : {0, 40}) {
    SCOPED_TRACE(crowd);
    std::vector<GameObject*> extras;
    // The crowd stands at x = 100 and beyond, far outside the queried bounds, so it adds to the
    // layer's count without changing the expected names.
    for (int i = 0; i < crowd; ++i) extras.push_back(Ground({100 + float(i), 0}, {0.5f, 1}, 24, "Crowd"));
    GameObject* off = Box({5, 0}, {0.5f, 1}, BodyType::Static, 24, "Off");
    // Lies inside the queried bounds on layer 24, so it would show up in the lists if bodies out
    // of the simulation were counted.
    off->GetComponent<Rigidbody>()->SetSimulated(false);
    Steps(1);
    const Bounds box{{1.5f, -1}, {6.5f, 1}};
    auto names = [&box](uint32_t mask, QueryTriggers triggers = QueryTriggers::UseGlobal) {
      std::vector<std::string> out;
      for (Collider* c : Physics::OverlapBoundsAll(box, mask, triggers))
        out.push_back(c->gameObject()->name());
      std::sort(out.begin(), out.end());
      return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(1u << 24), (Names{"Far", "Near", "Trigger"}));
    EXPECT_EQ(names(1u << 24, QueryTriggers::Ignore), (Names{"Far", "Near"}));
    // No step follows the layer change, so the query must see it at once.
    near_->SetLayer(25);
    EXPECT_EQ(names(1u << 24), (Names{"Far", "Trigger"}));
    EXPECT_EQ(names(1u << 25), (Names{"Mid", "Near"}));
    near_->SetLayer(24);
    Destroy(far_->GetComponent<Collider>());
    // Carries out the pending destruction without a step, so the query is tested right after the
    // collider goes.
    engine.world().FlushDestroyed();
    EXPECT_EQ(names(1u << 24), (Names{"Near", "Trigger"}));
    // Gives Far its collider back, since the second round expects the full row again.
    far_->AddComponent<BoxCollider>()->SetSize({0.5f, 1});
    for (GameObject* o : extras) Destroy(o);
    Destroy(off);
    Steps(1);
  }
}

TEST_F(RaycastTest, QueriesSeeMovesAfterTheNextStepOrASync) {
  near_->transform().SetPosition(Vec2{2, 10});
  auto first = [] {
    // Takes the first hit without checking for an empty list; Mid and Far stay on the ray
    // throughout, so there is one.
    return Physics::RaycastAll({0, 0}, {1, 0}, 20, Physics::kAllLayers, QueryTriggers::Ignore)[0]
        .collider->gameObject()
        ->name();
  };
  // Near has already moved to y = 10, but queries still find it at its old place until a sync or a
  // step.
  EXPECT_EQ(first(), "Near");
  Physics::SyncTransforms();
  EXPECT_EQ(first(), "Mid");
  near_->transform().SetPosition(Vec2{2, 0});
  Steps(1);
  EXPECT_EQ(first(), "Near");
}

}  // namespace
}  // namespace physics_test
