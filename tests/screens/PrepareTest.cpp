/*
 * Tests the screen shown before a campaign day: which tip appears, what a slot's list offers, how
 * equipping and unequipping change the campaign record, and when the day may start. SetUp
 * registers a small catalogue and fills the campaign held by DO. The screen takes its state from
 * that record when it opens, so a test that needs another start changes the record before calling
 * OpenPrepare. The tests then drive the screen through OpenItemList, Equip, Unequip and Finish,
 * and compare the record, the slot texts and the stored copy.
 */
#include <algorithm>

#include "campaign/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BetweenDaysScreens.h"
#include "screens/CampaignPrepare.h"
#include "tests/campaign/BetweenFixture.h"

using namespace engine;

namespace {

// Only the name and the type vary. The title equals the name, so the text in a slot can be
// compared with the item's name directly.
std::string Entry(const std::string& name, int type) {
  return R"({"name":")" + name + R"(","title":")" + name +
         R"(","cost":100,"buyableAfterDay":1,"unbuyableAfterDay":0,)" +
         R"("showable":true,"weight":5,"type":)" + std::to_string(type) +
         R"(,"turretUsable":false,"prefab":"","requireItem":"","description":"","limit":0,"quantity":1,"inGamePriority":0})";
}
// The type ties an item to its slot: 0 goes to the gun slots, 1 to the melee slot, 2 to the suit
// and 5 to the pet, while 3, 4 and 6 have no slot.
const std::string kCatalogue = "[" + Entry("Pistol", 0) + "," + Entry("Shotgun", 0) + "," +
                               Entry("Knife", 1) + "," + Entry("Jacket", 2) + "," + Entry("Armour", 2) + "," +
                               Entry("Fence", 3) + "," + Entry("FirstAid", 4) + "," + Entry("Dog", 5) + "," +
                               Entry("Cat", 5) + "," + Entry("GoldPack", 6) + "]";

class PrepareTest : public BetweenFixture {
 protected:
  void SetUp() override {
    BetweenFixture::SetUp();
    ItemCatalogue::RegisterFromText(kCatalogue);
    CampaignModel& c = DO::Campaign();
    // One element stands for one owned unit, so Fence appears twice. NoSuchThing has no catalogue
    // record and must get no entry. Cat stands before Dog although the catalogue lists Dog first,
    // which lets the tests tell the owned order from the catalogue order.
    c.availableItems = {"Pistol", "Shotgun",  "Knife", "Jacket", "Armour",   "Fence",
                        "Fence",  "FirstAid", "Cat",   "Dog",    "GoldPack", "NoSuchThing"};
    c.primaryWeapon = "Pistol";
    c.secondaryWeapon = "Shotgun";
    c.meleeWeapon = "Knife";
    c.suit = "Jacket";
    // This value makes the screen choose a pet, unlike an empty string, which is kept as it is.
    c.pet = "Init";
    c.stageItems.clear();
    c.day = 2;
  }
  CampaignPrepare* OpenPrepare() {
    Open("CampaignPrepare");
    return Find<CampaignPrepare>();
  }
  // The visible list entries after opening a slot.
  static std::vector<std::string> Offered(CampaignPrepare* p, GameObject* slot) {
    p->OpenItemList(slot);
    std::vector<std::string> out;
    // Items of other types stay in the list view as inactive children, so the active flag decides
    // what counts as offered.
    for (GameObject* e : p->itemListView->children())
      if (e->activeSelf()) out.push_back(e->name());
    return out;
  }
  // Finds inactive entries too, takes the first of several with the same name, and returns null
  // when the item has no entry.
  static GameObject* EntryNamed(CampaignPrepare* p, const std::string& name) {
    for (GameObject* e : p->itemListView->children())
      if (e->name() == name) return e;
    return nullptr;
  }
  static std::string SlotName(GameObject* slot) { return slot->Find("Name")->GetComponent<Text>()->text; }
};

// The tip index is the day minus one, held at the last tip. With N tips, day 2 gives index 1, and
// day N and day N + 30 both give N - 1.
TEST_F(PrepareTest, TheTipOfTheDayAndTheLastOneAfterThat) {
  const auto& terms = BetweenDaysScreens::TipTerms();
  // The day 2 case reads the second term, so a shorter list must stop the test here.
  ASSERT_GE(terms.size(), 2u);
  struct Case {
    int day;
    size_t tip;
  };
  for (Case k : {Case{1, 0}, Case{2, 1}, Case{static_cast<int>(terms.size()), terms.size() - 1},
                 Case{static_cast<int>(terms.size()) + 30, terms.size() - 1}}) {
    DO::Campaign().day = k.day;
    CampaignPrepare* p = OpenPrepare();
    ASSERT_TRUE(p->dayTips);
    EXPECT_EQ(p->dayTips->name(), terms[k.tip]) << "day " << k.day;
    // Counting the active tips catches one left on beside the chosen tip, which the name check
    // alone would miss.
    int shown = 0;
    for (GameObject* tip : p->tips->children()) shown += tip->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(PrepareTest, SlotListsOfferOwnedItemsOfTheirTypeOnly) {
  DO::Campaign().stageItems.push_back({"Turret", {0, 0}, "Shotgun"});  // mounted: not offered
  CampaignPrepare* p = OpenPrepare();
  // The one owned Shotgun is on the turret, so Pistol remains, and it is offered even though this
  // slot already holds it.
  EXPECT_EQ(Offered(p, p->primaryWeaponItemView.get()), (std::vector<std::string>{"Pistol"}));
  EXPECT_EQ(Offered(p, p->meleeWeaponItemView.get()), (std::vector<std::string>{"Knife"}));
  EXPECT_EQ(Offered(p, p->suitItemView.get()), (std::vector<std::string>{"Jacket", "Armour"}));
  EXPECT_EQ(Offered(p, p->petItemView.get()), (std::vector<std::string>{"Cat", "Dog"}));
  EXPECT_TRUE(p->listOpen());
  // Tools (both units), services and gold have entries but never show in a slot's list.
  std::vector<std::string> all;
  for (GameObject* e : p->itemListView->children()) all.push_back(e->name());
  EXPECT_EQ(std::count(all.begin(), all.end(), "Fence"), 2);
  EXPECT_EQ(std::count(all.begin(), all.end(), "NoSuchThing"), 0);
}

TEST_F(PrepareTest, ACampaignThatNeverChoseAPetGetsTheFirstOwned) {
  CampaignPrepare* p = OpenPrepare();
  EXPECT_EQ(DO::Campaign().pet, "Cat");
  EXPECT_EQ(SlotName(p->petItemView.get()), "Cat");

  DO::Campaign().pet = "";  // cleared on purpose: stays without a pet
  p = OpenPrepare();
  EXPECT_EQ(DO::Campaign().pet, "");
  EXPECT_EQ(SlotName(p->petItemView.get()), L("Pet"));
}

// Equipping the single Shotgun in one gun slot clears the other, so one unit is not carried twice.
// The Pistol it pushed out is still owned and can be equipped again.
TEST_F(PrepareTest, AWeaponMovesBetweenTheTwoGunSlots) {
  CampaignPrepare* p = OpenPrepare();
  CampaignModel& c = DO::Campaign();
  p->OpenItemList(p->primaryWeaponItemView.get());
  p->Equip(EntryNamed(p, "Shotgun"));
  EXPECT_EQ(c.primaryWeapon, "Shotgun");
  EXPECT_EQ(c.secondaryWeapon, "");
  EXPECT_FALSE(p->listOpen());
  // An empty slot shows its localised label in place of an item name.
  EXPECT_EQ(SlotName(p->secondaryWeaponItemView.get()), L("SecondaryWeapon"));

  p->OpenItemList(p->secondaryWeaponItemView.get());
  p->Equip(EntryNamed(p, "Shotgun"));
  EXPECT_EQ(c.secondaryWeapon, "Shotgun");
  EXPECT_EQ(c.primaryWeapon, "");
  // Clicking an entry's button equips it.
  p->OpenItemList(p->primaryWeaponItemView.get());
  EntryNamed(p, "Pistol")->Find("Button")->GetComponent<Button>()->Press();
  EXPECT_EQ(c.primaryWeapon, "Pistol");
  EXPECT_FALSE(prefs->HasKey("Campaign"));  // nothing is saved before the day starts
}

// Unequip acts on the slot whose list is open. For the suit it is refused, leaving the record and
// the list as they were.
TEST_F(PrepareTest, UnequipEmptiesASlotButNeverTheSuit) {
  CampaignPrepare* p = OpenPrepare();
  CampaignModel& c = DO::Campaign();
  p->OpenItemList(p->suitItemView.get());
  p->Unequip();
  EXPECT_EQ(c.suit, "Jacket");
  EXPECT_TRUE(p->listOpen());
  Alert* alert = Find<Alert>();
  EXPECT_TRUE(alert->isOpen());
  EXPECT_EQ(alert->message->text, L("UnequipSuitAlert"));

  p->OpenItemList(p->meleeWeaponItemView.get());
  p->Unequip();
  EXPECT_EQ(c.meleeWeapon, "");
  EXPECT_FALSE(p->listOpen());
  loop.Frame(1.0f / 60);  // the old picture goes at the flush
  EXPECT_EQ(SlotName(p->meleeWeaponItemView.get()), L("MeleeWeapon"));
  EXPECT_TRUE(p->meleeWeaponItemView->Find("Pic")->children().empty());
}

TEST_F(PrepareTest, TheDayStartsWithAtLeastOneWeapon) {
  CampaignPrepare* p = OpenPrepare();
  CampaignModel& c = DO::Campaign();
  // The record is changed behind the open screen, so the refusal shows that Finish goes by the
  // record and not by what the slots display.
  c.primaryWeapon.clear();
  c.secondaryWeapon.clear();
  c.meleeWeapon.clear();
  p->Finish();
  EXPECT_EQ(Find<Alert>()->message->text, L("NoWeaponAlert"));
  EXPECT_FALSE(prefs->HasKey("Campaign"));
  // A screen change asked for by mistake would need a frame to take effect, so one runs before the
  // active screen is checked.
  loop.Frame(1.0f / 60);
  EXPECT_EQ(loop.screens().activeScreen(), "CampaignPrepare");

  c.meleeWeapon = "Knife";  // a knife alone will do
  p->Finish();
  EXPECT_TRUE(p->dayCanvasGameObject->activeSelf());
  // The stored copy is read before the next frame, so the save must happen inside Finish and not
  // after the screen change.
  EXPECT_EQ(Stored().meleeWeapon, "Knife");
  loop.Frame(1.0f / 60);
  EXPECT_EQ(loop.screens().activeScreen(), "CampaignGame");  // at once, no fade
}

}  // namespace
