#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Templates.h"

using namespace engine;
using engine::test::RenderScene;

namespace {

TEST(LineRendererTest, WidthAndColourRunAlongTheLength) {
  RenderScene scene;
  GameObject* o = GameObject::Create("Trace");
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line->startWidth = 0.5f;  // 36 px
  line->endWidth = 0;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 0};
  const DrawList& list = scene.system->BuildFrame();
  // Flat colour like the background, so one command: the background's quad, then the line.
  ASSERT_EQ(list.commands.size(), 1u);
  ASSERT_EQ(list.vertices.size(), 6u + 12u);  // two segments
  const DrawVertex* v = &list.vertices[6];
  // First segment: its start edge is 36 px across, coloured with the start colour.
  EXPECT_NEAR(Distance(v[0].position, v[5].position), 36, 1e-3);
  EXPECT_EQ(v[0].color, line->startColor);
  // The middle point: half width, half colour.
  EXPECT_NEAR(Distance(v[1].position, v[2].position), 18, 1e-3);
  EXPECT_NEAR(v[1].color.r, 0.5f, 1e-5);
  EXPECT_NEAR(v[1].position.x, 640, 1e-3);
  EXPECT_NEAR(v[7].position.x, 640 + 144, 1e-3);  // the last point
  EXPECT_EQ(v[7].color, line->endColor);

  // In local space the points move with the object.
  line->useWorldSpace = false;
  o->transform().SetPosition(Vec3{1, 0, 0});
  const DrawList& moved = scene.system->BuildFrame();
  EXPECT_NEAR(moved.vertices[6 + 1].position.x, 640 + 72, 1e-3);

  // Fewer than two points, or every point off screen, draws nothing.
  line->SetPositionCount(1);
  EXPECT_EQ(scene.system->BuildFrame().vertices.size(), 6u);
  line->SetPositions({{20, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(scene.system->BuildFrame().vertices.size(), 6u);
  EXPECT_EQ(scene.system->stats().culled, 1);
}

TEST(LineRendererTest, SharpTurnsKeepTheirMitresBounded) {
  RenderScene scene;
  auto* line = GameObject::Create("Zigzag")->AddComponent<LineRenderer>();
  line->SetPositions(
      {{-1, 0, 0}, {1, 0, 0}, {-1, 0.05f, 0}, {-1, 0.05f, 0}});  // a hairpin and a duplicate point
  line->startWidth = line->endWidth = 0.2f;
  const DrawList& list = scene.system->BuildFrame();
  ASSERT_EQ(list.vertices.size(), 6u + 12u);  // background, two segments
  for (uint32_t i = 6; i < list.vertices.size(); ++i) {
    const Vec2 p = list.vertices[i].position;
    EXPECT_LT(std::abs(p.x - 640), 72 + 2 * 0.2f * 72 + 1e-3);
  }
}

class TrailTest : public ::testing::Test {
 protected:
  TrailTest() {
    arrow = GameObject::Create("Arrow");
    trail = arrow->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.05f;
  }
  void Fly(int frames, Vec2 velocity) {
    for (int i = 0; i < frames; ++i) {
      arrow->transform().Translate(velocity * (1 / 60.f));
      scene.engine.Frame(1 / 60.f);
    }
  }
  RenderScene scene;
  GameObject* arrow;
  TrailRenderer* trail;
};

TEST_F(TrailTest, RecordsWhileMovingAndForgetsAfterItsTime) {
  Fly(30, {6, 0});  // 0.1 unit per frame: a point every frame
  EXPECT_GE(trail->pointCount(), 29);
  EXPECT_LE(trail->pointCount(), 31);
  const DrawList& list = scene.system->drawList();
  ASSERT_GT(list.vertices.size(), 6u + 6u * 28u);  // background, then a segment per point
  // Newest end: full width and colour; oldest: faded out.
  const DrawVertex& head = list.vertices[list.vertices.size() - 5];
  const DrawVertex& tail = list.vertices[6];
  EXPECT_GT(head.color.a, 0.95f);
  EXPECT_LT(tail.color.a, 0.1f);

  Fly(20, {0, 0});  // standing still: nothing new, old points expire
  EXPECT_LE(trail->pointCount(), 12);
  Fly(20, {0, 0});
  EXPECT_EQ(trail->pointCount(), 1);                        // only the resting position
  EXPECT_EQ(scene.system->drawList().vertices.size(), 6u);  // which draws nothing
  trail->emitting = false;
  Fly(40, {0, 0});
  EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(TrailTest, PauseHoldsTheTrailAndCopiesStartEmpty) {
  Fly(10, {6, 0});
  const int before = trail->pointCount();
  Time::SetTimeScale(0);
  Fly(120, {0, 0});
  EXPECT_EQ(trail->pointCount(), before);
  Time::SetTimeScale(1);

  GameObject* copy = Templates::Instantiate(*arrow, Vec3{0, 3, 0}, 0);
  EXPECT_EQ(copy->GetComponent<TrailRenderer>()->pointCount(), 0);
  EXPECT_FLOAT_EQ(copy->GetComponent<TrailRenderer>()->time, 0.5f);
}

}  // namespace
