#include <algorithm>

#include "campaign/CampaignFinish.h"
#include "campaign/Counter.h"
#include "creatures/Zombie.h"
#include "engine/scene/Templates.h"
#include "screens/CampaignPrepare.h"
#include "screens/CampaignShop.h"
#include "screens/MainMenu.h"
#include "state/Item.h"
#include "tests/campaign/BetweenFixture.h"

using namespace engine;

namespace {

// Two days of a campaign through the real screens, quitting and continuing
// from the menu on each screen between them.
class BetweenDaysTest : public BetweenFixture {
 protected:
  bool PlayUntil(const std::string& screen, double seconds, bool kill) {
    double end = loop.clock().time + seconds;
    while (loop.clock().time < end) {
      loop.Frame(1.0f / 60);
      if (loop.screens().activeScreen() == screen && !loop.screens().fading()) return true;
      if (kill && CampaignGame::Find()) {
        for (auto& z : CampaignGame::Find()->zombies)
          if (z) Destroy(z->gameObject());
      }
    }
    return false;
  }
  // The application closes and starts again: only what was saved is left; continue from the menu.
  std::string QuitAndContinue() {
    DO::Reset();
    loop.screens().Load("Main");
    loop.Frame(1.0f / 60);
    EXPECT_NE(MainMenu::Instance, nullptr);
    if (!MainMenu::Instance) return "";
    MainMenu::Instance->ContinueCampaign();
    for (int i = 0; i < 300 && (loop.screens().activeScreen() == "Main" || loop.screens().fading()); ++i)
      loop.Frame(1.0f / 60);
    loop.Frame(1.0f / 60);
    return loop.screens().activeScreen();
  }
  void Buy(const std::string& name) {
    CampaignShop* shop = Find<CampaignShop>();
    ASSERT_NE(shop, nullptr);
    CampaignShop::Entry* e = shop->FindEntry(name);
    ASSERT_NE(e, nullptr) << name;
    ASSERT_TRUE(e->itemView->Find("Action/MoneyButton")->activeSelf()) << name << " is out of stock";
    shop->Choose(e->itemView.get(), e->_item.get(), e->_item->cost, false);
  }
};

TEST_F(BetweenDaysTest, ADayWonShoppedAndPreparedStartsTheNextWithTheNewLoadout) {
  Open("Main");
  MainMenu::Instance->NewCampaign();
  ASSERT_TRUE(PlayUntil("CampaignGame", 3, true));
  // The day is won: its end runs as the wave loop would call it.
  ASSERT_NE(CampaignGame::Find(), nullptr);
  CampaignGame::Find()->Income(240);
  CampaignGame::Find()->finished = true;
  CampaignGame::Find()->Finish();
  ASSERT_TRUE(PlayUntil("CampaignFinish", 5, true));
  CampaignModel expected = Stored();  // the day's end as saved
  ASSERT_TRUE(expected.dayFinish);
  const int income = expected.dayIncome;
  EXPECT_EQ(income, 280);  // 240 × 0.75 + 100

  // Results: the video doubles the day.
  CampaignFinish* finish = Find<CampaignFinish>();
  ASSERT_NE(finish, nullptr);
  finish->VideoSuperReward();
  expected.dayIncomeRewarded = income;
  expected.balance += income;
  expected.totalIncome += income;
  EXPECT_EQ(DO::ToJson(Stored()), DO::ToJson(expected));

  // Quit on the results: continue opens the shop.
  EXPECT_EQ(QuitAndContinue(), "CampaignShop");
  Buy("StrengthTraining");
  expected.balance -= 400;
  expected.playerStrength += 0.25f;
  expected.dayShoppingItems = {"StrengthTraining"};
  EXPECT_EQ(DO::ToJson(Stored()), DO::ToJson(expected));

  // Quit in the shop: back in the shop, today's purchase still counted and out of stock.
  EXPECT_EQ(QuitAndContinue(), "CampaignShop");
  CampaignShop* shop = Find<CampaignShop>();
  EXPECT_TRUE(shop->FindEntry("StrengthTraining")->itemView->Find("Action/OutOfStockText")->activeSelf());
  Buy("Crowbar");
  expected.balance -= 700;
  expected.availableItems.push_back("Crowbar");
  expected.dayShoppingItems.push_back("Crowbar");
  // The second purchase uses up the day: the shop closes by itself.
  ASSERT_TRUE(PlayUntil("CampaignPrepare", 5, false));
  expected.day = 2;
  expected.dayFinish = false;
  expected.dayShoppingFinish = true;
  EXPECT_EQ(DO::ToJson(Stored()), DO::ToJson(expected));

  // Quit in the preparation: back there.
  EXPECT_EQ(QuitAndContinue(), "CampaignPrepare");
  CampaignPrepare* prepare = Find<CampaignPrepare>();
  ASSERT_NE(prepare, nullptr);
  auto entry = [&](const std::string& name) -> GameObject* {
    for (GameObject* e : prepare->itemListView->children())
      if (e->name() == name) return e;
    return nullptr;
  };
  prepare->OpenItemList(prepare->primaryWeaponItemView.get());
  prepare->Equip(entry("SuperShorty"));  // the secondary gun moves up
  prepare->OpenItemList(prepare->meleeWeaponItemView.get());
  prepare->Equip(entry("Crowbar"));
  prepare->Finish();
  expected.primaryWeapon = "SuperShorty";
  expected.secondaryWeapon = "";
  expected.meleeWeapon = "Crowbar";
  ASSERT_TRUE(PlayUntil("CampaignGame", 2, true));
  loop.Frame(1.0f / 60);  // the day starts
  ASSERT_NE(CampaignGame::Find(), nullptr);
  EXPECT_EQ(CampaignGame::Find()->day, 2);
  EXPECT_EQ(DO::ToJson(Stored()), DO::ToJson(expected));
  EXPECT_EQ(DO::Player().reachedDay, 2);
  const auto& reached = DO::Player().reachedItems;
  EXPECT_NE(std::find(reached.begin(), reached.end(), "Crowbar"), reached.end());
}

}  // namespace
