#pragma once
// A whole game in memory for the screens between days: a fresh process
// (FreshProcessTest.h), the real screens and texts, analytics kept in memory, and optionally
// a small catalogue of our own in place of the designers' one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FreshProcessTest.h"
#include "campaign/CampaignGame.h"
#include "engine/base/Analytics.h"
#include "engine/base/Localization.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/ItemCache.h"
#include "state/ItemCatalogue.h"

class BetweenFixture : public FreshProcessTest {
 protected:
  void SetUp() override {
    prefs->SetInt("StoryShown", 1);  // a returning player: day 1 is a day, not the opening story
    engine::Random::Global().Seed(7);
    GameEvents::CaptureInMemory(true);
    engine::Analytics::SetSink(&analytics);
    GameScreens::RegisterGame();
  }
  /// Loads a screen and runs the frames that build and start it.
  void Open(const std::string& screen) {
    loop.screens().Load(screen);
    loop.Frame(1.0f / 60);
    loop.Frame(1.0f / 60);
  }
  template <class T>
  T* Find() {
    return engine::GameObject::FindObjectOfType<T>();
  }
  static std::string L(const std::string& term) { return engine::Localization::Global().Get(term); }
  /// The stored campaign record.
  static CampaignModel Stored() {
    CampaignModel saved;
    std::string text = engine::Prefs::Global().GetString("Campaign");
    EXPECT_TRUE(DO::Parse(text, saved, nullptr)) << text;
    return saved;
  }

  engine::MemoryAnalyticsSink analytics;
  engine::Engine loop;
};
