#pragma once
// The whole game in memory, for tests that play the real screens: a fresh
// process (FreshProcessTest.h), seeded random numbers, game events kept in
// memory, and every screen, template, sound and text registered.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "campaign/CampaignGame.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Engine.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/ItemCache.h"
#include "tests/CapturedEvents.h"

class GameFixture : public FreshProcessTest {
 protected:
  /// `seed` feeds the global random numbers, so a fixture's runs repeat.
  explicit GameFixture(uint32_t seed = 7) : seed_(seed) {}

  void SetUp() override {
    // A returning player: the offer of help (which holds a new player's first wave) stays away.
    prefs->SetInt("IntroShown", 1);
    prefs->SetInt("StoryShown", 1);         // and the opening story was seen (StoryTest plays it)
    prefs->SetInt("PlaygroundVisited", 1);  // and the playground was visited before
    engine::Random::Global().Seed(seed_);
    GameEvents::CaptureInMemory(true);
    GameScreens::RegisterGame();
  }

  /// The captured game events of one name, oldest first.
  static std::vector<engine::Json> Events(const std::string& name) { return CapturedEvents(name); }
  /// A key pressed and let go, a frame each, as a player taps it.
  void Press(engine::Key key) {
    engine::Input::Feed(engine::InputEvent::KeyDownEvent(key));
    engine.Frame(1.0f / 60);
    engine::Input::Feed(engine::InputEvent::KeyUpEvent(key));
    engine.Frame(1.0f / 60);
  }

  engine::Engine engine;

 private:
  uint32_t seed_;
};
