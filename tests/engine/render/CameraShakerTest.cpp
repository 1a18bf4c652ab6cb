#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/RenderTestScene.h"
#include "engine/scene/Templates.h"

using namespace engine;
using engine::test::RenderScene;

namespace {

class CameraShakerTest : public ::testing::Test {
 protected:
  CameraShakerTest() {
    shaker = scene.camera->gameObject()->AddComponent<CameraShaker>();
    scene.engine.Frame(1 / 60.f);
  }
  ~CameraShakerTest() override { CameraShaker::ResetPresets(); }
  float Life(const ShakePreset& p) { return p.fadeIn + p.duration + p.fadeOut; }
  RenderScene scene;
  CameraShaker* shaker = nullptr;
};

// Every built-in preset moves the view while it lasts and ends exactly at rest.
TEST_F(CameraShakerTest, PresetsDecayToZero) {
  for (const char* name : {"Gunshot", "Bump", "Hurt", "Explosion", "Rumble"}) {
    const ShakePreset* p = CameraShaker::FindPreset(name);
    ASSERT_NE(p, nullptr) << name;
    ASSERT_TRUE(shaker->Shake(name));
    float largest = 0;
    const int frames = int(Life(*p) * 60) + 2;
    for (int f = 1; f <= frames; ++f) {
      scene.engine.Frame(1 / 60.f);
      const float m = shaker->offset().Length();
      largest = std::max(largest, m);
      EXPECT_LE(m, p->magnitude * 1.5f) << name;  // two noise lanes: at most √2 × magnitude
      // In the last fifth of the fade-out the envelope is below (1/5)².
      if (f / 60.0f > p->fadeIn + p->duration + 0.8f * p->fadeOut) {
        EXPECT_LE(m, p->magnitude * 1.5f * 0.04f) << name;
      }
    }
    EXPECT_GT(largest, p->magnitude * 0.2f) << name;
    EXPECT_EQ(shaker->activeShakes(), 0) << name;
    EXPECT_EQ(shaker->offset(), Vec2{}) << name;
    EXPECT_EQ(shaker->roll(), 0) << name;
  }
}

TEST_F(CameraShakerTest, OffsetsTheRenderedViewNotTheTransform) {
  const Vec3 before = scene.camera->transform().position();
  shaker->Shake("Explosion");
  scene.engine.Frame(1 / 60.f);
  scene.engine.Frame(1 / 60.f);
  ASSERT_GT(shaker->offset().Length(), 0);
  EXPECT_EQ(scene.camera->transform().position(), before);
  const Vec2 expected = before.xy() + shaker->offset();
  EXPECT_EQ(scene.camera->renderPosition(), expected);
  // What is drawn at the shaken centre is the world point under the view's centre.
  const Vec2 centre = scene.camera->ScreenToWorld({640, 360}).xy();
  EXPECT_NEAR(centre.x, expected.x, 1e-4);
  EXPECT_NEAR(centre.y, expected.y, 1e-4);
}

TEST_F(CameraShakerTest, PauseFreezesGameTimeShakesButNotUnscaledOnes) {
  shaker->Shake("Rumble");
  scene.engine.RunFrames(20);
  Time::SetTimeScale(0);
  scene.engine.Frame(1 / 60.f);
  const Vec2 frozen = shaker->offset();
  scene.engine.RunFrames(600);  // ten real seconds of pause
  EXPECT_EQ(shaker->offset(), frozen);
  EXPECT_EQ(shaker->activeShakes(), 1);

  shaker->useUnscaledTime = true;
  scene.engine.RunFrames(200);
  EXPECT_EQ(shaker->activeShakes(), 0);  // ran out on real time
  Time::SetTimeScale(1);
}

TEST_F(CameraShakerTest, StrengthScalesAndShakeAllReachesEveryEnabledShaker) {
  GameObject* twin = GameObject::Create("Twin");
  auto* strong = twin->AddComponent<CameraShaker>();
  GameObject* off = GameObject::Create("Off");
  auto* disabled = off->AddComponent<CameraShaker>();
  disabled->SetEnabled(false);

  // Same seed, same preset: the twin at strength 2 moves exactly twice as far.
  shaker->Shake("Bump", 1);
  strong->Shake("Bump", 2);
  scene.engine.RunFrames(3);
  EXPECT_NEAR(strong->offset().x, 2 * shaker->offset().x, 1e-5);
  EXPECT_NEAR(strong->offset().y, 2 * shaker->offset().y, 1e-5);

  shaker->StopAll();
  strong->StopAll();
  EXPECT_TRUE(CameraShaker::ShakeAll("Gunshot", 1));
  EXPECT_EQ(shaker->activeShakes(), 1);
  EXPECT_EQ(strong->activeShakes(), 1);
  EXPECT_EQ(disabled->activeShakes(), 0);

  ShakePreset gun{0.1f, 20, 0, 0, 0.1f, 0, 0.5f};  // a gun's own preset with its shake power
  CameraShaker::ShakeAll(gun, 0);                  // strength 0: no shake
  EXPECT_EQ(shaker->activeShakes(), 1);
}

TEST_F(CameraShakerTest, UnknownPresetIsLoggedOnceAndIgnored) {
  Log::Capture log;
  EXPECT_FALSE(shaker->Shake("NoSuchShake"));
  EXPECT_FALSE(CameraShaker::ShakeAll("NoSuchShake"));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("NoSuchShake") != std::string::npos; }),
            1);
  EXPECT_EQ(shaker->activeShakes(), 0);
  // Presets can be replaced or added by the game.
  CameraShaker::RegisterPreset("Tiny", {0.01f, 5, 0, 0, 0.1f, 0, 1});
  EXPECT_TRUE(shaker->Shake("Tiny"));
  EXPECT_TRUE(shaker->gameObject()->SendMessage("Shake", MessageArg::String("Tiny")));
  EXPECT_EQ(shaker->activeShakes(), 2);
  // A reset leaves the built-ins only, and reports unknown names afresh.
  CameraShaker::RegisterPreset("Explosion", {0.01f, 5, 0, 0, 0.1f, 0, 1});
  CameraShaker::ResetPresets();
  EXPECT_EQ(CameraShaker::FindPreset("Tiny"), nullptr);
  ASSERT_NE(CameraShaker::FindPreset("Explosion"), nullptr);
  EXPECT_FLOAT_EQ(CameraShaker::FindPreset("Explosion")->magnitude, 0.55f);
  log.Clear();
  EXPECT_FALSE(shaker->Shake("NoSuchShake"));
  Log::Flush();  // the log holds a line repeated back to back until the next one
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CameraShakerTest, CopiesDoNotShake) {
  shaker->Shake("Explosion");
  auto copy = Templates::CloneDetached(*shaker->gameObject());
  EXPECT_EQ(copy->GetComponent<CameraShaker>()->activeShakes(), 0);
}

}  // namespace
