/*
 * Exercises the campaign shop against a small catalogue of its own: prices, list order, stock,
 * purchases for money and gold, the daily limit and the details box. A test first shapes the
 * campaign, then opens the shop, because the entries and their labels are built from the campaign
 * as it stands. Purchases go through CampaignShop::Choose, the results are read from the entry
 * views, the campaign, the player and the stored save. The campaign is shared state, so tests that
 * open the shop several times restore or clear what the last round changed.
 */
#include <algorithm>
#include <functional>

#include "campaign/Alert.h"
#include "campaign/ItemDetails.h"
#include "engine/base/AppServices.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerBody.h"
#include "screens/CampaignShop.h"
#include "state/Item.h"
#include "tests/campaign/BetweenFixture.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// Builds one catalogue record. By default an item is sold from day 1, with 0 meaning no last day
// and no limit, and comes as a single unit; a missing title falls back to the name. Strings are
// pasted in without escaping, so names, titles and paths must hold no quotes or backslashes.
std::string ItemJson(const std::string& name, int cost, int type, int buyable = 1, int unbuyable = 0,
                     int limit = 0, int quantity = 1, const std::string& require = "",
                     const std::string& title = "", const std::string& prefab = "") {
  return R"({"name":")" + name + R"(","title":")" + (title.empty() ? name : title) + R"(","cost":)" +
         std::to_string(cost) + R"(,"buyableAfterDay":)" + std::to_string(buyable) +
         R"(,"unbuyableAfterDay":)" + std::to_string(unbuyable) + R"(,"showable":true,"weight":5,"type":)" +
         std::to_string(type) + R"(,"turretUsable":false,"prefab":")" + prefab + R"(","requireItem":")" +
         require + R"(","description":"About )" + name + R"(","limit":)" + std::to_string(limit) +
         R"(,"quantity":)" + std::to_string(quantity) + R"(,"inGamePriority":0})";
}

// A catalogue small enough to see every rule in.
const std::string kCatalogue =
    "[" + ItemJson("Pistol", 1550, 0, 4) + "," + ItemJson("Rifle", 800, 0) + "," +
    ItemJson("PistolPlus", 2000, 0, 1, 0, 0, 1, "Pistol") + "," + ItemJson("Bargain", 300, 1, 1, 6) + "," +
    ItemJson("Fence", 200, 3, 1, 0, 2) + "," + ItemJson("Nades", 450, 3, 1, 0, 0, 3) + "," +
    ItemJson("GoldPack", 60000, 6, 1, 0, 0, 1, "", "500") + "," +
    ItemJson("BadPack", 100, 6, 1, 0, 0, 1, "", "lots") + "," +
    ItemJson("Vest", 900, 2, 1, 0, 0, 1, "", "", "Suits/TestVest") + "," + ItemJson("FirstAid", 150, 4) +
    "," + ItemJson("StrengthTraining", 500, 4) + "," + ItemJson("SpeedTraining", 500, 4) + "," +
    ItemJson("KickTraining", 500, 4) + "]";

// Starts each test on day 5 with one owned rifle and more money than any single item costs. On
// that day the pistol, sold from day 4, is already on sale, and the bargain, whose last day is 6,
// still is.
class ShopTest : public BetweenFixture {
 protected:
  void SetUp() override {
    BetweenFixture::SetUp();
    ItemCatalogue::RegisterFromText(kCatalogue);
    CampaignModel& c = DO::Campaign();
    // The pack, the slots and the placed tools all count as ownership, so every one of them is set
    // or cleared; anything left over could take an item out of stock.
    c.availableItems = {"Rifle"};
    c.primaryWeapon = "Rifle";
    c.secondaryWeapon.clear();
    c.meleeWeapon.clear();
    c.stageItems.clear();
    c.dayFinish = true;
    c.day = 5;
    c.balance = 100000;
  }
  // Builds the shop; `before` sets designer fields before it starts.
  CampaignShop* OpenShop(const std::function<void(CampaignShop*)>& before = {}) {
    loop.screens().Load("CampaignShop");
    // This frame brings the screen in so the shop can be found, and the second frame lets it
    // start; `before` has to run between the two for its values to count.
    loop.Frame(1.0f / 60);
    CampaignShop* shop = Find<CampaignShop>();
    if (before && shop) before(shop);
    loop.Frame(1.0f / 60);
    return shop;
  }
  // A missing entry, view or child also gives false, so a test that expects false should first
  // make sure the entry exists. Only the object's own flag is read, not those of its parents.
  static bool Shown(CampaignShop* shop, const std::string& item, const char* path) {
    CampaignShop::Entry* e = shop->FindEntry(item);
    GameObject* o = e && e->itemView ? e->itemView->Find(path) : nullptr;
    return o && o->activeSelf();
  }
  // The stock text takes the place of both buttons, so an entry that shows the text beside a
  // button does not count.
  static bool OutOfStock(CampaignShop* shop, const std::string& item) {
    return Shown(shop, item, "Action/OutOfStockText") && !Shown(shop, item, "Action/MoneyButton") &&
           !Shown(shop, item, "Action/GoldButton");
  }
  // Unlike Shown, this needs the entry and the path to exist; there is no null check.
  static std::string TextOf(CampaignShop* shop, const std::string& item, const char* path) {
    GameObject* o = shop->FindEntry(item)->itemView->Find(path);
    return o->GetComponent<Text>()->text;
  }
  // Passes the price that belongs to the currency: the entry's goldCost, which may include the
  // surcharge, or the item's own money cost. The assertion ends only this helper, so the calling
  // test carries on after a missing entry.
  void Buy(CampaignShop* shop, const std::string& item, bool gold = false) {
    CampaignShop::Entry* e = shop->FindEntry(item);
    ASSERT_NE(e, nullptr) << item;
    shop->Choose(e->itemView.get(), e->_item.get(), gold ? e->goldCost : e->_item->cost, gold);
  }
  // An empty string means no alert is open, which is how tests check that a purchase was passed
  // over silently.
  std::string AlertText() {
    Alert* a = Find<Alert>();
    return a && a->isOpen() ? a->message->text : "";
  }
};

TEST_F(ShopTest, GoldPriceIsTheMoneyPriceOverTheRateWithAnEarlySurcharge) {
  struct Case {
    int cost, day, buyable;
    bool dayCheck;
    int gold;
  };
  // The rows agree with a rate of 100 and half the plain price more for each day too early,
  // fractions dropped. 1550 gives 15; three days early it is 15 * 2.5 = 37.5, so 37; 1000 one day
  // early is 10 * 1.5 = 15. An item worth less than one gold, such as 99, stays at 0 even with the
  // surcharge, and without the day check there is no surcharge.
  for (Case k : {Case{1550, 5, 4, true, 15}, Case{1550, 1, 4, true, 37}, Case{1550, 1, 4, false, 15},
                 Case{1550, 4, 4, true, 15}, Case{99, 1, 9, true, 0}, Case{1000, 2, 3, true, 15}})
    EXPECT_EQ(CampaignShop::GoldCost(k.cost, k.day, k.buyable, k.dayCheck), k.gold)
        << k.cost << " on day " << k.day << " buyable " << k.buyable;
}

TEST_F(ShopTest, ListIsOrderedByDayThenPriceAndHidesUpgradesFromNonOwners) {
  CampaignShop* shop = OpenShop();
  std::vector<std::string> names;
  for (auto& e : shop->entries) names.push_back(e._item->ItemName());
  // Day 1 by price, then the day-4 pistol; the pistol upgrade needs a pistol.
  std::vector<std::string> expected{"BadPack",          "FirstAid",      "Fence",        "Bargain", "Nades",
                                    "StrengthTraining", "SpeedTraining", "KickTraining", "Rifle",   "Vest",
                                    "GoldPack",         "Pistol"};
  // The three trainings share day 1 and the price of 500, and they keep their catalogue order, so
  // sorting must leave ties alone. Price alone would put the pistol before the gold pack; its
  // later day puts it last.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(shop->FindEntry("PistolPlus"), nullptr);
  // A pack of more than one unit carries its quantity in the name.
  EXPECT_EQ(TextOf(shop, "Nades", "Name"), "Nades X 3");
  EXPECT_EQ(TextOf(shop, "Pistol", "Action/MoneyButton/Text"), "$1,550");
  EXPECT_FALSE(Shown(shop, "GoldPack", "Action/GoldButton"));  // gold packs are paid with money
  EXPECT_TRUE(Shown(shop, "GoldPack", "Action/MoneyButton"));
}

TEST_F(ShopTest, OutOfStockRules) {
  // The setUp lambdas capture nothing, which is what lets them convert to plain function pointers
  // in the table.
  struct Case {
    const char* what;
    const char* item;
    void (*setUp)(CampaignModel&);
    bool out;
    const char* reason;  // what the entry says instead of a price
  };
  const Case cases[] = {
      {"kick total 5", "KickTraining", [](CampaignModel& c) { c.playerKickTotal = 5; }, true, "Max"},
      {"kick total 4", "KickTraining", [](CampaignModel& c) { c.playerKickTotal = 4; }, false, ""},
      {"last day of sale", "Bargain", [](CampaignModel& c) { c.day = 6; }, false, ""},
      {"a day after the sale", "Bargain", [](CampaignModel& c) { c.day = 7; }, true, "OutOfStock"},
      {"bought today", "Nades", [](CampaignModel& c) { c.dayShoppingItems = {"Nades"}; }, true, "OutOfStock"},
      {"owned in the pack", "Rifle", [](CampaignModel&) {}, true, "Owned"},
      {"a tool pack still held", "Nades",
       [](CampaignModel& c) { c.availableItems.insert(c.availableItems.end(), 3, "Nades"); }, true, "Held"},
      {"mounted on a placed tool", "Pistol",
       [](CampaignModel& c) {
         // The pistol is not in the pack here; being mounted on a placed turret is enough to own
         // it.
         c.stageItems.push_back({"Turret", {0, 0}, "Pistol"});
       },
       true, "Owned"},
      {"in the melee slot", "Bargain", [](CampaignModel& c) { c.meleeWeapon = "Bargain"; }, true, "Owned"},
      {"two of two placed", "Fence",
       [](CampaignModel& c) {
         // The fence has a limit of 2, so two on the map use it up; the next row places one and
         // leaves it on sale.
         c.stageItems = {{"Fence", {1, 0}, ""}, {"Fence", {2, 0}, ""}};
       },
       true, "OutOfStock"},
      {"one of two placed", "Fence",
       [](CampaignModel& c) {
         c.stageItems = {{"Fence", {1, 0}, ""}};
       },
       false, ""},
      {"full health", "FirstAid", [](CampaignModel& c) { c.playerHealth = 100; }, true, "FullHealth"},
      {"hurt", "FirstAid", [](CampaignModel& c) { c.playerHealth = 80; }, false, ""},
      {"strength at its cap", "StrengthTraining", [](CampaignModel& c) { c.playerStrength = 5; }, true,
       "Max"},
      {"speed at its cap", "SpeedTraining", [](CampaignModel& c) { c.playerSpeed = 5; }, true, "Max"},
  };
  for (const Case& k : cases) {
    // A copy is kept because setUp edits the shared campaign, and the rows must not add up.
    CampaignModel saved = DO::Campaign();
    k.setUp(DO::Campaign());
    CampaignShop* shop = OpenShop();
    // Checked before OutOfStock, which would answer false for a missing entry and let the rows
    // that expect stock pass.
    ASSERT_NE(shop->FindEntry(k.item), nullptr) << k.what;
    EXPECT_EQ(OutOfStock(shop, k.item), k.out) << k.what;
    EXPECT_EQ(shop->OutOfStockReason(*shop->FindEntry(k.item)->_item), k.reason) << k.what;
    if (!k.out) {
      EXPECT_TRUE(Shown(shop, k.item, "Action/MoneyButton")) << k.what;
    }
    if (std::string(k.reason) == "Held") {
      // The row adds three units to the pack, and the label counts them instead of giving the bare
      // reason.
      EXPECT_EQ(TextOf(shop, k.item, "Action/OutOfStockText"), "3 held") << k.what;
    }
    DO::Campaign() = saved;
  }
}

TEST_F(ShopTest, DayCheckLocksMoneyAndChargesGoldForEarlyItems) {
  // Three days before the pistol is sold for money, so the gold price is the surcharged 37 and not
  // the plain 15.
  DO::Campaign().day = 1;
  CampaignShop* shop = OpenShop();
  GameObject* money = shop->FindEntry("Pistol")->itemView->Find("Action/MoneyButton");
  EXPECT_FALSE(money->GetComponent<Button>()->interactable);
  EXPECT_TRUE(money->Find("Lock")->activeSelf());
  EXPECT_FALSE(money->Find("Image")->activeSelf());
  EXPECT_EQ(money->Find("Text")->GetComponent<Text>()->text, "Day 4") << "the padlock says when";
  EXPECT_EQ(TextOf(shop, "Pistol", "Action/GoldButton/Text"), "37");
  EXPECT_FALSE(Shown(shop, "Pistol", "New"));

  // Without the day check the pistol sells for money before its day, at the plain gold price.
  shop = OpenShop([](CampaignShop* s) { s->dayCheck = false; });
  // Looked up again because the shop was opened anew and the old pointer belongs to the earlier
  // screen.
  money = shop->FindEntry("Pistol")->itemView->Find("Action/MoneyButton");
  EXPECT_TRUE(money->GetComponent<Button>()->interactable);
  EXPECT_FALSE(money->Find("Lock")->activeSelf());
  EXPECT_EQ(TextOf(shop, "Pistol", "Action/MoneyButton/Text"), "$1,550");
  EXPECT_EQ(TextOf(shop, "Pistol", "Action/GoldButton/Text"), "15");
}

// The details box offers what can be done with the item shown, its buttons centred: money
// buys what is sold today, gold what money cannot buy yet, and a locked item says when.
TEST_F(ShopTest, DetailsOfferTheWayToBuyWithTheirButtonsCentred) {
  struct Case {
    const char* item;
    int day;
    bool money, gold;
    const char* note;  // a line the details must hold
  };
  // Gold is offered for the pistol on day 1 and no longer on day 4, when money can buy it. The
  // owned rifle offers neither button, and the gold pack is sold for money alone.
  for (Case k :
       {Case{"Pistol", 1, false, true, "Sold for money from day 4"}, Case{"Pistol", 4, true, false, "$1,550"},
        Case{"Rifle", 1, false, false, "Owned"}, Case{"GoldPack", 1, true, false, "$60,000"}}) {
    SCOPED_TRACE(std::string(k.item) + " on day " + std::to_string(k.day));
    const CampaignModel saved = DO::Campaign();
    DO::Campaign().day = k.day;
    CampaignShop* shop = OpenShop();
    shop->ShowItemDetails(shop->FindEntry(k.item)->item.get());
    EXPECT_TRUE(shop->messageCanvas->GetComponent<Canvas>()->enabled());
    EXPECT_NE(shop->messageCanvas->Find("Text")->GetComponent<Text>()->text.find(k.note), std::string::npos);
    EXPECT_EQ(shop->detailsBuyButton->activeSelf(), k.money);
    EXPECT_EQ(shop->detailsGoldButton->activeSelf(), k.gold);
    // The two bounds start at opposite extremes, so the first visible button sets both and later
    // ones can only widen the row.
    float left = 1e9f, right = -1e9f;
    for (GameObject* b :
         {shop->detailsBuyButton.get(), shop->detailsGoldButton.get(), shop->detailsCloseButton.get()}) {
      // A hidden button still has a rectangle, and counting it would shift the measured centre.
      if (!b->activeSelf()) continue;
      const UiRect r = b->GetComponent<RectTransform>()->rect();
      left = std::min(left, r.x);
      right = std::max(right, r.xMax());
    }
    const UiRect box = shop->detailsCloseButton->parent()->GetComponent<RectTransform>()->rect();
    // Compares the middle of the row with the middle of the box: a row from 100 to 300 fits a box
    // that starts at 0 and is 400 wide, as both centres are 200. Half a unit is left for rounding.
    EXPECT_NEAR((left + right) / 2, box.x + box.width / 2, 0.5f) << "the row is centred";
    if (k.gold) {
      // The player gets exactly the price, so a purchase at any other price would be refused or
      // leave gold over.
      const int gold = DO::Player().gold = shop->FindEntry(k.item)->goldCost;
      shop->BuyShownItemForGold();
      EXPECT_EQ(DO::Player().gold, 0);
      EXPECT_EQ(DO::Campaign().goldUsed, gold);
      EXPECT_TRUE(Shown(shop, k.item, "Action/BoughtText"));
    }
    // Undoes the purchase and the day, so the next row starts from the fixture's campaign.
    DO::Campaign() = saved;
  }
}

TEST_F(ShopTest, TheNewBadgeMarksItemsOfToday) {
  // Day 4 is the pistol's first day; the rifle has been on sale since day 1.
  DO::Campaign().day = 4;
  CampaignShop* shop = OpenShop();
  EXPECT_TRUE(Shown(shop, "Pistol", "New"));
  EXPECT_FALSE(Shown(shop, "Rifle", "New"));
}

TEST_F(ShopTest, ExactlyEnoughMoneyOrGoldBuysAndOneShortIsRefused) {
  CampaignModel& c = DO::Campaign();
  // One less than the 450 the pack costs; the next try, with exactly 450, must go through and
  // leave nothing.
  c.balance = 449;
  CampaignShop* shop = OpenShop();
  Buy(shop, "Nades");
  EXPECT_EQ(AlertText(), L("NotEnoughMoney"));
  EXPECT_EQ(c.balance, 449);
  // A refused try must not be listed, since the list decides both what was bought today and how
  // many purchases are left.
  EXPECT_TRUE(c.dayShoppingItems.empty());

  c.balance = 450;
  Buy(shop, "Nades");
  EXPECT_EQ(c.balance, 0);
  // One purchase adds the whole quantity of the pack, three units.
  EXPECT_EQ(std::count(c.availableItems.begin(), c.availableItems.end(), "Nades"), 3);
  EXPECT_TRUE(Shown(shop, "Nades", "Action/BoughtText"));
  EXPECT_FALSE(Shown(shop, "Nades", "Action/MoneyButton"));
  EXPECT_FALSE(Shown(shop, "Nades", "Action/GoldButton"));

  PlayerModel& p = DO::Player();
  p.gold = 14;
  Buy(shop, "Pistol", true);  // 15 gold on day 5
  EXPECT_EQ(AlertText(), L("NotEnoughGold"));
  EXPECT_EQ(p.gold, 14);
  p.gold = 15;
  Buy(shop, "Pistol", true);
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(c.goldUsed, 15);
  // The list holds one name per purchase, not one per unit. The default limit is two a day, so the
  // two refusals in between cannot have used any of it up.
  EXPECT_EQ(c.dayShoppingItems, (std::vector<std::string>{"Nades", "Pistol"}));
  // Both purchases were saved at once, and reached the player's items.
  EXPECT_EQ(Stored().dayShoppingItems, c.dayShoppingItems);
  // Reached items belong to the player and not to the campaign, so they are looked for in the
  // other model.
  EXPECT_NE(std::find(p.reachedItems.begin(), p.reachedItems.end(), "Nades"), p.reachedItems.end());
  // Two events for four tries: refusals are not reported.
  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[0].name, "CampaignBuy");
  EXPECT_EQ(analytics.events[0].params, (AnalyticsSink::Params{{"item", "Nades"}}));
}

TEST_F(ShopTest, ServicesApplyTheirEffectUpToTheCap) {
  struct Case {
    const char* item;
    void (*before)(CampaignModel&);
    // Every effect is read as a float so one table serves them all; the kick total, an int, is
    // cast.
    float (*value)(const CampaignModel&);
    float expected;
  };
  // First aid adds 30 and stops at 100, so 80 becomes 100 and 50 becomes 80. Strength stops at 5
  // even when a full step would pass it, speed rises by 0.25 and the kick total by 1.
  const Case cases[] = {
      {"FirstAid", [](CampaignModel& c) { c.playerHealth = 80; },
       [](const CampaignModel& c) { return c.playerHealth; }, 100},
      {"FirstAid", [](CampaignModel& c) { c.playerHealth = 50; },
       [](const CampaignModel& c) { return c.playerHealth; }, 80},
      {"StrengthTraining", [](CampaignModel& c) { c.playerStrength = 4.9f; },
       [](const CampaignModel& c) { return c.playerStrength; }, 5},
      {"SpeedTraining", [](CampaignModel& c) { c.playerSpeed = 2; },
       [](const CampaignModel& c) { return c.playerSpeed; }, 2.25f},
      {"KickTraining", [](CampaignModel& c) { c.playerKickTotal = 4; },
       [](const CampaignModel& c) { return static_cast<float>(c.playerKickTotal); }, 5},
  };
  for (const Case& k : cases) {
    // Without this, the second first aid would count as bought today, and the daily limit would
    // block the later rows.
    DO::Campaign().dayShoppingItems.clear();
    k.before(DO::Campaign());
    CampaignShop* shop = OpenShop();
    const size_t owned = DO::Campaign().availableItems.size();
    Buy(shop, k.item);
    EXPECT_FLOAT_EQ(k.value(DO::Campaign()), k.expected) << k.item;
    EXPECT_EQ(DO::Campaign().availableItems.size(), owned) << k.item << " is a service, not a unit";
  }
}

TEST_F(ShopTest, AnUpgradeReplacesOneUnitAndOnlyTheFirstSlotHoldingIt) {
  CampaignModel& c = DO::Campaign();
  // Two pistols, one in each slot, so that replacing one unit can be told from replacing all of
  // them.
  c.availableItems = {"Rifle", "Pistol", "Pistol"};
  c.primaryWeapon = "Pistol";
  c.secondaryWeapon = "Pistol";
  CampaignShop* shop = OpenShop();
  // Owning a pistol is what brings the upgrade into the list at all.
  ASSERT_NE(shop->FindEntry("PistolPlus"), nullptr);
  Buy(shop, "PistolPlus");
  // The first pistol leaves the pack and the upgrade goes to the end, while the second pistol
  // stays where it was.
  EXPECT_EQ(c.availableItems, (std::vector<std::string>{"Rifle", "Pistol", "PistolPlus"}));
  EXPECT_EQ(c.primaryWeapon, "PistolPlus");
  // One pistol is still owned, so the second slot may keep holding it.
  EXPECT_EQ(c.secondaryWeapon, "Pistol");
  EXPECT_EQ(c.meleeWeapon, "");
}

TEST_F(ShopTest, GoldPacksPayTheirTitleAndAPackWithoutAnAmountIsNotSold) {
  CampaignModel& c = DO::Campaign();
  CampaignShop* shop = OpenShop();
  Buy(shop, "GoldPack");
  // The pack's title, "500", is read as the amount of gold to pay out.
  EXPECT_EQ(DO::Player().gold, 500);
  EXPECT_EQ(c.balance, 100000 - 60000);
  // A gold pack is turned into gold at once and leaves no unit in the pack.
  EXPECT_EQ(std::count(c.availableItems.begin(), c.availableItems.end(), "GoldPack"), 0);

  Log::Capture log;
  // The title "lots" holds no amount, so the purchase is dropped with a log line before any money
  // is taken.
  Buy(shop, "BadPack");
  EXPECT_TRUE(log.Contains("BadPack"));
  EXPECT_EQ(c.balance, 40000);  // nothing paid
  EXPECT_EQ(DO::Player().gold, 500);
  // Only the good pack was counted, so the dropped one does not use up a purchase of the day.
  EXPECT_EQ(c.dayShoppingItems.size(), 1u);
}

TEST_F(ShopTest, TheDailyLimitCountsDownAndClosesTheShop) {
  struct Case {
    int buyMax;
    int bought;
    const char* term;
  };
  for (Case k :
       {Case{3, 0, "ShopMessageStart"}, Case{3, 1, "ShopMessageLoop"}, Case{3, 2, "ShopMessageLast"}}) {
    // Earlier purchases are faked by repeating a name, since the limit goes by the length of the
    // list.
    DO::Campaign().dayShoppingItems.assign(k.bought, "Rifle");
    CampaignShop* shop = OpenShop([&](CampaignShop* s) { s->buyMax = k.buyMax; });
    std::string expected = L(k.term);
    const std::string left = std::to_string(k.buyMax - k.bought);
    // Replaces every placeholder, each 13 characters long. The number put in contains no
    // placeholder, so the loop ends.
    for (size_t at; (at = expected.find("{ITEM_NUMBER}")) != std::string::npos;)
      expected.replace(at, 13, left);
    EXPECT_EQ(shop->itemNumberTextView->text, expected) << k.term;
    EXPECT_FALSE(shop->isFinished);
  }
  DO::Campaign().dayShoppingItems.clear();
  // buyMax is left at its default here, which allows two purchases a day.
  CampaignShop* shop = OpenShop();
  Buy(shop, "Nades");
  Buy(shop, "Fence");
  Buy(shop, "Bargain");  // past the limit: ignored without a word
  EXPECT_EQ(DO::Campaign().dayShoppingItems.size(), 2u);
  // Being past the limit opens no alert, unlike a lack of money or gold.
  EXPECT_EQ(AlertText(), "");
  // The last purchase's "Bought!" is on screen a moment before the shop closes.
  loop.RunGameSeconds(CampaignShop::kBoughtSeconds * 0.8f);
  EXPECT_FALSE(shop->isFinished);
  EXPECT_TRUE(Shown(shop, "Fence", "Action/BoughtText"));
  // At most 60 frames, one second, so a shop that does not close fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 60 && !shop->isFinished; ++i) loop.Frame(1.0f / 60);  // it closes, then fades
  EXPECT_TRUE(shop->isFinished);
  EXPECT_EQ(shop->itemNumberTextView->text, L("ShopMessageEnd"));
}

TEST_F(ShopTest, NoPurchasesAllowedAdvancesTheDayAtTheFirstStep) {
  const int day = DO::Campaign().day;
  // The limit has to be in place before the shop starts, because with nothing left to buy it
  // finishes in its very first step.
  CampaignShop* shop = OpenShop([](CampaignShop* s) { s->buyMax = 0; });
  EXPECT_TRUE(shop->isFinished);
  EXPECT_EQ(DO::Campaign().day, day + 1);
  // The new day must already be in the stored save, with the fight open again and the shopping
  // marked as done, before the next screen appears.
  CampaignModel saved = Stored();
  EXPECT_EQ(saved.day, day + 1);
  EXPECT_FALSE(saved.dayFinish);
  EXPECT_TRUE(saved.dayShoppingFinish);
  // Waits up to 120 frames, two seconds, and stops as soon as the next screen is active.
  for (int i = 0; i < 120 && loop.screens().activeScreen() != "CampaignPrepare"; ++i) loop.Frame(1.0f / 60);
  EXPECT_EQ(loop.screens().activeScreen(), "CampaignPrepare");
  EXPECT_EQ(DO::Campaign().day, day + 1);  // the day advances once
}

TEST_F(ShopTest, TheRatingIsAskedForOnceAfterDaySeven) {
  DO::Campaign().day = 7;
  OpenShop();
  // On day 7 itself nothing is asked yet; the first visit on day 8 sets the flag.
  EXPECT_FALSE(DO::Player().askRating);
  DO::Campaign().day = 8;
  OpenShop();
  EXPECT_TRUE(DO::Player().askRating);
  // The flag is looked for in the stored player too, since it has to outlast the session for the
  // question to come once.
  EXPECT_NE(Prefs::Global().GetString("Player").find("\"askRating\":true"), std::string::npos);
}

TEST_F(ShopTest, OnlyWebLinksOpen) {
  std::vector<std::string> opened;
  // The launcher records the address and reports success, so no browser is opened.
  AppServices::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  CampaignShop* shop = OpenShop();
  Log::Capture log;
  shop->OpenURL("file:///etc/passwd");
  shop->OpenURL("javascript:alert(1)");
  shop->OpenURL("https://example.org/deadlanes");
  // The launcher refers to the local list, so it is removed before that list goes out of scope.
  AppServices::SetUrlLauncher({});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/deadlanes"}));
  // A refused address is named in the log.
  EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST_F(ShopTest, DetailsShowTheHeadAndTheValuesOfTheKind) {
  Templates::Register("Suits/TestVest", [] {
    auto root = GameObject::CreateDetached("TestVest");
    PlayerBody* body = GameObject::Create("Body", root.get())->AddComponent<PlayerBody>();
    // Chosen to show the formats below: 120.4 loses its fraction, 0.5 gets a plus sign, -0.25
    // keeps its minus, and 0.3 becomes 30%.
    body->armor = 120.4f;
    body->strength = 0.5f;
    body->speed = -0.25f;
    body->vomitResistance = 0.3f;
    return root;
  });
  CampaignShop* shop = OpenShop();
  // Builds the part that every kind of item shares, from title to type, so each check adds only
  // its own lines.
  auto head = [](const Item& item, const std::string& type) {
    return "<size=30><color=#AAA>" + item.Title() + "</color></size>\n" + item.Description() +
           "\n\n<color=#777>" + L("ItemType") + ":</color> " + L(type) + "\n";
  };
  Item* fence = shop->FindEntry("Fence")->item.get();
  Item* nades = shop->FindEntry("Nades")->item.get();
  Item* aid = shop->FindEntry("FirstAid")->item.get();
  EXPECT_EQ(ItemDetails::Text(*fence),
            head(*fence, "Tool") + "<color=#777>" + L("QuotaInMap") + ":</color> 2\n");
  // A limit of 0 is shown as unlimited, where the fence shows its 2.
  EXPECT_EQ(ItemDetails::Text(*nades),
            head(*nades, "Tool") + "<color=#777>" + L("QuotaInMap") + ":</color> " + L("Unlimited") + "\n");
  EXPECT_EQ(ItemDetails::Text(*aid), head(*aid, "Service"));
  Item* vest = shop->FindEntry("Vest")->item.get();
  EXPECT_EQ(ItemDetails::Text(*vest), head(*vest, "Suit") + "<color=#777>" + L("Armor") + ":</color> 120\n" +
                                          "<color=#777>" + L("Strength") + ":</color> +0.5\n" +
                                          "<color=#777>" + L("Speed") + ":</color> -0.25\n" + "<color=#777>" +
                                          L("ChemicalProtection") + ":</color> 30%\n");
  Item* rifle = shop->FindEntry("Rifle")->item.get();
  // Finding the text at position 0 means that the details begin with it; what follows the weight
  // is left open.
  EXPECT_EQ(ItemDetails::Text(*rifle).rfind(
                head(*rifle, "Weapon") + "<color=#777>" + L("Weight") + ":</color> 5KG\n", 0),
            0u);

  // The box adds the price and why it cannot be bought, and offers no buy button then.
  shop->ShowItemDetails(aid);
  EXPECT_TRUE(shop->messageCanvas->GetComponent<Canvas>()->enabled());
  const std::string shown = shop->messageCanvas->Find("Text")->GetComponent<Text>()->text;
  EXPECT_EQ(shown.rfind(head(*aid, "Service"), 0), 0u);
  EXPECT_NE(shown.find(L("Price") + ":</color> $" + std::to_string(aid->cost)), std::string::npos) << shown;
  // The fixture does not set the health, so the checks follow whichever case the campaign is in.
  const bool full = DO::Campaign().playerHealth >= 100;
  EXPECT_EQ(shown.find(L("FullHealth")) != std::string::npos, full) << shown;
  EXPECT_EQ(shop->detailsBuyButton->activeSelf(), !full);
}

// The firing mode and the ranges of a firearm, read from the gun the item builds.
TEST_F(ShopTest, FirearmDetailsFollowTheGun) {
  struct Case {
    const char* what;
    bool charged, automatic, autoCocking;
    int capacity, burst;
    const char* mode;
    std::string damage, rate;
  };
  // The mode does not follow from the automatic flag alone. The charge gun is automatic yet shown
  // as semi-automatic. Among the others that are not automatic, the pistol cocks itself and holds
  // several rounds, so it is semi-automatic; the single shot, with a magazine of one, and the
  // revolver, which does not cock itself, are manual. The single shot also has no rate of fire to
  // show.
  const Case cases[] = {
      {"charge gun", true, true, false, 10, 0, "SemiAuto", "30 - 90", "600"},
      {"machine gun", false, true, false, 100, 0, "FullAuto", "30", "600"},
      {"burst rifle", false, true, false, 30, 3, "FullAuto", "30 x 3", "600"},
      {"pistol", false, false, true, 17, 0, "SemiAuto", "30", "600"},
      {"single shot", false, false, true, 1, 0, "Manual", "30", "N/A"},
      {"revolver", false, false, false, 6, 0, "Manual", "30", "600"},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Each row registers its gun under a path of its own, so no row can pick up the template of
    // another.
    const std::string path = "Weapons/TestGun" + std::to_string(n++);
    // The row is captured by value because the registered function can outlive this turn of the
    // loop.
    Templates::Register(path, [k] {
      auto root = GameObject::CreateDetached("TestGun");
      Weapon* w = root->AddComponent<Weapon>();
      w->damage = 30;
      w->penetration = 120;
      w->stoppingPower = 12.5f;
      w->automatic = k.automatic;
      w->autoCocking = k.autoCocking;
      w->capacity = k.capacity;
      w->burstCount = k.burst;
      w->rpm = 600;
      if (k.charged) {
        // A charge stage supplies the upper end of each range: damage 30 - 90, penetration 120 -
        // 300 and stopping power 12.5 - 40. Without one a single value is shown.
        Weapon::ChargeConfig stage;
        stage.damage = 90;
        stage.penetration = 300;
        stage.stoppingPower = 40;
        w->chargeConfigs.push_back(stage);
      }
      return root;
    });
    // The item is filled in by hand and does not pass through the catalogue, so only the fields
    // set here and the gun's own values matter.
    auto object = GameObject::CreateDetached("Gun");
    Item* item = object->AddComponent<Item>();
    item->title = "Gun";
    item->type = ItemType::Weapon;
    item->weight = 8;
    item->prefab = path;
    item->turretUsable = k.automatic;
    auto line = [](const std::string& term, const std::string& value) {
      return "<color=#777>" + L(term) + ":</color> " + value + "\n";
    };
    const std::string expected = line("Weight", "8KG") + line("FiringMode", L(k.mode)) +
                                 line("Damage", k.damage) + line("RateOfFire", k.rate) +
                                 line("MagazineSize", std::to_string(k.capacity)) +
                                 line("Penetration", k.charged ? "120 - 300" : "120") +
                                 line("StoppingPower", k.charged ? "12.5 - 40" : "12.5") +
                                 line("SupportTurret", L(k.automatic ? "Support" : "NotSupport"));
    const std::string text = ItemDetails::Text(*item);
    // A shorter text would make the unsigned subtraction below wrap around and substr throw, so
    // the test stops here first.
    ASSERT_GE(text.size(), expected.size()) << k.what;
    // Only the end is compared; the head has a test of its own.
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << k.what;
  }

  Templates::Register("Melee/TestAxe", [] {
    auto root = GameObject::CreateDetached("TestAxe");
    MeleeWeapon* m = root->AddComponent<MeleeWeapon>();
    // Each value has its own form in the details: damage and knockback as whole numbers, the range
    // in metres, and the chance of 0.35 as 35%.
    m->damage = 45;
    m->range = 0.75f;
    m->knockbackPower = 60;
    m->decapitationChance = 0.35f;
    return root;
  });
  auto object = GameObject::CreateDetached("Axe");
  Item* axe = object->AddComponent<Item>();
  axe->type = ItemType::MeleeWeapon;
  axe->weight = 6;
  axe->prefab = "Melee/TestAxe";
  const std::string text = ItemDetails::Text(*axe);
  const std::string tail = "<color=#777>" + L("Damage") + ":</color> 45\n<color=#777>" + L("Range") +
                           ":</color> 0.75m\n<color=#777>" + L("KnockbackPower") +
                           ":</color> 60\n<color=#777>" + L("Decapitation") + ":</color> 35%\n";
  // As with the guns, the values of the kind close the text, so the end is what is compared.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
