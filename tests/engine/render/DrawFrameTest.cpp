#include <gtest/gtest.h>

#include "engine/render/Light2D.h"
#include "engine/render/RenderTestScene.h"

using namespace engine;
using engine::test::RenderScene;

namespace {

TEST(DrawListTest, MergesRunsOfTheSameTextureAndBlend) {
  DrawList list;
  const DrawVertex tri[3] = {};
  list.AddTriangles(1, tri, 3);
  list.AddTriangles(1, tri, 3);
  EXPECT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].vertexCount, 6u);
  list.AddTriangles(1, tri, 3, BlendMode::Additive);  // same texture, other blend
  list.AddTriangles(2, tri, 3, BlendMode::Additive);  // other texture
  list.AddText("x", {0, 0}, 10, Color::White);
  list.AddTriangles(2, tri, 3, BlendMode::Additive);  // text in between breaks the run
  list.PushClip(0, 0, 5, 5);
  list.AddRect(0, 0, 1, 1, Color::Red);
  list.AddRectOutline(0, 0, 10, 10, 1, Color::Red);  // four flat rectangles, one command
  list.PopClip();
  ASSERT_EQ(list.commands.size(), 8u);
  EXPECT_EQ(list.commands[6].vertexCount, 30u);
  EXPECT_EQ(list.vertices.size(), 3u * 5 + 30);
  list.Clear();
  EXPECT_TRUE(list.commands.empty());
}

// How far two frames draw the same: the backend keeps that part of the picture.
TEST(DrawListTest, CommonPrefixEndsAtTheFirstCommandThatDrawsOtherwise) {
  auto frame = [](float rectX, Color tint, const char* text, float clipW, BlendMode blend) {
    DrawList list;
    list.AddRect(0, 0, 1280, 720, Color::Black);
    const DrawVertex tri[3] = {{{0, 0}, tint, {0, 0}}, {{9, 0}, tint, {1, 0}}, {{9, 9}, tint, {1, 1}}};
    list.AddTriangles(5, tri, 3, blend);
    list.AddRect(rectX, 10, 20, 20, Color::Red);  // flat: a command of its own after the sprite
    list.AddText(text, {4, 4}, 12, Color::White);
    list.PushClip(0, 0, clipW, 50);
    list.AddRect(1, 1, 2, 2, Color::Red);
    list.PopClip();
    return list;
  };
  const DrawList base = frame(100, Color::White, "a", 50, BlendMode::Alpha);
  struct Case {
    const char* what;
    DrawList other;
    size_t common;
  } cases[] = {
      {"the same frame", frame(100, Color::White, "a", 50, BlendMode::Alpha), 7},
      {"a vertex's colour", frame(100, Color::Red, "a", 50, BlendMode::Alpha), 1},
      {"the blend", frame(100, Color::White, "a", 50, BlendMode::Additive), 1},
      {"a position", frame(101, Color::White, "a", 50, BlendMode::Alpha), 2},
      {"the text", frame(100, Color::White, "b", 50, BlendMode::Alpha), 3},
      {"the clip", frame(100, Color::White, "a", 60, BlendMode::Alpha), 4},
      {"an empty frame", DrawList(), 0},
  };
  ASSERT_EQ(base.commands.size(), 7u);
  for (const Case& c : cases) {
    EXPECT_EQ(base.CommonPrefix(c.other), c.common) << c.what;
    EXPECT_EQ(c.other.CommonPrefix(base), c.common) << c.what;
    EXPECT_EQ(base == c.other, c.common == 7) << c.what;
  }
}

// Back to front: background, world, painters by order, fader on top.
TEST(RenderFrameTest, LayersOfTheFrame) {
  RenderScene scene;
  scene.camera->backgroundColor = {0, 0, 0.2f, 1};
  scene.AddSprite(1, {0, 0});
  std::vector<int> calls;
  const int hud = scene.system->AddPainter(10, [&](DrawList& l) {
    calls.push_back(10);
    l.AddRect(0, 0, 5, 5, Color::White);
  });
  scene.system->AddPainter(-5, [&](DrawList&) { calls.push_back(-5); });
  scene.system->AddPainter(10, [&](DrawList&) { calls.push_back(11); });  // same order: after the first
  scene.engine.screens().Register("Next", 1, [] {});
  scene.engine.screens().FadeTo("Next", Color::Black, 5);
  scene.engine.Frame(1 / 60.f);  // Present builds the frame
  EXPECT_EQ(calls, (std::vector<int>{-5, 10, 11}));
  const DrawList& list = scene.system->drawList();
  ASSERT_EQ(list.commands.size(), 3u);  // background, sprite, painter rectangle + fader (both flat)
  EXPECT_EQ(list.vertices.front().color, scene.camera->backgroundColor);
  EXPECT_EQ(list.commands[1].texture, scene.square.texture());
  const DrawVertex& last = list.vertices.back();
  EXPECT_EQ(last.color.r, 0);
  EXPECT_GT(last.color.a, 0);  // the fader's colour, fading out
  EXPECT_LT(last.color.a, 1);

  calls.clear();
  EXPECT_TRUE(scene.system->RemovePainter(hud));
  EXPECT_FALSE(scene.system->RemovePainter(hud));
  scene.system->BuildFrame();
  EXPECT_EQ(calls, (std::vector<int>{-5, 11}));
}

TEST(RenderFrameTest, PaintersMayRemoveThemselvesAndAddOthers) {
  RenderScene scene;
  int once = 0, added = 0, id = 0;
  id = scene.system->AddPainter(0, [&](DrawList&) {
    ++once;
    scene.system->RemovePainter(id);
    scene.system->AddPainter(1, [&](DrawList&) { ++added; });
  });
  scene.system->BuildFrame();
  scene.system->BuildFrame();
  scene.system->BuildFrame();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 2);  // from the frame after it was added
}

TEST(RenderFrameTest, CullsWhatIsOutsideTheView) {
  RenderScene scene;  // view: x in ±8.9, y in ±5
  scene.AddSprite(1, {0, 0});
  scene.AddSprite(2, {9.3f, 0});   // half a unit wide: just overlaps the right edge
  scene.AddSprite(3, {9.6f, 0});   // just off
  scene.AddSprite(4, {0, -5.6f});  // just below
  SpriteRenderer* big = scene.AddSprite(5, {0, 12});
  big->transform().SetLocalScale({1, 20, 1});  // far above but tall enough to reach in
  SpriteRenderer* turned = scene.AddSprite(6, {9.8f, 0});
  turned->transform().SetLocalScale({0.1f, 2, 1});  // thin, off screen...
  turned->transform().SetRotation(90);              // ...until laid flat, reaching in
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{1, 2, 5, 6}));
  EXPECT_EQ(scene.system->stats().culled, 2);
  EXPECT_EQ(scene.system->stats().drawn, 4);
  // Moving the camera brings the others in.
  scene.camera->transform().SetPosition(Vec3{4.8f, -2.5f, -10});
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(RenderFrameTest, SpriteQuadFollowsPivotFlipColourAndMaterial) {
  RenderScene scene;
  SpriteCanvas c(20, 10);
  c.Clear(Color::White);
  Sprite wide = Sprite::Make(c.Finish("Wide", {0, 0}, 10));  // 2×1 units, pivot bottom-left
  SpriteRenderer* r = scene.AddSprite(1, {1, 1});
  r->sprite = wide;
  r->color = {1, 0.5f, 1, 0.8f};
  auto shared = Material::Create("Ghost", {0, 1, 0, 0.5f});
  r->material = shared;
  const DrawList* list = &scene.system->BuildFrame();
  ASSERT_EQ(list->commands.size(), 2u);
  const DrawVertex* q = &list->vertices[6];  // after the background
  // Corners 0,1,2 of the first triangle: top-left, top-right, bottom-right.
  EXPECT_NEAR(q[0].position.x, 640 + 72, 1e-3);
  EXPECT_NEAR(q[0].position.y, 360 - 144, 1e-3);
  EXPECT_NEAR(q[1].position.x, 640 + 216, 1e-3);
  EXPECT_NEAR(q[2].position.y, 360 - 72, 1e-3);
  EXPECT_EQ(q[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(q[0].color, (Color{0, 0.5f, 0, 0.4f}));
  shared->color = Color::White;  // the shared material recolours every user
  r->flipX = true;
  list = &scene.system->BuildFrame();
  q = &list->vertices[6];
  EXPECT_NEAR(q[0].position.x, 640 + 72, 1e-3);  // mirrored about the pivot...
  EXPECT_NEAR(q[1].position.x, 640 + 72 - 144, 1e-3);
  EXPECT_EQ(q[1].uv, (Vec2{1, 0}));  // ...so the image's right edge is now on the left
  EXPECT_EQ(q[0].color, r->color);
}

TEST(RenderFrameTest, LightsTintByDistanceAndLayer) {
  RenderScene scene;
  SpriteRenderer* near = scene.AddSprite(1, {0, 0});
  SpriteRenderer* far = scene.AddSprite(2, {6, 0});
  SpriteRenderer* overlay = scene.AddSprite(3, {0, 0}, SortingLayers::Overlay);
  near->color = far->color = overlay->color = {0.5f, 0.5f, 0.5f, 1};
  GameObject* night = GameObject::Create("Night");
  auto* ambient = night->AddComponent<Light2D>();
  ambient->type = Light2D::Type::Global;
  ambient->color = {0.2f, 0.2f, 0.4f, 1};
  GameObject* lamp = GameObject::Create("Lamp");
  auto* point = lamp->AddComponent<Light2D>();
  point->color = {1, 0.5f, 0, 1};
  point->innerRadius = 1;
  point->outerRadius = 3;
  point->glowSize = 2;

  const DrawList& list = scene.system->BuildFrame();
  // Find each sprite's first vertex by its screen position (the quad's top-left corner).
  auto at = [&](float x, float y) {
    for (const DrawVertex& v : list.vertices)
      if (std::abs(v.position.x - x) < 1e-3f && std::abs(v.position.y - y) < 1e-3f && v.uv == Vec2{0, 0})
        return v.color;
    return Color{-1, -1, -1, -1};
  };
  // Near the lamp: ambient + lamp. Corner (−0.5, 0.5) is inside the inner radius.
  const Color n = at(640 - 36, 360 - 36);
  EXPECT_NEAR(n.r, 0.5f * (0.2f + 1), 1e-4);
  EXPECT_NEAR(n.g, 0.5f * (0.2f + 0.5f), 1e-4);
  EXPECT_NEAR(n.b, 0.5f * 0.4f, 1e-4);
  // Far away: ambient only.
  const Color f = at(640 + 5.5f * 72, 360 - 36);
  EXPECT_NEAR(f.r, 0.1f, 1e-4);
  EXPECT_NEAR(f.b, 0.2f, 1e-4);
  // The overlay layer is not lit by default; an unlit material is not lit either.
  int glows = 0;
  for (const DrawCommand& c : list.commands) glows += c.blend == BlendMode::Additive;
  EXPECT_EQ(glows, 1);  // the lamp's glow
  int overlayFound = 0;
  for (const DrawVertex& v : list.vertices)
    if (v.color == overlay->color) ++overlayFound;
  EXPECT_EQ(overlayFound, 6);
  near->material = Material::Create("Flame");
  near->material->lit = false;
  const DrawList& again = scene.system->BuildFrame();
  int unlit = 0;
  for (const DrawVertex& v : again.vertices)
    if (v.color == near->color) ++unlit;
  EXPECT_EQ(unlit, 12);  // near and overlay
}

TEST(RenderFrameTest, DebugOverlayOnlyWhenOn) {
  RenderScene scene;
  scene.AddSprite(1, {0, 0})->gameObject()->SetName("Zombie");
  int lanes = 0;
  scene.system->AddDebugPainter([&](DrawList&) { ++lanes; });
  auto texts = [&] {
    std::vector<std::string> out;
    for (const DrawCommand& c : scene.system->BuildFrame().commands)
      if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
    return out;
  };
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(lanes, 0);
  scene.system->SetDebugOverlay(true);
  const auto shown = texts();
  EXPECT_EQ(lanes, 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Zombie");
  EXPECT_NE(shown[1].find("drawn 1"), std::string::npos);
}

}  // namespace
