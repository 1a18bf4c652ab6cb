/*
 * Runs whole campaign and playground screens and checks the item bar: what it shows, how an item
 * gets from it into the street, and what is stored. A test fills the shared DO models first,
 * because the bar is built from them when Start loads the screen. Choosing a button puts a ghost
 * in the player's hand as placingTool; confirming then places or throws it, and cancelling puts it
 * away. The results are read from the button's count and colour, from the owned and stage lists,
 * and in the playground also from the saved prefs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "campaign/ItemBarPad.h"
#include "creatures/Dog.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/Item.h"
#include "tools/Drone.h"
#include "tools/Explosion.h"
#include "tools/Tool.h"
#include "tools/Turret.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"
#include "world/Ground.h"

using namespace engine;

namespace {

// A whole game screen in memory with the real templates and an empty store.
class ItemBarTest : public GameFixture {
 protected:
  ItemBarTest() : GameFixture(3) {}
  void SetUp() override {
    GameFixture::SetUp();
    DO::Campaign().stageItems.clear();
    DO::Campaign().day = 2;  // no wave at once: the bar is tested in peace
  }
  // Loads the screen anew and gives it three frames before anything is read. Pointers to buttons,
  // tools or the player taken before an earlier screen was replaced must not be used after this
  // call. The playground screen is found as a CampaignGame too.
  CampaignGame* Start(const std::string& screen = "CampaignGame") {
    engine.screens().Load(screen);
    engine.RunFrames(3);
    return CampaignGame::Find();
  }
  // A destroyed button can stay among the children for a while, so those waiting for destruction
  // are passed over; otherwise a dead button could be returned in place of its successor. Gives
  // null when there is none.
  GameObject* Button(const std::string& name) const {
    for (GameObject* b : game()->ItemBarView()->children())
      if (b->name() == name && !b->destroyPending()) return b;
    return nullptr;
  }
  std::vector<std::string> BarNames() const {
    std::vector<std::string> out;
    for (GameObject* b : game()->ItemBarView()->children())
      if (!b->destroyPending()) out.push_back(b->name());
    return out;
  }
  // Reads the shown text, not the model, so an empty string means a button without a count, as in
  // the playground.
  static std::string Count(GameObject* button) { return button->Find("Count")->GetComponent<Text>()->text; }
  static Color Background(GameObject* button) { return button->GetComponent<Image>()->color; }
  static CampaignGame* game() { return CampaignGame::Find(); }
  Player* player() const { return game()->player.get(); }
  // The open turret's gun picker entry for `gun`, or null.
  static engine::Button* PickerEntry(const std::string& gun) {
    for (Turret* t : GameObject::FindObjectsOfType<Turret>())
      if (GameObject* list = t->itemListView.get(); list && t->itemListCanvas->activeSelf())
        for (GameObject* entry : list->children())
          if (entry->name() == gun && !entry->destroyPending()) return entry->GetComponent<engine::Button>();
    return nullptr;
  }
  // Lets the ghost follow the player (a turret first gets the first gun its picker offers),
  // then confirms and finishes the put-down.
  void Place(const std::string& name) {
    game()->ChoosePlaceTools(Button(name));
    engine.RunFrames(1);
    // An open picker stops the clock until a gun is chosen, so it has to be answered before the
    // ghost can follow the player. Tools without a picker pass straight through.
    for (Turret* t : GameObject::FindObjectsOfType<Turret>())
      if (t->itemListCanvas && t->itemListCanvas->activeSelf() && !t->itemListView->children().empty())
        t->itemListView->children().front()->GetComponent<engine::Button>()->Press();
    engine.RunFrames(2);
    game()->ConfirmPlaceTools();
    // Ends the put-down by hand instead of waiting for it. The check skips this when the confirm
    // did not start one, for instance on a blocked spot.
    if (player()->isPlacingItem && player()->body) player()->body->EndPlaceItem();
    engine.RunFrames(1);
  }
  // Counts in the campaign's list only; the playground tests read their own model directly.
  int Stage(const std::string& name) const {
    auto& s = DO::Campaign().stageItems;
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [&](const StageItem& i) { return i.name == name; }));
  }
};

TEST_F(ItemBarTest, TwoRoadblocksCountDownToARedZero) {
  DO::Campaign().availableItems = {"M686", "Roadblock", "Roadblock"};
  ASSERT_NE(Start(), nullptr);
  GameObject* button = Button("Roadblock");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Count(button), "2");
  EXPECT_EQ(Background(button), ItemBar::kUsable);
  Place("Roadblock");
  EXPECT_EQ(Count(button), "1");
  EXPECT_EQ(Stage("Roadblock"), 1);
  // Without this step the second ghost would lie on the first roadblock and be refused, as
  // ABlockedSpotRefusesTheConfirm shows.
  player()->transform().Translate({2, 0});  // the next one stands beside the first
  Place("Roadblock");
  EXPECT_EQ(Count(button), "0");
  // The button stays on the bar at 0 and turns red rather than disappearing, although no roadblock
  // is owned any more.
  EXPECT_EQ(Background(button), ItemBar::kEmpty);
  EXPECT_EQ(Stage("Roadblock"), 2);
  EXPECT_EQ(ItemBar::CountOf(DO::Campaign().availableItems, "Roadblock"), 0);
  // Choosing at 0 only plays the fail sound.
  const size_t tools = GameObject::FindObjectsOfType<Tool>().size();
  game()->ChoosePlaceTools(button);
  engine.RunFrames(1);
  EXPECT_FALSE(player()->placingTool);
  EXPECT_FALSE(game()->Bar()->placingToolItemButtonView);
  EXPECT_EQ(GameObject::FindObjectsOfType<Tool>().size(), tools);
  EXPECT_TRUE(game()->Bar()->toolsView->activeSelf());
}

TEST_F(ItemBarTest, APadChoosesAlongTheBarPlacesAndPutsBack) {
  DO::Campaign().availableItems = {"M686", "Roadblock", "Roadblock", "Grenade"};
  ASSERT_NE(Start(), nullptr);
  auto* pad = game()->gameObject()->GetComponent<ItemBarPad>();
  ASSERT_NE(pad, nullptr);
  // Press and release go into separate frames, so the game sees both and the next call counts as a
  // new press.
  auto press = [&](GamepadButton b) {
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, true));
    engine.RunFrames(1);
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, false));
    engine.RunFrames(1);
  };
  const std::vector<std::string> bar = BarNames();
  // The steps below need two different entries, bar[0] and bar[1].
  ASSERT_GE(bar.size(), 2u);
  press(GamepadButton::DPadUp);
  ASSERT_NE(pad->chosen(), nullptr);
  EXPECT_EQ(pad->chosen()->name(), bar[0]) << "the first touch shows the choice";
  EXPECT_FALSE(player()->placingTool) << "and uses nothing yet";
  // The trigger is an axis, not a button: pulled to 1 and let back to 0, it must move the choice
  // by exactly one entry.
  Input::Feed(InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftTrigger, 1));
  engine.RunFrames(1);
  Input::Feed(InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftTrigger, 0));
  engine.RunFrames(1);
  EXPECT_EQ(pad->chosen()->name(), bar[1]);
  // From bar[1] the first step left reaches bar[0] and the second wraps round to the last entry.
  press(GamepadButton::DPadLeft);
  press(GamepadButton::DPadLeft);
  EXPECT_EQ(pad->chosen()->name(), bar.back()) << "round the end";
  while (pad->chosen()->name() != "Roadblock") press(GamepadButton::DPadRight);

  // Up takes the roadblock out, down puts it back; up twice places it.
  press(GamepadButton::DPadUp);
  ASSERT_TRUE(player()->placingTool);
  press(GamepadButton::DPadDown);
  engine.RunFrames(2);
  EXPECT_FALSE(player()->placingTool);
  EXPECT_EQ(Count(Button("Roadblock")), "2");
  press(GamepadButton::DPadUp);
  ASSERT_TRUE(player()->placingTool);
  // Gives the ghost time to follow the player and find its spot free before the second press
  // confirms it.
  engine.RunFrames(2);
  press(GamepadButton::DPadUp);
  if (player()->isPlacingItem && player()->body) player()->body->EndPlaceItem();
  engine.RunFrames(1);
  EXPECT_EQ(Count(Button("Roadblock")), "1");
  EXPECT_EQ(Stage("Roadblock"), 1);

  // Paused, the pad leaves the bar alone.
  game()->Pause();
  engine.RunFrames(1);
  const GameObject* before = pad->chosen();
  press(GamepadButton::DPadRight);
  EXPECT_EQ(pad->chosen(), before);
}

TEST_F(ItemBarTest, ABlockedSpotRefusesTheConfirm) {
  DO::Campaign().availableItems = {"Roadblock", "Roadblock"};
  ASSERT_NE(Start(), nullptr);
  Place("Roadblock");
  game()->ChoosePlaceTools(Button("Roadblock"));  // the second ghost on top of the first
  // The ghost needs a few frames to meet the roadblock below it before placeable can be trusted to
  // say no.
  engine.RunFrames(3);
  ASSERT_TRUE(player()->placingTool);
  EXPECT_FALSE(player()->placingTool->placeable);
  // A refused confirm leaves things as they were: nothing is stored, the ghost stays in hand and
  // the confirm buttons stay up until the player cancels.
  game()->ConfirmPlaceTools();
  EXPECT_EQ(Stage("Roadblock"), 1);
  EXPECT_TRUE(game()->Bar()->toolsConfirmView->activeSelf());
  game()->CancelPlaceTools();
  EXPECT_FALSE(player()->placingTool);
  EXPECT_TRUE(game()->Bar()->toolsView->activeSelf());
  // One was used by the first placement; cancelling the second costs nothing.
  EXPECT_EQ(Count(Button("Roadblock")), "1");
}

TEST_F(ItemBarTest, ASecondTurretMovesTheFirst) {
  DO::Campaign().availableItems = {"Turret", "MP5"};
  ASSERT_NE(Start(), nullptr);
  Place("Turret");
  // 3 units from the start at x = 0, so the stored x above 2.5 can only come from the second
  // placement.
  player()->transform().Translate({3, 0});
  Place("Turret");
  engine.RunFrames(1);
  // The second placement replaces the first record instead of adding one, and the count further
  // down still says 1: moving the turret uses nothing up.
  EXPECT_EQ(Stage("Turret"), 1);
  EXPECT_GT(DO::Campaign().stageItems[0].pos.x, 2.5f);
  // The MP5 is the only spare gun, so the one already in the standing turret must be on offer
  // again for the new one.
  EXPECT_EQ(DO::Campaign().stageItems[0].usedItemName, "MP5");
  EXPECT_EQ(Count(Button("Turret")), "1");
  int turrets = 0;
  // Turrets carry the Player tag, so they are picked out by name. A first turret left standing
  // would make the number 2.
  for (GameObject* o : GameObject::FindAllWithTag("Player"))
    if (o->name() == "Turret(Clone)") ++turrets;
  EXPECT_EQ(turrets, 1);
}

// The picker stops the clock and offers the owned turret guns, but not the ones carried;
// a rebuilt turret on the next day gets its gun back, shoots, and its kill names it.
TEST_F(ItemBarTest, TheTurretPicksASpareGunAndARebuiltTurretFiresAgainNextDay) {
  DO::Campaign().availableItems = {"Turret", "MP5", "AK47", "M686"};
  DO::Campaign().primaryWeapon = "AK47";
  ASSERT_NE(Start(), nullptr);
  game()->ChoosePlaceTools(Button("Turret"));
  engine.RunFrames(1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(PickerEntry("AK47"), nullptr) << "the carried gun is offered";
  ASSERT_NE(PickerEntry("MP5"), nullptr);
  // Choosing a gun is what starts the clock again, before the turret has been put down.
  PickerEntry("MP5")->Press();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  engine.RunFrames(2);
  game()->ConfirmPlaceTools();
  if (player()->isPlacingItem && player()->body) player()->body->EndPlaceItem();
  ASSERT_EQ(Stage("Turret"), 1);
  // A copy, not a reference, because the list it comes from is replaced below.
  const StageItem stored = DO::Campaign().stageItems[0];
  EXPECT_EQ(stored.usedItemName, "MP5");

  // The next day: the turret comes back armed, without a picker.
  engine.screens().Load("Main");
  engine.RunFrames(2);
  // Puts back just the one record, as a saved day would hold it, so the turret found after the
  // load can only have been rebuilt from that.
  DO::Campaign().stageItems = {stored};
  ASSERT_NE(Start(), nullptr);
  std::vector<Turret*> turrets = GameObject::FindObjectsOfType<Turret>();
  ASSERT_EQ(turrets.size(), 1u);
  Turret* turret = turrets[0];
  ASSERT_TRUE(turret->weapon);
  // The gun is an instance of a template and its name carries the clone suffix, which has to come
  // off before comparing.
  EXPECT_EQ(StripClone(turret->weapon->gameObject()->name()), "MP5");
  EXPECT_TRUE(turret->fireTrigger->enabled());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const Vec3 at = turret->transform().position();
  GameObject* z = Templates::Instantiate("Zombies/ZombieWalking", Vec3{at.x + 4, at.y - 0.1f, 0});
  ASSERT_NE(z, nullptr);
  Zombie* zombie = z->GetComponent<Zombie>();
  // The zombie is put on the layer of the turret's lane, so the two belong to the same lane and
  // the shots can meet it.
  zombie->body->SetColliderLayer(Ground::LaneAtOrBelow(at.y)->layer());
  const int ammo = turret->weapon->ammo;
  // Allows 480 frames, 8 s, but stops at the death, so that the event read below is the one this
  // zombie caused.
  for (int i = 0; i < 60 * 8 && !zombie->dead; ++i) engine.Frame(1.0f / 60);
  EXPECT_LT(turret->weapon->ammo, ammo);
  ASSERT_TRUE(zombie->dead);
  const auto died = Events("zombieDied");
  ASSERT_FALSE(died.empty());
  EXPECT_EQ(died.back()["by"], "Turret");
}

// Without a spare gun the picker says so, and putting the turret away gives the game back.
TEST_F(ItemBarTest, AnEmptyGunPickerLetsTheTurretBePutAway) {
  // The M686 is the only gun owned and is not offered, so the picker opens with an empty list.
  DO::Campaign().availableItems = {"Turret", "M686"};
  ASSERT_NE(Start(), nullptr);
  game()->ChoosePlaceTools(Button("Turret"));
  engine.RunFrames(1);
  std::vector<Turret*> turrets = GameObject::FindObjectsOfType<Turret>();
  ASSERT_EQ(turrets.size(), 1u);
  GameObject* panel = turrets[0]->itemListView->parent();
  EXPECT_TRUE(turrets[0]->itemListView->children().empty());
  EXPECT_TRUE(panel->Find("None")->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The clock stands still and there is no gun to choose, so closing has to do two things: start
  // time again and take the unplaced turret out of the player's hand.
  panel->Find("Close")->GetComponent<engine::Button>()->Press();
  engine.RunFrames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(player()->placingTool);
  EXPECT_TRUE(game()->Bar()->toolsView->activeSelf());
  EXPECT_TRUE(GameObject::FindObjectsOfType<Turret>().empty());
}

TEST_F(ItemBarTest, APickupableThrowableShowsARedZeroButStaysOwned) {
  // A thrown phone that is picked up again.
  Templates::Register("Tools/CellphoneThrown", [] {
    auto o = GameObject::CreateDetached("CellphoneThrown");
    o->AddComponent<ThownObject>()->pickupable = true;
    return o;
  });
  DO::Campaign().availableItems = {"Cellphone"};
  ASSERT_NE(Start(), nullptr);
  GameObject* button = Button("Cellphone");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Count(button), "1");
  game()->ChoosePlaceTools(button);
  engine.RunFrames(1);
  game()->ConfirmPlaceTools();
  EXPECT_EQ(Count(button), "0");
  EXPECT_EQ(Background(button), ItemBar::kEmpty);
  // The owned list still names the phone although the button says 0. The two differ on purpose
  // while it is lying in the street: nothing has been used up and it can come back to the bar.
  EXPECT_EQ(DO::Campaign().availableItems, (std::vector<std::string>{"Cellphone"}));
  EXPECT_TRUE(DO::Campaign().stageItems.empty());  // thrown, not placed
}

TEST_F(ItemBarTest, TheDayStartsAtTheFurthestCheckpoint) {
  // The furthest x counts, not the order in the list: 12, 30, 20 starts at 30. A checkpoint at -8
  // lies behind the normal start, so the day begins at 0, just as with no checkpoint.
  struct Case {
    std::vector<float> checkpoints;
    float startX;
  } cases[] = {{{30}, 30}, {{12, 30, 20}, 30}, {{-8}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    DO::Campaign().stageItems.clear();
    for (float x : c.checkpoints) DO::Campaign().stageItems.push_back({"CheckPoint", {x, -1.5f}, ""});
    ASSERT_NE(Start(), nullptr);
    EXPECT_NEAR(player()->transform().position().x, c.startX, 1e-4) << c.checkpoints.size();
    int placed = 0;
    // Not only the furthest checkpoint comes back: each record is rebuilt as a placed tool.
    for (Tool* t : GameObject::FindObjectsOfType<Tool>()) placed += t->placed ? 1 : 0;
    EXPECT_EQ(placed, static_cast<int>(c.checkpoints.size()));
  }
}

TEST_F(ItemBarTest, ReloadingBlocksTheConfirmAndWritesNothing) {
  // The playground takes its bar from the reached items, not from the campaign's list. The MAC11
  // is there so that the player has a gun to reload.
  DO::Player().reachedItems = {"Roadblock", "MAC11"};
  ASSERT_NE(Start("PlaygroundGame"), nullptr);
  ASSERT_TRUE(player()->weapon) << "the playground kit draws a gun";
  game()->ChoosePlaceTools(Button("Roadblock"));
  engine.RunFrames(2);
  player()->weapon->onReload = true;
  // Removes whatever loading has saved, so that a save made by the refused confirm would show up
  // as a new key.
  prefs->DeleteKey("Playground");
  game()->ConfirmPlaceTools();
  EXPECT_TRUE(DO::Playground().stageItems.empty());
  EXPECT_FALSE(prefs->HasKey("Playground"));
  EXPECT_TRUE(player()->placingTool);  // still being placed
  // Once the reload is over the same ghost can be confirmed without choosing it again.
  player()->weapon->onReload = false;
  game()->ConfirmPlaceTools();
  EXPECT_EQ(DO::Playground().stageItems.size(), 1u);
  EXPECT_TRUE(prefs->HasKey("Playground"));
}

TEST_F(ItemBarTest, AnUnknownStageRecordIsSkippedAndKept) {
  DO::Campaign().stageItems = {{"NoSuchTool", {4, -1.5f}, ""}, {"Roadblock", {6, -1.5f}, ""}};
  // Must exist before the screen loads, since the message about the unknown tool is logged while
  // the stage is rebuilt.
  Log::Capture log;
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchTool"));
  EXPECT_EQ(DO::Campaign().stageItems.size(), 2u);  // nothing saved is lost
  ASSERT_EQ(GameObject::FindObjectsOfType<Tool>().size(), 1u);
  EXPECT_TRUE(GameObject::FindObjectsOfType<Tool>()[0]->placed);
}

TEST_F(ItemBarTest, ThePlaygroundShowsEveryReachedToolWithoutCounts) {
  DO::Player().reachedItems = {"SpikeBarrier", "Roadblock", "Smartwatch",
                               "Grenade",      "Chicken",   "BaseballBat"};
  ASSERT_NE(Start("PlaygroundGame"), nullptr);
  // Three of the six reached items belong on this bar. Their order is the bar's own, not the order
  // in which they were reached: the grenade comes first though it was listed fourth.
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"Grenade", "Roadblock", "SpikeBarrier"}));
  for (GameObject* b : game()->ItemBarView()->children()) EXPECT_EQ(Count(b), "") << b->name();
  Place("Roadblock");
  player()->transform().Translate({2, 0});
  Place("Roadblock");
  EXPECT_EQ(DO::Playground().stageItems.size(), 2u);
  EXPECT_EQ(DO::Player().reachedItems.size(), 6u);  // nothing is used up
  // Saved at each confirmation.
  PlaygroundModel stored;
  // Reads the saved text back into a fresh model, so this checks what was written to the prefs and
  // not what is still in memory.
  ASSERT_TRUE(DO::Parse(prefs->GetString("Playground", ""), stored, nullptr));
  EXPECT_EQ(stored.stageItems.size(), 2u);
}

// The drone's bar button stops and starts its shooting; in the playground it also puts
// the whole drone away.
TEST_F(ItemBarTest, ThePetButtonSwitchesTheDrone) {
  for (const char* screen : {"CampaignGame", "PlaygroundGame"}) {
    SCOPED_TRACE(screen);
    const bool playground = std::string(screen) == "PlaygroundGame";
    // Both models are filled, so the same steps serve the campaign, which looks at the owned items
    // and the chosen pet, and the playground, which looks at the reached ones.
    DO::Campaign().availableItems = {"Drone"};
    DO::Campaign().pet = "Drone";
    DO::Player().reachedItems = {"Drone"};
    ASSERT_NE(Start(screen), nullptr);
    std::vector<Drone*> drones = GameObject::FindObjectsOfType<Drone>();
    ASSERT_EQ(drones.size(), 1u);
    Drone* drone = drones[0];
    EXPECT_TRUE(drone->canAttack);
    engine::Button* button = Button("Drone")->GetComponent<engine::Button>();
    button->Press();
    EXPECT_FALSE(drone->canAttack);
    // In the campaign the component stays enabled and only the attack is off; in the playground it
    // is disabled as well.
    EXPECT_EQ(drone->enabled(), !playground);
    button->Press();
    EXPECT_TRUE(drone->canAttack);
    EXPECT_TRUE(drone->enabled());
    // Leaves the game screen so that the next round finds exactly one drone.
    engine.screens().Load("Main");
    engine.RunFrames(2);
  }
}

TEST_F(ItemBarTest, ThrowablesCarryHotKeysInBarOrder) {
  DO::Campaign().availableItems = {"Roadblock",   "Grenade", "ClaymoreMine",
                                   "StunGrenade", "Molotov", "DuckGrenade"};
  ASSERT_NE(Start(), nullptr);
  // Throwables come first and placeable tools after them, which is why the roadblock, first in the
  // list above, ends up fifth.
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"Grenade", "StunGrenade", "Molotov", "DuckGrenade",
                                                  "Roadblock", "ClaymoreMine"}));
  std::vector<std::string> labels;
  for (GameObject* b : game()->ItemBarView()->children()) {
    // The HotKey child is there on placeable tools too, only hidden, so a hidden one is noted as a
    // dash to keep the labels in step with the bar.
    GameObject* key = b->Find("HotKey");
    labels.push_back(key->activeSelf() ? key->Find("Text")->GetComponent<Text>()->text : "-");
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "-", "-"}));
}

TEST_F(ItemBarTest, AGrenadeThrownByHotKeyUsesAUnit) {
  DO::Campaign().availableItems = {"Grenade", "Grenade", "Roadblock"};
  ASSERT_NE(Start(), nullptr);
  // The index counts buttons, not units: the two grenades share button 0, so the roadblock is
  // number 1.
  player()->ThrownItem(1);  // the roadblock cannot be thrown
  EXPECT_FALSE(player()->placingTool);
  player()->ThrownItem(0);
  // The unit is gone as soon as the throw begins, before the grenade has left the hand.
  EXPECT_EQ(ItemBar::CountOf(DO::Campaign().availableItems, "Grenade"), 1);
  EXPECT_EQ(Count(Button("Grenade")), "1");
  EXPECT_TRUE(DO::Campaign().stageItems.empty());
  // The throw animation lets it go; it bounces, and goes off a little later.
  bool thrown = false, blasted = false;
  // The grenade and its blast need not exist at the same time, so each frame is checked and a
  // sighting of the grenade is remembered. The loop gives up after 5 s of game time.
  for (int i = 0; i < 60 * 5 && !blasted; ++i) {
    engine.Frame(1.0f / 60);
    thrown = thrown || GameObject::FindByName("GrenadeThrown(Clone)") != nullptr;
    blasted = GameObject::FindByName("Explosion(Clone)") != nullptr;
  }
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(blasted);
  EXPECT_FALSE(player()->placingTool);
  EXPECT_FALSE(player()->isPlacingItem);
}

TEST_F(ItemBarTest, EveryThrowableSetsOffWhatItCarries) {
  struct Case {
    const char* item;
    const char* effect;  // the object it leaves where it lands
  } cases[] = {{"StunGrenade", "StunExplosion(Clone)"},
               {"Molotov", "BurningGround(Clone)"},
               {"Banana", "BananaPeel(Clone)"},
               {"AirSupport", "AirStrike(Clone)"},
               {"DuckGrenade", "DuckExplosion(Clone)"}};
  for (const Case& c : cases) {
    DO::Campaign().availableItems = {c.item};
    // The screen is loaded afresh for each item, so its bar holds that item alone at index 0.
    ASSERT_NE(Start(), nullptr);
    player()->ThrownItem(0);
    bool seen = false;
    // The effect may not last, so it is looked for in each frame, for up to 8 s, rather than once
    // at the end.
    for (int i = 0; i < 60 * 8 && !seen; ++i) {
      engine.Frame(1.0f / 60);
      seen = GameObject::FindByName(c.effect) != nullptr;
    }
    EXPECT_TRUE(seen) << c.item;
    // Unlike the phone, these are used up by the throw.
    EXPECT_TRUE(DO::Campaign().availableItems.empty()) << c.item;
  }
}

TEST_F(ItemBarTest, PlaygroundPetsKeepTheirStoredState) {
  DO::Player().reachedItems = {"Dog", "Chicken"};
  // The key ends with the name of the pet's object, clone suffix included. 0 stands for put away,
  // and it must be stored before the screen loads.
  prefs->SetInt("PlaygroundPetState_Dog(Clone)", 0);
  ASSERT_NE(Start("PlaygroundGame"), nullptr);
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"Dog"}));  // no chicken in the playground
  GameObject* dog = GameObject::FindByName("Dog(Clone)");
  ASSERT_NE(dog, nullptr);
  // Putting a pet away does not remove its object: the body is hidden and the sound and behaviour
  // are switched off, so the button has something to bring back.
  EXPECT_FALSE(dog->Find("Body")->activeSelf());
  EXPECT_FALSE(dog->GetComponent<AudioSource>()->enabled());
  Dog* behaviour = dog->GetComponent<Dog>();
  EXPECT_FALSE(behaviour->enabled());  // a hidden playground pet does nothing at all
  GameObject* button = Button("Dog");
  EXPECT_EQ(Background(button), ItemBar::kEmpty);
  button->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(dog->Find("Body")->activeSelf());
  EXPECT_TRUE(dog->GetComponent<AudioSource>()->enabled());
  // The press also writes the new state to the prefs, so the pet's next appearance can follow it.
  EXPECT_EQ(prefs->GetInt("PlaygroundPetState_Dog(Clone)", -1), 1);
  EXPECT_EQ(Background(button), ItemBar::kUsable);
  EXPECT_TRUE(behaviour->enabled());
}

TEST_F(ItemBarTest, ACampaignShowsOnlyTheChosenPet) {
  DO::Campaign().availableItems = {"Dog", "Chicken"};
  DO::Campaign().pet = "Chicken";
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(BarNames().empty());  // the chicken runs about without a button
  EXPECT_NE(GameObject::FindByName("Chicken(Clone)"), nullptr);
  EXPECT_EQ(GameObject::FindByName("Dog(Clone)"), nullptr);
  DO::Campaign().pet = "Dog";
  // The changed pet takes effect through a new load, which rebuilds the bar and brings the dog.
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"Dog"}));
  // In a day a switched-off pet keeps its look: only the button turns red.
  GameObject* dog = GameObject::FindByName("Dog(Clone)");
  Dog* behaviour = dog->GetComponent<Dog>();
  EXPECT_TRUE(behaviour->canAttack);  // set when it was first active
  Button("Dog")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(dog->Find("Body")->activeSelf());
  EXPECT_EQ(Background(Button("Dog")), ItemBar::kEmpty);
  EXPECT_FALSE(behaviour->canAttack);  // it still follows, but never attacks
  EXPECT_TRUE(behaviour->enabled());
  Button("Dog")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(behaviour->canAttack);
  EXPECT_EQ(Background(Button("Dog")), ItemBar::kUsable);
}

}  // namespace
