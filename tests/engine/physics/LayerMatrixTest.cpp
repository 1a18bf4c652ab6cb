/*
 * Checks that the layer matrix decides which bodies and grounds meet, and that layer names map to
 * numbers and back. The lane tests drop boxes over a stack of strips and read the height at which
 * each comes to rest, which tells which strip stopped it. One of them changes a layer or the
 * matrix under a resting box, to show that existing contacts are filtered again.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr int kLanes = 8;
constexpr int kGroundLayer0 = 16;
constexpr int kBodyLayer0 = 24;

// Eight ground strips stacked downwards, lane 0 highest, each on its own layer; each
// body layer collides with its own lane's ground only.
class LaneTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Clears pairs among layers 16 to 31 only, so layer 0 still meets the strips. The loop below
    // then turns on 16 with 24, 17 with 25, up to 23 with 31.
    for (int a = kGroundLayer0; a < 32; ++a)
      for (int b = kGroundLayer0; b < 32; ++b) Physics::SetLayerCollision(a, b, false);
    for (int k = 0; k < kLanes; ++k) Physics::SetLayerCollision(kGroundLayer0 + k, kBodyLayer0 + k, true);
    for (int k = 0; k < kLanes; ++k)
      Ground({0, StripY(k)}, {40, 0.1f}, kGroundLayer0 + k, "Lane" + std::to_string(k));
  }
  static float StripY(int lane) { return -0.3f * float(lane + 1); }
  // Lane 1 has its strip at -0.6, so a box of size 0.2 rests at -0.45.
  static float RestY(int lane) { return StripY(lane) + 0.05f + 0.1f; }  // strip half height + box half size
};

TEST_F(LaneTest, BodyRestsOnItsOwnLaneAndFallsThroughTheOthers) {
  std::vector<GameObject*> bodies;
  for (int k = 0; k < kLanes; ++k)
    bodies.push_back(Box({float(k) * 2 - 7, 1}, {0.2f, 0.2f}, BodyType::Dynamic, kBodyLayer0 + k));
  GameObject* unlayered = Box({9, 1}, {0.2f, 0.2f}, BodyType::Dynamic, 0, "Default");
  engine.RunGameSeconds(3);
  for (int k = 0; k < kLanes; ++k) {
    SCOPED_TRACE("lane " + std::to_string(k));
    EXPECT_NEAR(bodies[size_t(k)]->transform().position().y, RestY(k), 0.02f);
  }
  // Layer 0 collides with everything, so it stops on the highest strip.
  EXPECT_NEAR(unlayered->transform().position().y, RestY(0), 0.02f);
}

TEST_F(LaneTest, ContactsAreRefilteredWhenLayersOrTheMatrixChange) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> change;
    int expectLane;  // -1: falls through everything
  };
  const Case cases[] = {
      {"move to lane 5", [](GameObject* o) { o->SetLayer(kBodyLayer0 + 5); }, 5},
      {"matrix drops lane 1",
       [](GameObject*) { Physics::SetLayerCollision(kGroundLayer0 + 1, kBodyLayer0 + 1, false); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* body = Box({0, 0}, {0.2f, 0.2f}, BodyType::Dynamic, kBodyLayer0 + 1);
    engine.RunGameSeconds(1.5);
    ASSERT_NEAR(body->transform().position().y, RestY(1), 0.02f);
    c.change(body);
    engine.RunGameSeconds(2);
    if (c.expectLane >= 0) {
      EXPECT_NEAR(body->transform().position().y, RestY(c.expectLane), 0.02f);
    } else {
      // The lowest strip is at -2.4, so the body must be below -3.4.
      EXPECT_LT(body->transform().position().y, StripY(kLanes - 1) - 1);
    }
    Destroy(body);
    // Undoes the second case, so that each round starts with lane 1 solid.
    Physics::SetLayerCollision(kGroundLayer0 + 1, kBodyLayer0 + 1, true);
  }
}

TEST(LayerNames, NamesMapToLayersBothWays) {
  // The names are global and this test has no fixture, so it resets them both before and after.
  Physics::ResetLayerNames();
  Physics::SetLayerName(16, "Ground1");
  EXPECT_EQ(Physics::NameToLayer("Ground1"), 16);
  EXPECT_EQ(Physics::LayerToName(16), "Ground1");
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
  EXPECT_EQ(Physics::NameToLayer(""), -1);
  Physics::SetLayerName(40, "Bad");  // out of range: logged and ignored
  EXPECT_EQ(Physics::NameToLayer("Bad"), -1);
  Physics::ResetLayerNames();
}

}  // namespace
}  // namespace physics_test
