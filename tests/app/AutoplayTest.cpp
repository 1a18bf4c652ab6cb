#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
// g++ 12 at -O2 reports std::regex's own internals as maybe uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/Application.h"
#include "app/AutoShopper.h"
#include "app/Autoplay.h"
#include "app/KitHands.h"
#include "app/ShoppingPlan.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/base/AppServices.h"
#include "engine/base/FileOps.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/base/TempDir.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "screens/DesignerDataCheck.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/ItemCache.h"
#include "world/Ground.h"

using namespace engine;

namespace {

// The whole game in memory, as the executable runs it: the real screens, an
// empty preference store, and the built-in player joined to the frame.
class AutoplayTest : public GameFixture {
 protected:
  AutoplayTest() : GameFixture(7) {}
  void SetUp() override {
    GameFixture::SetUp();
    DO::Initialize();
  }
  void TearDown() override {
    if (autoplay) engine.RemoveSystem(autoplay.get());
    GameFixture::TearDown();
  }
  Autoplay& Start(int days) {
    Autoplay::Settings s;
    s.days = days;
    s.quitWhenDone = false;
    autoplay = std::make_unique<Autoplay>(s, &out);
    engine.AddSystem(autoplay.get());
    return *autoplay;
  }
  // Runs frames until the autoplayer stops or `seconds` of game time pass.
  void Run(double seconds) {
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end && !(autoplay && autoplay->done())) engine.Frame(1.0f / 60);
  }
  static CampaignModel Stored() {
    CampaignModel saved;
    std::string text = Prefs::Global().GetString("Campaign");
    EXPECT_TRUE(DO::Parse(text, saved, nullptr)) << text;
    return saved;
  }
  static int Count(const std::string& event, const std::string& key = {}, const std::string& value = {}) {
    int n = 0;
    for (const std::string& line : GameEvents::lines()) {
      Json j = Json::parse(line);
      if (j["event"] != event) continue;
      if (!key.empty() && (!j.contains(key) || j[key] != value)) continue;
      ++n;
    }
    return n;
  }
  // A campaign day 1 with nothing placed and nothing to throw: only the player's own fighting can kill.
  static void BareCampaign() {
    DO::NewCampaign();
    CampaignModel& c = DO::Campaign();
    c.stageItems.clear();
    c.availableItems = {"M686", "SuperShorty", "FruitKnife", "SurvivorSuit"};
    DO::SaveCampaign();
  }

  std::ostringstream out;
  std::unique_ptr<Autoplay> autoplay;
};

TEST_F(AutoplayTest, PlaysTwoDaysFromTheMenuThroughTheRealScreens) {
  Autoplay& ap = Start(2);
  std::vector<CampaignModel> savedAtReport;
  ap.onReport = [&](const Autoplay::DayReport&) { savedAtReport.push_back(Stored()); };
  engine.screens().Load("Main");
  Run(900);
  ASSERT_TRUE(ap.done());
  ASSERT_EQ(ap.reports().size(), 2u) << out.str();

  // Each line tells what the saved record says at the day's end.
  for (size_t i = 0; i < 2; ++i) {
    const Autoplay::DayReport& r = ap.reports()[i];
    const CampaignModel& saved = savedAtReport[i];
    EXPECT_FALSE(r.gameOver);
    EXPECT_EQ(r.day, static_cast<int>(i) + 1);
    EXPECT_EQ(saved.day, r.day);
    EXPECT_EQ(saved.balance, r.balance);
    EXPECT_EQ(saved.dayIncome, r.income);
    EXPECT_TRUE(saved.dayFinish);
    EXPECT_EQ(r.waves, 3);
    EXPECT_GT(r.kills, 0);
    EXPECT_GT(r.gameSeconds, 5);
  }
  // Between the days it went through results, shop and preparation, and the shop's closing advanced the day.
  for (const char* screen : {"CampaignFinish", "CampaignShop", "CampaignPrepare"})
    EXPECT_GE(Count("screenLoaded", "name", screen), 1) << screen;
  EXPECT_EQ(Stored().day, 2);

  // One stable line per day, on its output.
  std::istringstream lines(out.str());
  const std::regex format(
      R"(day \d+ waves \d+ kills \d+ income \d+ balance -?\d+ health \d+ bought \d+ used \d+ game_s \d+\.\d wall_ms \d+)");
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(std::regex_match(line, format)) << line;
    ++n;
  }
  EXPECT_EQ(n, 2);
}

TEST_F(AutoplayTest, KillsTheDaysZombiesWithItsOwnWeapons) {
  // Left alone, the player kills nothing: the kills below are the pilot's.
  BareCampaign();
  engine.screens().Load("CampaignGame");
  Run(12);
  ASSERT_NE(CampaignGame::Find(), nullptr);
  EXPECT_GT(Count("zombieDeployed"), 0);
  EXPECT_EQ(CampaignGame::Find()->zombieKillCount, 0);

  BareCampaign();
  GameEvents::CaptureInMemory(true);  // a fresh count for the played day
  Autoplay& ap = Start(1);
  engine.screens().Load("CampaignGame");
  Run(300);
  ASSERT_EQ(ap.reports().size(), 1u) << out.str();
  const Autoplay::DayReport& r = ap.reports()[0];
  EXPECT_FALSE(r.gameOver);
  EXPECT_EQ(r.kills, Count("zombieDeployed"));
  EXPECT_EQ(r.kills, Count("zombieDied"));
  EXPECT_GT(ap.pilot().stats().presses, 0);
  EXPECT_GT(ap.pilot().stats().shots, 0);
}

TEST_F(AutoplayTest, WithoutAGunItFightsWithTheBladeAndTheBoot) {
  BareCampaign();
  CampaignModel& c = DO::Campaign();
  c.primaryWeapon.clear();
  c.secondaryWeapon.clear();
  c.meleeWeapon = "Axe";
  DO::SaveCampaign();
  Autoplay& ap = Start(1);
  engine.screens().Load("CampaignGame");
  Run(60);
  EXPECT_GT(ap.pilot().stats().presses, 0);
  EXPECT_GT(ap.pilot().stats().kicks, 0);
  EXPECT_EQ(ap.pilot().stats().shots, 0);
  EXPECT_GT(CampaignGame::Find()->zombieKillCount, 0);
}

TEST_F(AutoplayTest, GameOverEndsThePlayWithALineSayingSo) {
  // Nothing to fight with and one bite from death.
  BareCampaign();
  CampaignModel& c = DO::Campaign();
  c.primaryWeapon.clear();
  c.secondaryWeapon.clear();
  c.meleeWeapon.clear();
  c.playerHealth = 1;
  DO::SaveCampaign();
  Autoplay& ap = Start(3);
  engine.screens().Load("CampaignGame");
  Run(300);
  ASSERT_TRUE(ap.done());
  ASSERT_EQ(ap.reports().size(), 1u) << out.str();
  EXPECT_TRUE(ap.reports()[0].gameOver);
  EXPECT_EQ(ap.reports()[0].day, 1);
  EXPECT_EQ(out.str().rfind("game over day 1 waves ", 0), 0u) << out.str();
  // The line names the kind whose bite took the last health.
  const std::string cause = ap.reports()[0].killedBy;
  EXPECT_EQ(cause.rfind("Zombie", 0), 0u) << out.str();
  EXPECT_NE(out.str().find(" killed_by " + cause + "\n"), std::string::npos) << out.str();
  EXPECT_EQ(Count("gameOver"), 1);
  EXPECT_EQ(Count("dayFinished"), 0);
}

// The good player on a fixed seed, from a new campaign: within its first ten days
// it places a tool, fights beside a pet and buys at least five different items.
// It stops looking as soon as it has seen all three.
TEST_F(AutoplayTest, TheGoodPlayerUsesItsKitInItsFirstTenDays) {
  Autoplay::Settings s;
  s.days = 10;
  s.quitWhenDone = false;
  s.style = Autoplay::Style::Good;
  autoplay = std::make_unique<Autoplay>(s, &out);
  engine.AddSystem(autoplay.get());
  std::set<std::string> bought, placed;
  std::string pet;
  autoplay->onReport = [&](const Autoplay::DayReport& r) {
    bought.insert(r.boughtItems.begin(), r.boughtItems.end());
    for (const std::string& n : r.usedItems)
      if (KitHands::PlaceableTool(n)) placed.insert(n);
    if (!r.pet.empty()) pet = r.pet;
  };
  engine.screens().Load("Main");
  const double end = engine.clock().time + 3000;
  while (engine.clock().time < end && !autoplay->done() &&
         (bought.size() < 5 || placed.empty() || pet.empty()))
    engine.Frame(1.0f / 60);
  std::string seen;
  for (const std::string& n : bought) seen += " " + n;
  EXPECT_GE(bought.size(), 5u) << "bought:" << seen << "\n" << out.str();
  EXPECT_FALSE(placed.empty()) << out.str();
  ASSERT_FALSE(pet.empty()) << out.str();
  ItemCache::LoadItemCache();
  ASSERT_NE(ItemCache::FindItem(pet), nullptr) << pet;
  EXPECT_EQ(ItemCache::FindItem(pet)->type, ItemType::Pet) << pet;
  for (const Autoplay::DayReport& r : autoplay->reports()) EXPECT_FALSE(r.gameOver) << out.str();
}

// After a death the good player takes the clone when it owns one, else pays the
// retry in gold when it has enough, and plays on; without either it stops.
TEST_F(AutoplayTest, TheGoodPlayerRetriesWithAClonePaysGoldOrStops) {
  struct Case {
    const char* what;
    bool clone;
    int gold;
    const char* line;  // the retry line; "" none
  };
  const Case cases[] = {
      {"a clone", true, 500, "retry day 2 by clone\n"},
      {"gold enough for day 2's 10", false, 25, "retry day 2 by gold\n"},
      {"neither", false, 9, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    out.str("");
    BareCampaign();
    CampaignModel& c = DO::Campaign();
    c.day = 2;
    c.primaryWeapon.clear();
    c.secondaryWeapon.clear();
    c.meleeWeapon.clear();
    c.playerHealth = 1;
    if (k.clone) c.availableItems.push_back("Clone");
    DO::SaveCampaign();
    DO::Player().gold = k.gold;
    Autoplay::Settings s;
    s.quitWhenDone = false;
    s.style = Autoplay::Style::Good;
    if (autoplay) engine.RemoveSystem(autoplay.get());
    autoplay = std::make_unique<Autoplay>(s, &out);
    engine.AddSystem(autoplay.get());
    engine.screens().Load("CampaignGame");
    const double end = engine.clock().time + 300;
    while (engine.clock().time < end && engine.screens().activeScreen() != "CampaignGame")
      engine.Frame(1.0f / 60);
    while (engine.clock().time < end && !autoplay->done() &&
           engine.screens().activeScreen() != "CampaignPrepare")
      engine.Frame(1.0f / 60);
    ASSERT_FALSE(autoplay->reports().empty()) << out.str();
    EXPECT_TRUE(autoplay->reports()[0].gameOver);
    if (*k.line) {
      EXPECT_NE(out.str().find(k.line), std::string::npos) << out.str();
      EXPECT_FALSE(autoplay->done());
      EXPECT_EQ(autoplay->retries(), 1);
      EXPECT_EQ(DO::Campaign().day, 2);
      EXPECT_FLOAT_EQ(DO::Campaign().playerHealth, 100);
      EXPECT_EQ(DO::Player().gold, k.clone ? k.gold : k.gold - 10);
    } else {
      EXPECT_EQ(out.str().find("retry"), std::string::npos) << out.str();
      EXPECT_TRUE(autoplay->done());
    }
  }
}

// A turret kept from an earlier day without a gun opens its gun picker, which stops
// the clock: the built-in player answers it ("Not now") and the day runs to its end.
TEST_F(AutoplayTest, ADayWithAnUnarmedTurretStillRuns) {
  DO::NewCampaign();
  DO::Campaign().stageItems.push_back(StageItem{"Turret", Vec2{3, -2.0f}, ""});
  DO::Campaign().availableItems.push_back("Turret");
  Autoplay& ap = Start(1);
  engine.screens().Load("CampaignGame");
  // Frames, not game seconds: an unanswered picker stops the game clock.
  for (int frame = 0; frame < 60 * 600 && !ap.done(); ++frame) engine.Frame(1.0f / 60);
  ASSERT_TRUE(ap.done()) << "the day never ended; the clock runs at " << Time::timeScale();
  ASSERT_EQ(ap.reports().size(), 1u);
  EXPECT_FALSE(ap.reports()[0].gameOver);
  // The turret stays on the street, unarmed.
  const std::vector<StageItem> stage = Stored().stageItems;
  auto turret =
      std::find_if(stage.begin(), stage.end(), [](const StageItem& s) { return s.name == "Turret"; });
  ASSERT_NE(turret, stage.end());
  EXPECT_EQ(turret->usedItemName, "");
}

// A zombie biting from the lane below, just behind the player, is out of the kick's
// reach: the built-in player steps onto its lane to fight it rather than kicking the
// air for ever (each kick holds the player where it stands).
TEST_F(AutoplayTest, AZombieBitingFromAnotherLaneIsMetOnItsLane) {
  Autoplay& ap = Start(1);
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  game->nextWaveTime = 1e12;  // no wave: only the zombie put down here
  for (const Ref<Zombie>& z : std::vector<Ref<Zombie>>(game->zombies))
    if (z && z->body) z->body->Die();
  Player* player = game->player.get();
  const auto laneY = [](int lane) {
    return Ground::groundColliders[size_t(lane - 1)]->transform().position().y;
  };
  player->transform().SetPosition(Vec3{0, laneY(7), 0});
  GameObject* o = Templates::Instantiate("Zombies/ZombieWalking", Vec3{-0.4f, laneY(8), 0}, 0);
  ASSERT_NE(o, nullptr);
  Zombie* z = o->GetComponent<Zombie>();
  z->player = Ref<Player>(player);
  z->vomitChance = 0;
  o->GetComponentInChildren<Body>()->SetColliderLayer(Ground::groundColliders[7]->layer());
  const Ref<Zombie> biter(z);
  float lowest = player->transform().position().y;
  for (int frame = 0; frame < 60 * 6 && biter && !biter->dead && !player->isDead; ++frame) {
    engine.Frame(1.0f / 60);
    lowest = std::min(lowest, player->transform().position().y);
  }
  EXPECT_LT(lowest, laneY(7) - 0.1f) << "the player never stepped towards the zombie's lane";
  EXPECT_FALSE(player->isDead);
  (void)ap;
}

TEST_F(AutoplayTest, ADayWhoseSaveFailedSaysSoInItsLine) {
  // The real store on a disk that is full from the start of the day.
  class FullDisk : public PosixFileOps {
   public:
    int OpenForWrite(const std::string&, File*) override { return ENOSPC; }
  } disk;
  testutil::TempDir dir;
  auto failing = Prefs::OpenFile(dir.path(), disk);
  failing->SetInt("StoryShown", 1);  // a returning player: the day itself, without the opening
  Prefs::SetGlobal(failing.get());
  BareCampaign();
  Autoplay& ap = Start(1);
  engine.screens().Load("CampaignGame");
  Run(300);
  ASSERT_EQ(ap.reports().size(), 1u) << out.str();
  EXPECT_TRUE(ap.reports()[0].saveFailed);
  const std::string line = out.str();
  EXPECT_EQ(line.rfind("day 1 waves ", 0), 0u) << line;
  EXPECT_NE(line.find(" save failed\n"), std::string::npos) << line;
  Prefs::SetGlobal(prefs.get());
}

TEST_F(AutoplayTest, SameSeedSameDay) {
  // Each run in an engine of its own, as two runs of the executable would be.
  auto playOneDay = [](uint64_t seed) {
    Engine run;
    ItemCache::Reset();  // the catalogue is kept per process; this run has its own world
    Random::Global().Seed(seed);
    GameScreens::RegisterGame();
    BareCampaign();
    Autoplay::Settings s;
    s.days = 1;
    s.quitWhenDone = false;
    Autoplay ap(s, nullptr);
    run.AddSystem(&ap);
    run.screens().Load("CampaignGame");
    while (run.clock().time < 300 && !ap.done()) run.Frame(1.0f / 60);
    run.RemoveSystem(&ap);
    if (ap.reports().size() != 1) return std::string("no day");
    Autoplay::DayReport r = ap.reports()[0];
    r.wallMs = 0;  // the only value that may differ
    return Autoplay::FormatLine(r);
  };
  const std::string first = playOneDay(3);
  EXPECT_NE(first, "no day");
  EXPECT_EQ(playOneDay(3), first);
}

TEST_F(AutoplayTest, FightsEndlessWavesInThePlayground) {
  Autoplay& ap = Start(0);
  engine.screens().Load("PlaygroundGame");
  Run(60);
  ASSERT_NE(CampaignGame::Find(), nullptr);
  EXPECT_TRUE(CampaignGame::Find()->isPlayground);
  EXPECT_FALSE(ap.done());
  EXPECT_GE(CampaignGame::Find()->waveCount, 2);
  EXPECT_GT(CampaignGame::Find()->zombieKillCount, 0);
  EXPECT_GT(ap.pilot().stats().shots, 0);
  EXPECT_TRUE(ap.reports().empty());  // no day lines outside the campaign
}

TEST(AutoplayLineTest, DayAndGameOverLines) {
  Autoplay::DayReport day{4, 3, 12, 120, 1750, 85, 36.26, 2100, false, false, 2, 3};
  EXPECT_EQ(
      Autoplay::FormatLine(day),
      "day 4 waves 3 kills 12 income 120 balance 1750 health 85 bought 2 used 3 game_s 36.3 wall_ms 2100");
  Autoplay::DayReport over{5, 3, 17, 0, 0, 0, 59.04, 5330, true, false, 0, 0, "ZombieRunner"};
  EXPECT_EQ(Autoplay::FormatLine(over),
            "game over day 5 waves 3 kills 17 game_s 59.0 wall_ms 5330 killed_by ZombieRunner");
  over.killedBy.clear();
  EXPECT_EQ(Autoplay::FormatLine(over),
            "game over day 5 waves 3 kills 17 game_s 59.0 wall_ms 5330 killed_by unknown");
}

// The executable's own entry point with --headless --autoplay --days 1: one line on
// standard output, exit status 0, and the saved record agrees with the line.
class AutoplayAppTest : public FreshProcessTest {};

TEST_F(AutoplayAppTest, HeadlessRunPrintsTheDayAndSavesIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("deadlanes-autoplay-" + AppServices::NewGuid());
  app::ParseResult parsed = app::ParseCommandLine(
      {"--headless", "--autoplay", "--days", "1", "--seed", "5", "--data-dir", dir.string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  app::SetGameRegistration([] {
    GameScreens::RegisterGame();
    // A damaged file the game cannot run without stops it here, before any record is read.
    if (std::string problem = DesignerDataCheck::Problem(); !problem.empty()) return problem;
    DO::Initialize();
    return std::string();
  });
  ItemCache::Reset();
  AppServices::ClearQuitRequest();
  testing::internal::CaptureStdout();
  const int status = app::Application().Run(parsed.options, nullptr);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);

  std::smatch m;
  const std::regex line(
      R"(^day 1 waves 3 kills (\d+) income (\d+) balance (\d+) health \d+ bought 0 used \d+ game_s [\d.]+ wall_ms \d+\n$)");
  ASSERT_TRUE(std::regex_match(printed, m, line)) << printed;

  // The store on disk, read back as the next start would: the campaign at the end of day 1.
  std::unique_ptr<Prefs> store = Prefs::OpenFile(dir.string());
  const std::string campaignText = store->GetString("Campaign");
  ASSERT_FALSE(campaignText.empty());
  CampaignModel saved;
  ASSERT_TRUE(DO::Parse(campaignText, saved, nullptr));
  EXPECT_EQ(saved.day, 1);
  EXPECT_TRUE(saved.dayFinish);
  EXPECT_EQ(std::to_string(saved.dayIncome), m[2].str());
  EXPECT_EQ(std::to_string(saved.balance), m[3].str());
  fs::remove_all(dir);
}

// ---- decisions between days, on the designers' catalogue ----

class AutoShopperTest : public AutoplayTest {};

TEST_F(AutoShopperTest, ShoppingListTable) {
  using O = AutoShopper::Offer;
  const std::vector<O> offers = {
      {"FirstAid", ItemType::Service, 150},     {"StrengthTraining", ItemType::Service, 400},
      {"Glock17", ItemType::Weapon, 900},       {"M1911CM", ItemType::Weapon, 1800},
      {"RPG7", ItemType::Weapon, 11000, false}, {"PoliceVest", ItemType::Suit, 1200},
      {"Grenade", ItemType::Tool, 600},         {"Crowbar", ItemType::MeleeWeapon, 700},
  };
  struct Case {
    const char* what;
    int balance;
    float health;
    int left;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"broke", 100, 100, 2, {}},
      {"hurt: first aid before anything", 2000, 40, 2, {"FirstAid", "M1911CM"}},
      {"the dearest affordable gun that beats the shotgun", 2100, 100, 2, {"M1911CM"}},
      {"then a suit with what is left", 3100, 100, 2, {"M1911CM", "PoliceVest"}},
      {"one purchase left", 3100, 100, 1, {"M1911CM"}},
      {"saving for the pistol: no suit yet", 1700, 100, 2, {}},
      {"first aid is never saved up for", 1700, 60, 2, {"FirstAid"}},
      {"rich: extras once the upgrades are bought",
       6600,
       100,
       5,
       {"M1911CM", "PoliceVest", "Crowbar", "StrengthTraining", "Grenade"}},
      {"extras keep the savings", 3900, 100, 5, {"M1911CM", "PoliceVest"}},
  };
  for (const Case& c : cases) {
    CampaignModel m = CampaignModel::New(DO::Player());
    m.balance = c.balance;
    m.playerHealth = c.health;
    EXPECT_EQ(AutoShopper::ShoppingList(m, c.left, offers), c.expect) << c.what;
  }
}

TEST_F(AutoShopperTest, ShoppingPlanTable) {
  using O = AutoShopper::Offer;
  const std::vector<O> offers = {
      {"FirstAid", ItemType::Service, 150},  {"Dog", ItemType::Pet, 2000},
      {"M1911CM", ItemType::Weapon, 1800},   {"PoliceVest", ItemType::Suit, 1200},
      {"ClaymoreMine", ItemType::Tool, 500}, {"StrengthTraining", ItemType::Service, 400},
  };
  struct Case {
    const char* what;
    int balance;
    float health;
    bool hasDog;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"hurt and broke: first aid only", 300, 50, false, {"FirstAid"}},
      {"no pet, dog affordable: the dog first", 2600, 100, false, {"Dog"}},
      {"the dog not affordable yet: its price is kept", 1900, 100, false, {}},
      {"with a dog: the better gun", 2000, 100, true, {"M1911CM"}},
      {"saving for a gun within reach: 60 % of it is kept", 1600, 100, true, {"ClaymoreMine"}},
      {"rich: gun then suit", 4000, 100, true, {"M1911CM", "PoliceVest"}},
  };
  for (const Case& c : cases) {
    CampaignModel m = CampaignModel::New(DO::Player());
    m.balance = c.balance;
    m.playerHealth = c.health;
    m.dayIncome = 300;
    if (c.hasDog) m.availableItems.push_back("Dog");
    EXPECT_EQ(ShoppingPlan::List(m, 2, offers), c.expect) << c.what;
  }
}

TEST_F(AutoShopperTest, BestLoadoutPrefersPlainGunsAndLeavesMountedOnesAlone) {
  CampaignModel m = CampaignModel::New(DO::Player());
  m.availableItems = {"M686", "SuperShorty", "RPG7",       "MP5",         "DesertEagle",
                      "Axe",  "FruitKnife",  "PoliceVest", "SurvivorSuit"};
  m.stageItems.push_back(StageItem{"Turret", {3, -1}, "MP5"});
  const AutoShopper::Loadout l = AutoShopper::BestLoadout(m);
  EXPECT_EQ(l.primary, "DesertEagle");  // MP5 is on the turret; the launcher comes after plain guns
  EXPECT_EQ(l.secondary, "SuperShorty");
  EXPECT_EQ(l.melee, "Axe");
  EXPECT_EQ(l.suit, "PoliceVest");
  EXPECT_FALSE(AutoShopper::UsableGun("RPG7"));
  EXPECT_FALSE(AutoShopper::UsableGun("HuntingBow"));
  EXPECT_TRUE(AutoShopper::UsableGun("M686"));
}

}  // namespace
