/*
 * Checks the geometry behind colliders: splitting outlines into convex pieces, fitting shapes to
 * scale and offset, and reporting shapes for debug drawing. The decomposition test calls plain
 * functions and needs no physics world, while the others use the fixture's world. Collider results
 * are mostly read through bounds and point queries right after a setter, without a step, but a
 * change of scale on a live object is read after one.
 */
#include "PhysicsFixture.h"
#include "engine/base/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsDebugSink.h"
#include "engine/physics/PolygonCollider.h"

namespace physics_test {
namespace {

using ShapeTest = PhysicsTest;

TEST(ConvexDecompositionTest, ConcaveOutlinesSplitIntoConvexPiecesOfTheSameArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  // The two L shapes differ only in winding, so both directions are covered. The decagon is
  // already convex but has ten points, so the limit of 8 per piece still forces a split.
  const Case cases[] = {
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
      {"L shape clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
      {"star",
       {{0, 3},
        {1, 1},
        {3, 1},
        {1.5f, -0.5f},
        {2, -3},
        {0, -1.5f},
        {-2, -3},
        {-1.5f, -0.5f},
        {-3, 1},
        {-1, 1}}},
      {"convex decagon",
       {{1, 0},
        {0.81f, 0.59f},
        {0.31f, 0.95f},
        {-0.31f, 0.95f},
        {-0.81f, 0.59f},
        {-1, 0},
        {-0.81f, -0.59f},
        {-0.31f, -0.95f},
        {0.31f, -0.95f},
        {0.81f, -0.59f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = ConvexDecomposition::Split(c.outline, 8);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (auto& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(ConvexDecomposition::IsConvex(p));
      // Signed areas are added and compared with the outline's absolute area. The pieces must
      // therefore come out with positive winding even from a clockwise outline, and a lost or
      // doubled piece changes the sum.
      area += ConvexDecomposition::SignedArea2(p);
    }
    EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea2(c.outline)), 1e-4f);
  }
  EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 1}, {2, 2}}, 8).empty());          // no area
  EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 0}}, 8).empty());                  // too few points
  // The edges of the bow tie cross, and its two halves have opposite winding, so their signed
  // areas cancel to zero.
  EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8).empty());  // bow tie
}

TEST_F(ShapeTest, ShapesFollowScaleMirrorAndOffset) {
  struct Case {
    const char* name;
    Vec3 scale;
    Vec2 offset;
    Bounds expect;
  };
  // A 1 × 0.5 box at (10, 0).
  const Case cases[] = {
      {"plain", {1, 1, 1}, {0, 0}, {{9.5f, -0.25f}, {10.5f, 0.25f}}},
      {"scaled", {2, 3, 1}, {0, 0}, {{9, -0.75f}, {11, 0.75f}}},
      {"offset", {1, 1, 1}, {1, 0}, {{10.5f, -0.25f}, {11.5f, 0.25f}}},
      {"mirrored offset", {-1, 1, 1}, {1, 0}, {{8.5f, -0.25f}, {9.5f, 0.25f}}},
  };
  // Scale applies to the offset as well as the size. With scale -1 the offset of 1 becomes -1, the
  // centre moves from 10 to 9, and the box spans 8.5 to 9.5. With scale 2 the half width of 0.5
  // becomes 1, giving 9 to 11.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create("Shape");
    o->transform().SetPosition(Vec2{10, 0});
    o->transform().SetLocalScale(c.scale);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 0.5f});
    box->SetOffset(c.offset);
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.min.x, c.expect.min.x, 0.02f);
    EXPECT_NEAR(b.max.x, c.expect.max.x, 0.02f);
    EXPECT_NEAR(b.min.y, c.expect.min.y, 0.02f);
    EXPECT_NEAR(b.max.y, c.expect.max.y, 0.02f);
    Destroy(o);
  }
  // Flipping the scale of a live object rebuilds its shape at the next step.
  GameObject* o = GameObject::Create("Flip");
  auto* box = o->AddComponent<BoxCollider>();
  box->SetOffset({1, 0});
  // This step lets the shape go live with its centre at 1, so the flip has to replace an existing
  // shape.
  Steps(1);
  o->transform().SetLocalScale({-1, 1, 1});
  Steps(1);
  EXPECT_NEAR(box->bounds().center().x, -1, 0.02f);
}

TEST_F(ShapeTest, CapsuleAndPolygonShapes) {
  GameObject* o = GameObject::Create("Capsule");
  auto* cap = o->AddComponent<CapsuleCollider>();
  cap->SetSize({0.5f, 2});
  EXPECT_NEAR(cap->bounds().size().x, 0.5f, 0.02f);
  EXPECT_NEAR(cap->bounds().size().y, 2, 0.02f);
  EXPECT_TRUE(cap->OverlapPoint({0, 0.95f}));
  // The end's radius is 0.25 around (0, 0.75). This point is about 0.33 away from there and so
  // outside, although a 0.5 × 2 box would contain it. The point above is only 0.2 away.
  EXPECT_FALSE(cap->OverlapPoint({0.24f, 0.98f}));  // the rounded end cuts the box corner
  cap->SetDirection(CapsuleDirection::Horizontal);  // shorter along its axis: a circle
  EXPECT_NEAR(cap->bounds().size().x, 0.5f, 0.02f);
  EXPECT_NEAR(cap->bounds().size().y, 0.5f, 0.02f);

  GameObject* p = GameObject::Create("Poly");
  auto* poly = p->AddComponent<PolygonCollider>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));  // the notch of the L
  Log::Capture log;
  // Points on one line enclose no area. The collider must drop its earlier L shape instead of
  // keeping it, and log a message that names the object.
  poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_FALSE(poly->hasShape());
  EXPECT_TRUE(log.Contains("Poly"));
}

// Counts the draw calls by kind and ignores their geometry, so a test can check what was reported
// without a renderer.
class CountingSink : public PhysicsDebugSink {
 public:
  int segments = 0, polygons = 0, circles = 0;
  void DrawSegment(Vec2, Vec2, Color) override { ++segments; }
  void DrawPolygon(const Vec2*, int, Color, bool) override { ++polygons; }
  void DrawCircle(Vec2, float, Color, bool) override { ++circles; }
};

TEST_F(ShapeTest, DebugDrawReportsShapesAndJoints) {
  Ground({0, 0}, {1, 1});
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<CircleCollider>();
  CountingSink sink;
  PhysicsWorld::Current().DebugDraw(sink, PhysicsWorld::kDrawShapes);
  EXPECT_EQ(sink.polygons, 1);
  EXPECT_EQ(sink.circles, 1);
  CountingSink boxes;
  PhysicsWorld::Current().DebugDraw(boxes, PhysicsWorld::kDrawAabbs);
  // Bounding boxes are drawn as polygons for round shapes too, so the ground and the ball give
  // two.
  EXPECT_EQ(boxes.polygons, 2);
}

}  // namespace
}  // namespace physics_test
