#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "app/Autoplay.h"
#include "campaign/CampaignGame.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "screens/SettingsPanel.h"
#include "state/DO.h"

using namespace engine;

namespace {

// What the engine logs when something asks for a name no library has: a sound,
// a sprite, a template, an animation clip or state, a text, a scheduled call or
// a message. Each such line is a feature that silently does nothing.
constexpr std::string_view kUnresolved[] = {
    "no sound named",         // AudioLibrary
    "is not in the library",  // SpriteLibrary
    "template \"",            // Templates: does not exist / could not be built
    "no clip \"",             // AnimatorController
    "animator on ",           // Animator: unknown state, parameter or trigger
    "localisation: no term",  // Localization
    "no such operation",      // scheduled calls and messages by name
};

// A scripted tour of the game: every template built, every screen opened, a
// campaign day and a playground stretch played by the built-in player. Not one
// name asked for on the way may be missing.
class NameCheckTourTest : public GameFixture {
 protected:
  NameCheckTourTest() : GameFixture(11) {}
  void SetUp() override {
    capture = std::make_unique<Log::Capture>();  // before anything registers
    GameFixture::SetUp();
    DO::Initialize();
  }
  void TearDown() override {
    if (autoplay) engine.RemoveSystem(autoplay.get());
    capture.reset();
    GameFixture::TearDown();
  }
  void Play(const std::string& screen, int days, double seconds) {
    if (autoplay) engine.RemoveSystem(autoplay.get());
    Autoplay::Settings s;
    s.days = days;
    s.quitWhenDone = false;
    s.style = Autoplay::Style::Good;
    autoplay = std::make_unique<Autoplay>(s, &out);
    engine.AddSystem(autoplay.get());
    engine.screens().Load(screen);
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end && !autoplay->done()) engine.Frame(1.0f / 60);
    engine.RemoveSystem(autoplay.get());
    autoplay.reset();
  }
  std::vector<std::string> Unresolved() const {
    std::vector<std::string> found;
    for (const std::string& line : capture->lines())
      for (std::string_view pattern : kUnresolved)
        if (line.find(pattern) != std::string::npos) {
          found.push_back(line);
          break;
        }
    return found;
  }

  std::unique_ptr<Log::Capture> capture;
  std::unique_ptr<Autoplay> autoplay;
  std::ostringstream out;
};

TEST_F(NameCheckTourTest, EveryNameAskedForOnATourOfTheGameResolves) {
  for (const std::string& path : Templates::ListFolder("")) Templates::Get(path);
  for (const char* screen : {"Main", "CampaignPrepare", "CampaignShop", "CampaignFinish"}) {
    engine.screens().Load(screen);
    engine.RunGameSeconds(2);
    SettingsPanel::Open();
    engine.RunGameSeconds(1);
  }
  // A campaign day from the menu, through results, shop and preparation into the next.
  Play("Main", 1, 600);
  engine.RunGameSeconds(8);
  // And the sandbox's endless waves.
  Play("PlaygroundGame", 0, 45);
  const std::vector<std::string> missing = Unresolved();
  std::string all;
  for (const std::string& line : missing) all += "\n  " + line;
  EXPECT_TRUE(missing.empty()) << missing.size() << " names that nothing answers:" << all;
}

}  // namespace
