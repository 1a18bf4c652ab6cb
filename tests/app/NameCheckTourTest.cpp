#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BuildPaths.h"
#include "GameFixture.h"
#include "app/Autoplay.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEvent.h"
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
  // Every animator on `root` or below (active or not): which file it plays, and
  // each of its clip events that nothing on its object answers.
  void CheckAnimators(const GameObject& root) {
    for (Animator* a : root.GetComponentsInChildren<Animator>(true)) {
      if (!a->controller()) continue;
      ++animatedFrom[a->controller()->source];
      for (const std::string& event : a->UnansweredEvents())
        unanswered.insert(a->gameObject()->name() + ": " + event);
    }
  }
  void CheckLiveAnimators() {
    for (GameObject* root : World::Current().roots()) CheckAnimators(*root);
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
  std::map<std::string, int> animatedFrom;  // animation file -> animators seen playing it
  std::set<std::string> unanswered;
  std::unique_ptr<Autoplay> autoplay;
  std::ostringstream out;
};

TEST_F(NameCheckTourTest, EveryNameAskedForOnATourOfTheGameResolves) {
  for (const std::string& path : Templates::ListFolder(""))
    if (const GameObject* t = Templates::Get(path)) CheckAnimators(*t);
  for (const char* screen : {"Main", "CampaignPrepare", "CampaignShop", "CampaignFinish"}) {
    engine.screens().Load(screen);
    engine.RunGameSeconds(2);
    CheckLiveAnimators();
    SettingsPanel::Open();
    engine.RunGameSeconds(1);
  }
  engine.screens().Load("CampaignGame");
  engine.RunGameSeconds(1);
  CheckLiveAnimators();
  // Every shipped animation was seen on the object the game plays it on, and
  // each of its events has a component there that answers it. The sample
  // walker is the engine's own example, played only by the engine's tests.
  for (const auto& file : std::filesystem::directory_iterator(std::string(DL_SOURCE_DIR) + "/assets/anim")) {
    const std::string name = "anim/" + file.path().filename().string();
    if (file.path().extension() != ".json" || name == "anim/sample_walker.json") continue;
    EXPECT_GT(animatedFrom[name], 0) << name << " is played by no template or screen of the tour";
  }
  for (const std::string& line : unanswered) ADD_FAILURE() << "unanswered animation event on " << line;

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

namespace {

// Each way of calling an operation by name, bound on a real zombie with its
// right name and with a misspelt one: only the misspelt one is logged, when it
// is bound, in the words the tour above fails on.
TEST_F(NameCheckTourTest, AMisspeltNameIsLoggedWhenItIsBound) {
  GameObject* zombie = Templates::Instantiate("Zombies/ZombieWalking", Vec3{0, 0, 0});
  ASSERT_NE(zombie, nullptr);
  Zombie* z = zombie->GetComponent<Zombie>();
  ASSERT_NE(z, nullptr);
  ASSERT_NE(z->animator.get(), nullptr);
  UiEvent<> click;
  const auto playing = [&](const std::string& event) {
    const Json doc =
        Json::parse(R"({"clips": {"Rise": {"length": 1, "events": [{"time": 0.5, "function": ")" + event +
                    R"("}]}}, "layers": [{"states": [{"name": "Rise", "clip": "Rise"}]}]})");
    z->animator->SetController(AnimatorController::FromJson(doc, "anim/rise.json"));
    z->animator->Advance(0);  // checked as it first plays, before the event is due
  };
  const struct {
    const char* how;
    std::function<void(const std::string&)> bind;
    const char* name;
    const char* misspelt;
  } cases[] = {
      {"scheduled call", [&](const std::string& n) { z->Invoke(n, 100); }, "Wakeup", "Wakup"},
      {"repeated call", [&](const std::string& n) { z->InvokeRepeating(n, 100, 1); }, "Vomit", "Vomitt"},
      {"cancelled call", [&](const std::string& n) { z->CancelInvoke(n); }, "Vomit", "Vomt"},
      {"call asked about", [&](const std::string& n) { z->IsInvoking(n); }, "Wakeup", "WakeUp"},
      {"message of a button", [&](const std::string& n) { click.AddPersistentCall(zombie, n); }, "CanMove",
       "CanMov"},
      {"animation event", playing, "CannotMove", "CanotMove"},
  };
  for (const auto& c : cases)
    for (const std::string name : {c.name, c.misspelt}) {
      capture->Clear();
      c.bind(name);
      const bool misspelt = name == c.misspelt;
      EXPECT_EQ(Unresolved().size(), misspelt ? 1u : 0u) << c.how << " " << name;
      EXPECT_TRUE(!misspelt || capture->Contains(name)) << c.how << ": the line names " << name;
    }
}

}  // namespace
