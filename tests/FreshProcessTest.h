#pragma once
// The base of every fixture that runs game code. Before each test, and again
// after it once the fixture's own members (its engine and world) are gone,
// every process-wide registry is back to how a new process finds it: nothing
// one test registers, stores, seeds or claims reaches the next, in any order.
// The global preference store is an empty in-memory one, `prefs`, which
// outlives the fixture's world.
//
// A new process-wide registry gets its reset here, and only here.
#include <gtest/gtest.h>

#include <memory>

#include "campaign/LastInput.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Analytics.h"
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Templates.h"
#include "player/KeyboardHandler.h"
#include "screens/AddADManager.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/ItemCache.h"
#include "state/ItemCatalogue.h"
#include "world/AssetsManager.h"
#include "world/SceneDressing.h"
#include "world/SceneryRandom.h"
#include "world/SwapPool.h"

class FreshProcessTest : public ::testing::Test {
 public:
  /// Every process-wide registry as a new process finds it.
  static void ResetProcess() {
    engine::Log::Flush();  // a run of repeated lines ends with the test that logged it
    // The engine's registries and settings.
    engine::Templates::Reset();
    engine::SpriteLibrary::Reset();
    engine::AudioLibrary::Reset();
    engine::AnimatorController::ClearRegistry();
    engine::CameraShaker::ResetPresets();
    engine::Localization::Global().Reset();
    engine::Prefs::ResetGlobal();
    engine::Random::ResetGlobal();
    engine::Analytics::SetSink(nullptr);
    engine::AppServices::ClearQuitRequest();
    engine::Screen::Reset();
    engine::Physics::ResetLayerNames();
    engine::Physics::ResetLayerCollisions();
    engine::Physics::queriesHitTriggers = true;
    engine::Physics::queriesStartInColliders = true;
    // The game's records, pools and running game.
    DO::Reset();
    ItemCatalogue::Reset();
    SwapPool::Reset();
    AssetsManager::Instance().Reset();
    SceneryRandom::Reset();
    BuildPlatformHandler::current = Platform::Standalone;
    KeyboardHandler::openPlaygroundSettings = nullptr;
    LastInput::Reset();
    LastInput::touchOnly = false;
    GameEvents::CaptureInMemory(false);
    ItemCache::Reset();
    AddADManager::Reset();
    // The running game lives on its world's objects (GameContext): nothing to reset here.
  }

 protected:
  FreshProcessTest() {
    ResetProcess();
    engine::Prefs::SetGlobal(prefs.get());
  }
  ~FreshProcessTest() override { ResetProcess(); }

  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
};
