/*
 * Checks how the engine's screens replace each other: by name, by index, behind a fade and over
 * several frames. The fixture registers two screens whose builders each create one marker object,
 * so a test can tell which screen is loaded by looking for that object or by reading activeScreen.
 * Load only makes a request, and a following Frame carries it out.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screens().Register("Main", 0, [] { GameObject::Create("MenuRoot"); });
    engine.screens().Register("CampaignGame", 1, [] { GameObject::Create("Game"); });
  }
  Engine engine;
};

TEST_F(ScreensTest, LoadKeepsOnlySurvivingObjects) {
  engine.screens().Load("Main");
  engine.Frame(1.0f / 60);
  ASSERT_NE(GameObject::FindByName("MenuRoot"), nullptr);
  GameObject* music = GameObject::Create("BackgroundMusic");
  music->SetSurviveScreens(true);
  engine.screens().Load("CampaignGame");
  EXPECT_NE(GameObject::FindByName("MenuRoot"), nullptr);  // happens at the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.screens().activeScreen(), "CampaignGame");
  EXPECT_EQ(GameObject::FindByName("MenuRoot"), nullptr);
  EXPECT_NE(GameObject::FindByName("Game"), nullptr);
  EXPECT_EQ(GameObject::FindByName("BackgroundMusic"), music);
}

TEST_F(ScreensTest, LoadByBuildIndexAndUnknownNames) {
  engine.screens().Load(1);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.screens().activeScreen(), "CampaignGame");
  // Neither an unknown name nor an unknown index may replace the active screen, so the earlier one
  // must still be there after the frame.
  engine.screens().Load("Nowhere");
  engine.screens().Load(7);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.screens().activeScreen(), "CampaignGame");
}

TEST_F(ScreensTest, FaderReachesFullColourThenLoadsThenClears) {
  engine.screens().FadeTo("CampaignGame", Color{0, 0, 0, 1}, 5);
  int frames = 0;
  // The frame limit keeps a fade that never completes from hanging the test.
  while (engine.screens().activeScreen() != "CampaignGame" && frames < 100) {
    engine.Frame(1.0f / 60);
    ++frames;
  }
  // Speed 5 is a fifth of a second: twelve frames at 60 per second.
  EXPECT_EQ(frames, 12);
  // The switch happens at full alpha, so the change of objects is hidden behind the colour. The
  // same twelve frames then clear it again.
  EXPECT_FLOAT_EQ(engine.screens().fadeColor().a, 1.0f);
  engine.RunFrames(12);
  EXPECT_FALSE(engine.screens().fading());
}

TEST_F(ScreensTest, FaderRunsWhileGameTimeIsStopped) {
  Time::SetTimeScale(0);
  engine.screens().FadeTo("Main", Color{0, 0, 0, 1}, 5);
  // Thirty frames are half a second, more than the fifth of a second needed to reach full colour.
  engine.RunFrames(30);
  EXPECT_EQ(engine.screens().activeScreen(), "Main");
}

TEST_F(ScreensTest, BackgroundLoadReportsProgressOverFrames) {
  auto load = engine.screens().LoadAsync("CampaignGame", 4);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    engine.Frame(1.0f / 60);
    seen.push_back(load->progress);
  }
  // Exact comparison works here because quarters have an exact float representation.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine.screens().activeScreen(), "CampaignGame");
}

}  // namespace
