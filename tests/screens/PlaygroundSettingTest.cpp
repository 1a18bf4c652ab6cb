#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "campaign/GameHud.h"
#include "campaign/ItemBar.h"
#include "creatures/Zombie.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "screens/PlaygroundSetting.h"
#include "state/Config.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/SaveLoad.h"
#include "tools/Tool.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class PlaygroundSettingTest : public GameFixture {
 protected:
  // The base set-up runs first, then the unlocked items and day are replaced by known ones. Tests
  // lean on what is absent too: Katana is not listed, so it must show as locked.
  void SetUp() override {
    GameFixture::SetUp();
    DO::Player().reachedItems = {"M686", "MAC11",         "Rifle2",     "AK47",
                                 "Axe",  "MercenarySuit", "RunnerSuit", "Roadblock"};
    // On day 1 ZombieRunner and ZombieGear are still locked; tests that need more kinds raise the
    // day before Start.
    DO::Player().reachedDay = 1;
  }
  // A test may call this again to reload the screen; it should then go on with the newly returned
  // pointer, as the restart test does.
  PlaygroundSetting* Start() {
    engine.screens().Load("PlaygroundGame");
    engine.RunFrames(3);
    return PlaygroundSetting::Instance;
  }
  // A click at the middle of a widget, where the player would put the mouse.
  void ClickOn(GameObject* widget) {
    // A failed ASSERT here leaves the helper alone, so the calling test carries on with its next
    // statement.
    ASSERT_NE(widget, nullptr);
    UiSystem::Instance().RefreshLayout();  // as drawing would: a list the last click opened is laid out
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name() << " is not shown";
    const Vec2 at = widget->GetComponent<RectTransform>()->screenRect().center();
    Input::Feed(InputEvent::PointerDownEvent(kMousePointer, at));
    // Press and release each get a frame of their own, so the button sees a full click.
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::PointerUpEvent(kMousePointer, at));
    engine.Frame(1.0f / 60);
  }
  // Returns null both for a missing row and for a row without a slider; a locked kind is
  // recognised by that. Callers that use the result directly rely on the kind being unlocked.
  static Slider* RowSlider(PlaygroundSetting* s, const std::string& kind) {
    GameObject* row = s->zombieList->Find(kind);
    GameObject* slider = row ? row->Find("Slider") : nullptr;
    return slider ? slider->GetComponent<Slider>() : nullptr;
  }
  static int Count(const std::vector<std::string>& seed, const std::string& path) {
    return static_cast<int>(std::count(seed.begin(), seed.end(), path));
  }
  // The stored record as the next process reads it.
  PlaygroundModel Stored() {
    // Parsed from the saved string, not copied from DO::Playground(), so a change that was made in
    // memory but not written is noticed.
    PlaygroundModel m;
    std::string error;
    EXPECT_TRUE(DO::Parse(prefs->GetString("Playground"), m, &error)) << error;
    return m;
  }
};

// The stored mix becomes the weights and the pool: unknown and damaged entries
// are dropped or clamped, locked kinds count 0 and are shown as locked.
TEST_F(PlaygroundSettingTest, TheStoredMixGivesTheWeightsAndThePool) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    int reachedDay;
    std::map<std::string, int> seed;  // template count by kind
    std::vector<std::string> locked;  // rows shown locked (among those checked)
  };
  // A weight is the number of copies of a template in the pool: 3 and 1 make four entries. In the
  // damaged case, -2, a missing weight, a missing kind and "x" add nothing, which leaves the two
  // walkers. 999999999999 exceeds a 32-bit int and must end at kMaxWeight.
  const Case cases[] = {
      {"the default", {"ZombieWalking,1"}, 1, {{"ZombieWalking", 1}}, {"ZombieRunner"}},
      {"weights 3 and 1",
       {"ZombieWalking,3", "ZombieRunner,1"},
       5,
       {{"ZombieWalking", 3}, {"ZombieRunner", 1}},
       {}},
      {"a kind still locked",
       {"ZombieWalking,1", "ZombieGear,4"},
       1,
       {{"ZombieWalking", 1}, {"ZombieGear", 0}},
       {"ZombieGear"}},
      {"damaged entries",
       {"ZombieWalking,-2", "ZombieRunner", ",3", "ZombieFat,x", "ZombieWalking,2"},
       9,
       {{"ZombieWalking", 2}, {"ZombieRunner", 0}, {"ZombieFat", 0}},
       {}},
      {"a weight beyond the slider",
       {"ZombieWalking,999999999999"},
       1,
       {{"ZombieWalking", PlaygroundSetting::kMaxWeight}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mix and the reached day have to be in place before Start, which builds the pool from
    // them.
    DO::Playground().zombiesWeight = c.stored;
    DO::Player().reachedDay = c.reachedDay;
    PlaygroundSetting* s = Start();
    ASSERT_NE(s, nullptr);
    CampaignGame* game = CampaignGame::Find();
    size_t total = 0;
    for (const auto& [kind, n] : c.seed) {
      EXPECT_EQ(Count(game->zombieSeed, "Zombies/" + kind), n) << kind;
      total += static_cast<size_t>(n);
    }
    // Comparing the whole size catches templates of kinds that the case does not name, such as one
    // made from the entry ",3".
    EXPECT_EQ(game->zombieSeed.size(), total);
    for (const std::string& kind : c.locked) {
      EXPECT_EQ(RowSlider(s, kind), nullptr) << kind << " can still be weighted";
      EXPECT_EQ(s->WeightOf(kind), 0);
      // Locked kinds are written back with weight 0: ZombieGear is stored with 4 and must read
      // "ZombieGear,0" after the start, and ZombieRunner gets such an entry though the default mix
      // does not name it.
      const std::string stored = kind + ",0";
      EXPECT_NE(
          std::find(DO::Playground().zombiesWeight.begin(), DO::Playground().zombiesWeight.end(), stored),
          DO::Playground().zombiesWeight.end())
          << "saved as " << stored;
    }
  }
}

// "Too many" shows above 30 a wave; "Warning" when no zombie can come.
TEST_F(PlaygroundSettingTest, WarningsFollowTheWaveSettings) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  struct Case {
    int perWave;
    int walkerWeight;
    bool tooMany;
    bool noZombies;
  };
  // 30 and 31 sit on either side of the limit. A wave of 0, or a walker weight of 0 that leaves
  // the pool empty, means nobody comes.
  for (Case c : {Case{30, 1, false, false}, Case{31, 1, true, false}, Case{0, 1, false, true},
                 Case{5, 0, false, true}, Case{100, 2, true, false}}) {
    SCOPED_TRACE(std::to_string(c.perWave) + " a wave, weight " + std::to_string(c.walkerWeight));
    s->Open();
    s->totalZombieSlider->SetValue(static_cast<float>(c.perWave));
    RowSlider(s, "ZombieWalking")->SetValue(static_cast<float>(c.walkerWeight));
    // This warning is checked while the panel is open and follows the slider at once; the other is
    // checked after Close.
    EXPECT_EQ(s->tooManyWarning->activeSelf(), c.tooMany);
    s->Close();
    EXPECT_EQ(s->canvas->Find("Warning")->activeSelf(), c.noZombies);
    // The warning does not cut the number: 31 and 100 are stored as chosen.
    EXPECT_EQ(DO::Playground().totalZombiePreWave, c.perWave) << "the value stands";
  }
}

TEST_F(PlaygroundSettingTest, SwitchingUnlimitedAmmoOffFillsTheMagazine) {
  DO::Playground().unlimitedAmmo = true;
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  Weapon* gun = s->player->weapon.get();
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(s->unlimitedAmmoToggle->isOn());
  // Nearly empties the magazine, so that the refill on switching the toggle off can be seen.
  gun->ammo = 1;
  s->unlimitedAmmoToggle->SetIsOn(false);
  EXPECT_FALSE(DO::Playground().unlimitedAmmo);
  EXPECT_EQ(gun->ammo, gun->capacity);
}

// Speed, strength and kicks reach the live player at once, over the suit's bonus;
// a new suit recomputes them from the same settings.
TEST_F(PlaygroundSettingTest, TrainingAndSuitReachTheLivePlayer) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  Player* p = s->player.get();
  s->Open();
  s->speedSlider->SetValue(4.5f);
  s->strengthSlider->SetValue(3);
  s->kickSlider->SetValue(4);
  // The slider value is a base to which the suit's bonus is added, so the player's speed is 4.5
  // plus the body's, not 4.5 alone.
  const float suitSpeed = p->body->speed;
  EXPECT_FLOAT_EQ(p->speed, 4.5f + suitSpeed);
  EXPECT_FLOAT_EQ(p->strength, 3 + p->body->strength);
  EXPECT_EQ(p->kickTotal, 4 + p->body->kick);
  s->OpenItemList("Suit");
  s->SelectItem("RunnerSuit");
  EXPECT_EQ(DO::Playground().suit, "RunnerSuit");
  // The bonus is read from the body again here, because the suit has changed; the base of 4.5 must
  // not have absorbed the old bonus.
  EXPECT_FLOAT_EQ(p->speed, 4.5f + p->body->speed);
  EXPECT_EQ(p->kickTotal, 4 + p->body->kick);
  EXPECT_FLOAT_EQ(s->speedSlider->value(), 4.5f) << "the slider keeps its value";
}

// Only items the player has reached can be chosen; the list shows the slot's kind.
TEST_F(PlaygroundSettingTest, TheItemListOffersTheSlotsKindAndLocksTheUnreached) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  s->Open();
  s->OpenItemList("Melee");
  GameObject* list = s->itemList.get();
  // The list holds entries of all kinds and shows or hides them by slot, so hidden entries must be
  // checked as well as visible ones.
  for (GameObject* entry : list->children()) {
    const Item* item = ItemCache::FindItem(entry->name());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(entry->activeSelf(), item->type == ItemType::MeleeWeapon) << entry->name();
  }
  GameObject* katana = list->Find("Katana");
  ASSERT_NE(katana, nullptr);
  EXPECT_TRUE(katana->Find("Locked")->activeSelf());
  // Goes through a real click rather than SelectItem, so it tests that the locked entry itself
  // ignores the press; the Axe stays selected.
  ClickOn(katana->Find("Button"));
  EXPECT_EQ(DO::Playground().meleeWeapon, "Axe") << "a locked item cannot be chosen";
  ASSERT_NE(list->Find("Axe")->Find("Button")->children().size(), 0u) << "the entry shows the item's picture";
}

// Every lock says what opens it: an item its purchase (and the day it is sold from while
// the player has not reached it), a zombie kind the day it comes.
TEST_F(PlaygroundSettingTest, EveryLockSaysWhatOpensIt) {
  DO::Player().reachedDay = 5;
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* entry;
    const char* lock;  // "" for an entry that is open
  };
  for (Case c : {Case{"Glock17", "Buy it in the shop once"},
                 {"M1911CM", "Buy it in the shop once"},
                 {"Remington870", "Buy it in the shop once (sold from day 6)"},
                 {"Katana", "Buy it in the shop once (sold from day 14)"},
                 {"M686", ""}}) {
    GameObject* entry = s->itemList->Find(c.entry);
    ASSERT_NE(entry, nullptr) << c.entry;
    GameObject* lock = entry->Find("Locked");
    EXPECT_EQ(lock->activeSelf(), *c.lock != 0) << c.entry;
    if (*c.lock) {
      EXPECT_EQ(lock->Find("Text")->GetComponent<Text>()->text, c.lock) << c.entry;
    }
  }
  int lockedKinds = 0;
  for (GameObject* row : s->zombieList->children()) {
    const Text* text = row->Find("Text")->GetComponent<Text>();
    if (row->Find("Slider")) {
      EXPECT_EQ(text->text.find("Reach"), std::string::npos) << row->name();
      continue;
    }
    ++lockedKinds;
    const size_t at = text->text.find("Reach day ");
    ASSERT_NE(at, std::string::npos) << text->text;
    EXPECT_GT(std::stoi(text->text.substr(at + 10)), 5) << text->text;
    EXPECT_NE(text->text.find(" in the campaign"), std::string::npos) << text->text;
  }
  EXPECT_GT(lockedKinds, 0);
}

// The first visit greets with a line over the street and a welcome in the panel, without
// stopping the game; the next visit does not.
TEST_F(PlaygroundSettingTest, TheFirstVisitSaysWhatThePlaygroundOffers) {
  prefs->DeleteKey(PlaygroundSetting::kVisitedKey);
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->IsOpen());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  GameObject* welcome = GameObject::FindByName("PlaygroundWelcomeCanvas");
  ASSERT_NE(welcome, nullptr);
  EXPECT_NE(welcome->Find("Welcome/Text")->GetComponent<Text>()->text.find("Settings"), std::string::npos);
  EXPECT_EQ(s->canvas->Find("Box/Hint")->GetComponent<Text>()->text.rfind("Welcome to the playground", 0),
            0u);
  engine.RunGameSeconds(PlaygroundSetting::kWelcomeSeconds + 1);
  EXPECT_EQ(GameObject::FindByName("PlaygroundWelcomeCanvas"), nullptr) << "the line goes after a while";

  s = Start();
  EXPECT_EQ(GameObject::FindByName("PlaygroundWelcomeCanvas"), nullptr);
  EXPECT_EQ(s->canvas->Find("Box/Hint")->GetComponent<Text>()->text.rfind("Welcome", 0), std::string::npos);
}

// The playground's counter names the wave that runs, of waves without end.
TEST_F(PlaygroundSettingTest, TheWaveCounterFollowsThePlaygroundsWaves) {
  DO::Playground().waveInterval = 60;
  ASSERT_NE(Start(), nullptr);
  CampaignGame* game = CampaignGame::Find();
  const Text* counter = game->hud->deployButtonCount.get();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text, "1/\u221E");
  game->NextWave();
  engine.RunGameSeconds(1);
  EXPECT_EQ(counter->text, "1/\u221E");
  for (const auto& z : std::vector(game->zombies))
    if (z && z->body) z->body->Die();
  engine.RunGameSeconds(1);
  EXPECT_EQ(counter->text, "2/\u221E") << "the next wave, while the rest runs";
  game->NextWave();
  engine.RunGameSeconds(1);
  ASSERT_EQ(game->waveCount, 2);
  EXPECT_EQ(counter->text, "2/\u221E");
}

// A ghost that zombies keep blocking goes back to the bar after a while; one that comes
// clear in time stays.
TEST_F(PlaygroundSettingTest, ABlockedGhostGoesBackToTheBar) {
  ASSERT_NE(Start(), nullptr);
  CampaignGame* game = CampaignGame::Find();
  ItemBar* bar = game->Bar();
  game->ChoosePlaceTools(game->ItemBarView()->Find("Roadblock"));
  engine.RunFrames(2);
  Tool* ghost = game->player->placingTool.get();
  ASSERT_NE(ghost, nullptr);
  ghost->placeable = false;  // as a zombie standing on it makes it
  engine.RunGameSeconds(ItemBar::kBlockedGiveUpSeconds * 0.6f);
  ghost->placeable = true;
  engine.RunGameSeconds(0.2f);
  ghost->placeable = false;
  engine.RunGameSeconds(ItemBar::kBlockedGiveUpSeconds * 0.6f);
  ASSERT_EQ(game->player->placingTool.get(), ghost) << "a clear moment starts the wait again";
  EXPECT_TRUE(bar->toolsConfirmView->activeSelf());
  engine.RunGameSeconds(ItemBar::kBlockedGiveUpSeconds * 0.6f);
  EXPECT_EQ(game->player->placingTool.get(), nullptr);
  EXPECT_FALSE(bar->toolsConfirmView->activeSelf());
  EXPECT_TRUE(bar->toolsView->activeSelf());
}

// The "Menu" key, Escape on the keyboard or Start on a pad, opens the panel and closes it again.
TEST_F(PlaygroundSettingTest, TheMenuKeyOpensAndClosesThePanelAndStopsTime) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->IsOpen()) << "the start-up closes it";
  // Both are declared as std::function because the list in the loop needs pairs of one type, and
  // two lambdas would have different ones.
  const std::function<void()> keyboard = [this] { Press(Key::Escape); };
  const std::function<void()> pad = [this] {
    Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::Start, true));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::Start, false));
    engine.Frame(1.0f / 60);
  };
  for (const auto& [name, press] : {std::pair{"Escape", keyboard}, std::pair{"pad Start", pad}}) {
    SCOPED_TRACE(name);
    press();
    EXPECT_TRUE(s->IsOpen());
    // The open panel stops game time, and closing must bring the scale back to 1, or the game
    // would stay frozen.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(CampaignGame::Find()->isPaused())
        << "the playground's menu key is its settings, not the pause";
    press();
    EXPECT_FALSE(s->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Extra frames give a leftover press the chance to reopen the panel, which the check below
    // rules out.
    engine.RunFrames(2);
    EXPECT_FALSE(s->IsOpen()) << "the press that closed it does not open it again";
  }
}

// Open while a tool is being placed: the placing is dropped.
TEST_F(PlaygroundSettingTest, OpeningCancelsPlacing) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  CampaignGame* game = CampaignGame::Find();
  GameObject* roadblock = game->ItemBarView()->Find("Roadblock");
  ASSERT_NE(roadblock, nullptr);
  game->ChoosePlaceTools(roadblock);
  // Lets the chosen tool come into the player's hands; without it, the check after Open would have
  // nothing to see dropped.
  engine.RunFrames(2);
  ASSERT_NE(game->player->placingTool.get(), nullptr);
  s->Open();
  EXPECT_EQ(game->player->placingTool.get(), nullptr);
  EXPECT_FALSE(game->Bar()->toolsConfirmView->activeSelf());
}

TEST_F(PlaygroundSettingTest, ClearMapRemovesPlacedToolsAndTheirRecords) {
  // Records placed in DO before Start come up as real roadblocks on the street.
  DO::Playground().stageItems = {StageItem{"Roadblock", {4, -1.2f}, ""},
                                 StageItem{"Roadblock", {7, -1.2f}, ""}};
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  // Placed roadblocks carry the "Player" tag as well, so the count is 1 + 2 = 3 before clearing
  // and 1 after the reload.
  ASSERT_EQ(GameObject::FindAllWithTag("Player").size(), 3u) << "the player and two placed roadblocks";
  s->ClearMap();
  EXPECT_TRUE(Stored().stageItems.empty()) << "saved at once";
  // Loads so far are counted first, so the check demands exactly one reload and is not thrown off
  // by the one from Start.
  const size_t loads = Events("screenLoaded").size();
  engine.RunGameSeconds(2);
  ASSERT_EQ(Events("screenLoaded").size(), loads + 1) << "the sandbox was reloaded";
  EXPECT_EQ(GameObject::FindAllWithTag("Player").size(), 1u);
  EXPECT_TRUE(DO::Playground().stageItems.empty());
}

// The panel's settings are in the store when it closes, and the next run shows them.
TEST_F(PlaygroundSettingTest, SettingsSurviveARestart) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  s->Open();
  s->speedSlider->SetValue(3.5f);
  s->waveIntervalSlider->SetValue(12);
  s->zombieDistanceSlider->SetValue(20);
  RowSlider(s, "ZombieWalking")->SetValue(4);
  s->OpenItemList("Primary");
  s->SelectItem("AK47");
  // From here the values have to come from the store, as the memory copy is thrown away next.
  s->Apply();

  DO::Reset();  // a new process reads the store
  DO::Initialize();
  EXPECT_FLOAT_EQ(DO::Playground().playerSpeed, 3.5f);
  EXPECT_EQ(DO::Playground().primaryWeapon, "AK47");
  s = Start();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speedSlider->value(), 3.5f);
  EXPECT_EQ(s->waveIntervalSlider->value(), 12);
  EXPECT_EQ(s->zombieDistanceSlider->value(), 20);
  EXPECT_EQ(RowSlider(s, "ZombieWalking")->value(), 4);
  // The live weapon is an instance whose name may carry a clone suffix, so that is stripped before
  // comparing.
  EXPECT_EQ(StripClone(s->player->weapon->gameObject()->name()), "AK47");
  EXPECT_EQ(CampaignGame::Find()->restTimePreWave, 12);
}

// A stored rest of 0 is the panel's own value, not the campaign's two seconds.
TEST_F(PlaygroundSettingTest, TheRestBetweenWavesIsTheStoredOne) {
  DO::Playground().waveInterval = 0;
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(CampaignGame::Find()->restTimePreWave, 0);
}

TEST_F(PlaygroundSettingTest, TheCampaignOpensAtTheScreenItsFlagsName) {
  struct Case {
    bool dayFinish, dayShoppingFinish;
    const char* screen;
  };
  // One flag alone picks the shop or the preparation; both or neither go to the game. This differs
  // from MainMenu::ContinueScreen, which sends both and neither to "CampaignPrepare".
  for (Case c : {Case{true, false, "CampaignShop"}, Case{false, true, "CampaignPrepare"},
                 Case{false, false, "CampaignGame"}, Case{true, true, "CampaignGame"}})
    EXPECT_EQ(PlaygroundSetting::CampaignScreen(c.dayFinish, c.dayShoppingFinish), c.screen);

  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  s->Open();
  // Called with the panel open and time stopped, so leaving has to restore the time scale itself.
  s->GotoCampaign();
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the campaign does not start frozen";
  engine.RunGameSeconds(2);
  EXPECT_EQ(engine.screens().activeScreen(), "CampaignGame") << "a fresh campaign";
}

// The tip to the campaign joins a nearly empty item bar only.
TEST_F(PlaygroundSettingTest, ANearlyEmptyItemBarGetsTheCampaignTip) {
  struct Case {
    std::vector<std::string> reached;
    bool tip;
  };
  for (const Case& c : {Case{{"M686", "Axe", "MercenarySuit", "Roadblock"}, true},
                        Case{{"M686", "Roadblock", "Grenade", "ClaymoreMine", "SpikeBarrier"}, false}}) {
    SCOPED_TRACE(c.reached.size());
    DO::Player().reachedItems = c.reached;
    ASSERT_NE(Start(), nullptr);
    ItemBar* bar = CampaignGame::Find()->Bar();
    // Compares presence with the expected flag, so a tip that wrongly joins the fuller bar fails
    // just as a missing one does.
    EXPECT_EQ(bar->toolsView->Find("ToolsTips") != nullptr, c.tip)
        << bar->itemListView->children().size() << " entries";
  }
}

// The sandbox holds as many zombies as its waves bring: no live cap, however big.
TEST_F(PlaygroundSettingTest, EveryZombieOfTheWavesComesOntoTheStreet) {
  DO::Playground().totalZombiePreWave = 60;
  DO::Playground().waveInterval = 60;
  ASSERT_NE(Start(), nullptr);
  CampaignGame* game = CampaignGame::Find();
  for (int i = 0; i < 2; ++i) game->NextWave();  // called before their zombies come: they add up
  ASSERT_GE(game->zombieTotal, 120);
  engine.RunGameSeconds(4);  // one zombie a physics step
  EXPECT_EQ(static_cast<int>(game->zombies.size()), game->zombieTotal);
}

// The whole way a player takes: Escape, 40 a wave, two kinds, another gun, Apply.
TEST_F(PlaygroundSettingTest, ThePanelSetsTheNextWave) {
  // Day 5 unlocks ZombieRunner; on day 1 its row has no slider and RowSlider would return null.
  DO::Player().reachedDay = 5;
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  Press(Key::Escape);
  ASSERT_TRUE(s->IsOpen());
  s->totalZombieSlider->SetValue(40);
  RowSlider(s, "ZombieWalking")->SetValue(3);
  RowSlider(s, "ZombieRunner")->SetValue(1);
  // The slot's parent takes the click and opens the list, in which the next click picks the gun
  // and closes the list again.
  ClickOn(s->primaryWeaponSlot->parent());
  ClickOn(s->itemList->Find("M686")->Find("Button"));
  EXPECT_FALSE(s->itemListPanel->activeSelf());
  ClickOn(s->canvas->Find("Box/Apply"));
  ASSERT_FALSE(s->IsOpen());
  EXPECT_EQ(StripClone(s->player->weapon->gameObject()->name()), "M686");

  CampaignGame* game = CampaignGame::Find();
  GameEvents::CaptureInMemory(true);  // from here on
  // zombieTotal runs on across waves, so the size of the new wave is the difference from this
  // value.
  const int before = game->zombieTotal;
  game->NextWave();
  engine.RunGameSeconds(3);
  const auto waves = Events("waveStarted");
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]["zombieTotal"].get<int>() - before, 40);
  const auto deployed = Events("zombieDeployed");
  // Three seconds must be enough for all 40 to be sent out.
  EXPECT_EQ(deployed.size(), 40u);
  std::set<std::string> kinds;
  for (const Json& d : deployed) kinds.insert(d["kind"].get<std::string>());
  // An exact set: both weighted kinds must appear, and no other kind may.
  EXPECT_EQ(kinds, (std::set<std::string>{"ZombieWalking", "ZombieRunner"}));

  const PlaygroundModel stored = Stored();
  EXPECT_EQ(stored.totalZombiePreWave, 40);
  EXPECT_EQ(stored.primaryWeapon, "M686");
  // Apply saved the mix as "kind,weight" text, so the runner's slider value of 1 appears as this
  // entry.
  EXPECT_NE(std::find(stored.zombiesWeight.begin(), stored.zombiesWeight.end(), "ZombieRunner,1"),
            stored.zombiesWeight.end());
}

}  // namespace

namespace {

// The training and wave sliders open on their ranges: training from its floor to the game's most,
// zombies per wave from none to the playground's most; the distance and interval sliders keep
// the ranges they were built with.
TEST_F(PlaygroundSettingTest, TheSlidersSpanTheirRanges) {
  PlaygroundSetting* s = Start();
  ASSERT_NE(s, nullptr);
  struct Case {
    const char* name;
    Slider* slider;
    float min, max;
  };
  const Case cases[] = {
      {"speed", s->speedSlider.get(), 2, Config::playerMaxSpeed},
      {"strength", s->strengthSlider.get(), 2, Config::playerMaxStrength},
      {"kick", s->kickSlider.get(), 1, static_cast<float>(Config::playerMaxKickTotal)},
      {"zombies a wave", s->totalZombieSlider.get(), 0, 100},
      {"distance", s->zombieDistanceSlider.get(), 0, 30},
      {"interval", s->waveIntervalSlider.get(), 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.slider, nullptr);
    EXPECT_FLOAT_EQ(c.slider->minValue, c.min);
    EXPECT_FLOAT_EQ(c.slider->maxValue, c.max);
  }
}

}  // namespace
