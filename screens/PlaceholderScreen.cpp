/*
 * Register ties three screen names to the same Build function, each with its own title and
 * Continue step. Build lays out the street, the text and the button, and the Continue functions
 * update or save the campaign before they change screen. They run in a circle from finish to shop
 * to prepare and on to the game.
 */
#include "screens/PlaceholderScreen.h"

#include <string>

#include "engine/base/NumberFormat.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Text.h"
#include "screens/UiFactory.h"
#include "state/DO.h"
#include "world/StreetScene.h"

using namespace engine;
using TA = TextAnchor;

namespace {
const Color kBlack{0, 0, 0, 1};

void Build(const std::string& titleTerm, void (*onContinue)()) {
  StreetScene::Build(-20, 20, false);
  GameObject* canvas = UiFactory::Canvas("Canvas", 5);
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.45f});
  UiFactory::Label(canvas, "Title", "", 64, UiFactory::kAccent, TA::MiddleCenter, TA::UpperCenter, {0, 90},
                   {1000, 90}, titleTerm);
  const CampaignModel& c = DO::Campaign();
  Text* info = UiFactory::Label(canvas, "Info", "", 30, Color::White, TA::MiddleCenter, TA::MiddleCenter, {0, -20},
                                {900, 160});
  // The numbers are read once, while the screen is built, and don't follow later changes.
  info->text = "Day " + std::to_string(c.day) + "    $" + FormatNumber(c.balance, "n0") + "\nIncome $" +
               FormatNumber(c.dayIncome, "n0");
  UiFactory::MakeButton(canvas, "Continue", "Continue", TA::LowerCenter, {0, -110}, {320, 64}, onContinue,
                        UiFactory::kDanger);
}
}  // namespace

void PlaceholderScreen::ContinueFromFinish() { Screens::Current().FadeTo("CampaignShop", kBlack, 5); }

void PlaceholderScreen::ContinueFromShop() {
  CampaignModel& c = DO::Campaign();
  // Leaving the shop turns the day: day 4 becomes day 5, unfinished. Saving before the fade means
  // that a later continue finds dayFinish false and opens the preparation screen, so the day can't
  // be advanced twice.
  c.day += 1;
  c.dayFinish = false;
  c.dayShoppingFinish = true;
  DO::SaveCampaign();
  DO::SavePlayer();
  Screens::Current().FadeTo("CampaignPrepare", kBlack, 5);
}

void PlaceholderScreen::ContinueFromPrepare() {
  // Saved first, so the stored campaign matches the state in which the day begins.
  DO::SaveCampaign();
  Screens::Current().Load("CampaignGame");  // the day starts at once, without a fade
}

void PlaceholderScreen::Register(Screens& screens) {
  screens.Register("CampaignPrepare", 3, [] { Build("PrepareTitle", ContinueFromPrepare); });
  screens.Register("CampaignShop", 4, [] { Build("ShopTitle", ContinueFromShop); });
  screens.Register("CampaignFinish", 5, [] { Build("FinishTitle", ContinueFromFinish); });
}
