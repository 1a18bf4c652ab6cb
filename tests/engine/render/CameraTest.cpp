#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/render/RenderTestScene.h"

using namespace engine;
using engine::test::RenderScene;

namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
}

TEST(CameraTest, WorldToScreenAndBack) {
  RenderScene scene;
  Camera* cam = scene.camera;
  cam->transform().SetPosition(Vec3{10, 2, -10});
  cam->orthographicSize = 5;  // 10 units tall: 72 px per unit, 17.78 units wide
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 72);
  EXPECT_NEAR(cam->viewSize().x, 160.0f / 9, 1e-4);

  struct Case {
    Vec2 world;
    Vec2 screen;
  };
  const Case cases[] = {
      {{10, 2}, {640, 360}},                 // centre
      {{10, 7}, {640, 0}},                   // top edge (y up in the world, down on screen)
      {{10, -3}, {640, 720}},                // bottom edge
      {{10 + 640.0f / 72, 2}, {1280, 360}},  // right edge
      {{9, 3}, {640 - 72, 360 - 72}},
  };
  for (const Case& c : cases) {
    const Vec3 s = cam->WorldToScreen(Vec3{c.world.x, c.world.y, 0});
    ExpectNear(s.xy(), c.screen, 1e-3f, "world to screen");
    EXPECT_FLOAT_EQ(s.z, 10);  // depth in front of the camera
    const Vec3 w = cam->ScreenToWorld(c.screen, 10);
    ExpectNear(w.xy(), c.world, 1e-4f, "screen to world");
    EXPECT_FLOAT_EQ(w.z, 0);
  }

  // Zooming out halves the pixels per unit around the same centre.
  cam->orthographicSize = 10;
  ExpectNear(cam->WorldToScreen(Vec3{9, 3, 0}).xy(), {640 - 36, 360 - 36}, 1e-3f, "zoomed out");
  // A rotated camera turns the world the other way on screen.
  cam->orthographicSize = 5;
  cam->transform().SetRotation(90);
  ExpectNear(cam->WorldToScreen(Vec3{11, 2, 0}).xy(), {640, 360 + 72}, 1e-3f, "rotated");
  ExpectNear(cam->ScreenToWorld({640, 360 + 72}).xy(), {11, 2}, 1e-4f, "rotated back");
}

TEST(CameraTest, MainCameraPrefersTheTag) {
  RenderScene scene;
  GameObject* other = GameObject::Create("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), scene.camera);
  scene.camera->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), scene.camera);  // no tagged camera: the first enabled
  scene.camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Without a camera the world is not drawn, painters still are.
  scene.AddSprite(1, {0, 0});
  scene.system->AddPainter(0, [](DrawList& l) { l.AddRect(0, 0, 10, 10, Color::Red); });
  const DrawList& list = scene.system->BuildFrame();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.vertices[0].color, Color::Red);
}

struct LetterboxCase {
  const char* what;
  int w, h;
  float scale;
  int vx, vy, vw, vh;
};

TEST(LetterboxTest, FitsTheReferenceViewIntoAnyOutput) {
  const LetterboxCase cases[] = {
      {"reference size", 1280, 720, 1, 0, 0, 1280, 720},
      {"full HD", 1920, 1080, 1.5f, 0, 0, 1920, 1080},
      {"high-DPI 2x", 2560, 1440, 2, 0, 0, 2560, 1440},
      {"square: bars top and bottom", 1000, 1000, 0.78125f, 0, 218, 1000, 563},
      {"ultrawide: bars left and right", 3440, 1440, 2, 440, 0, 2560, 1440},
      {"4:3", 800, 600, 0.625f, 0, 75, 800, 450},
      {"degenerate", 0, -5, 1.0f / 1280, 0, 0, 1, 1},
  };
  for (const LetterboxCase& c : cases) {
    Letterbox box(c.w, c.h);
    EXPECT_NEAR(box.scale(), c.scale, 1e-4) << c.what;
    EXPECT_EQ(box.viewX(), c.vx) << c.what;
    EXPECT_EQ(box.viewY(), c.vy) << c.what;
    EXPECT_EQ(box.viewWidth(), c.vw) << c.what;
    EXPECT_EQ(box.viewHeight(), c.vh) << c.what;
    // The view's corners map onto the rectangle's corners (within a pixel) and back.
    ExpectNear(box.ToOutput({0, 0}), {float(c.vx), float(c.vy)}, 1e-3f, c.what);
    ExpectNear(box.ToOutput({1280, 720}), {float(c.vx + c.vw), float(c.vy + c.vh)}, 1.0f, c.what);
    ExpectNear(box.ToReference(box.ToOutput({321, 123})), {321, 123}, 1e-3f, c.what);
  }
  Letterbox box(3440, 1440);
  EXPECT_FALSE(box.InView({100, 700}));  // on the left bar
  EXPECT_TRUE(box.InView({1720, 700}));
}

// A world point goes through the camera to reference pixels, then through the
// letterbox to the same spot of the picture in two different windows.
TEST(LetterboxTest, WorldPointLandsOnTheSameSpotInTwoWindows) {
  RenderScene scene;
  const Vec2 ref = scene.camera->WorldToScreen(Vec3{3, -2, 0}).xy();  // 640+216, 360+144
  ExpectNear(ref, {856, 504}, 1e-3f, "reference");
  Letterbox wide(1920, 1080), square(900, 900);
  ExpectNear(wide.ToOutput(ref), {1284, 756}, 1e-3f, "full HD");
  const Vec2 sq = square.ToOutput(ref);
  EXPECT_NEAR(sq.x, 856 * 900.0f / 1280, 1e-2);
  EXPECT_NEAR(sq.y, square.viewY() + 504 * square.scale(), 1e-3);
  // And a click there in either window finds the world point again.
  ExpectNear(scene.camera->ScreenToWorld(square.ToReference(sq)).xy(), {3, -2}, 1e-3f, "back");
}

}  // namespace
