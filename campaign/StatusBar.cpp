/*
 * Shows health, balance and gold, and credits the rewards for videos. Each video method hands
 * OpenAD a callback leading to its award method, which changes the shared state in DO, saves it
 * and redraws the bar.
 */
#include "campaign/StatusBar.h"

#include "engine/base/JsonUtil.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Text.h"
#include "state/Config.h"
#include "state/DO.h"
#include "world/OpenAD.h"

using namespace engine;

void StatusBar::RemapRefs(const CloneMap& map) {
  map.Remap(dayView);
  map.Remap(healthView);
  map.Remap(balanceView);
  map.Remap(goldView);
}

const MessageTable<StatusBar>& StatusBar::Messages() {
  static const MessageTable<StatusBar> table{
      {"GoToMainMenu", &StatusBar::GoToMainMenu},
      {"Setting", &StatusBar::Setting},
      {"WatchVidoBalance", &StatusBar::WatchVidoBalance},
      {"WatchVidoGold", &StatusBar::WatchVidoGold},
      {"WatchVidoGetBalance", &StatusBar::WatchVidoGetBalance},
      {"WatchVidoGetGold", &StatusBar::WatchVidoGetGold},
  };
  return table;
}

void StatusBar::Refresh() {
  const CampaignModel& c = DO::Campaign();
  // With a maximum of 200, a health of 50 gives 25 before the percent sign; no rounding happens at
  // this point.
  if (Text* t = healthView.get()) t->text = FloatText(c.playerHealth / Config::playerMaxHealth * 100) + "%";
  if (Text* t = balanceView.get()) t->text = "$" + FormatNumber(c.balance, "n0");
  if (Text* t = goldView.get()) t->text = FormatNumber(DO::Player().gold, "n0");
}

void StatusBar::GoToMainMenu() {
  Screens::Current().FadeTo("Main", Color{0, 0, 0, 1}, 5);
}

void StatusBar::WatchVidoBalance() {
  // The callback holds a Ref instead of a bare pointer, because the bar may be gone by the time it
  // runs; it then does nothing.
  Ref<StatusBar> self(this);
  OpenAD::ADVideo("WatchVidoGetBalance", [self] {
    if (StatusBar* s = self.get()) s->WatchVidoBalanceAward();
  });
}

void StatusBar::WatchVidoBalanceAward() {
  // The award is added before the save so that the stored campaign includes it.
  DO::Campaign().balance += kBalanceAward;
  DO::SaveCampaign();
  Refresh();
}

void StatusBar::WatchVidoGold() {
  Ref<StatusBar> self(this);
  OpenAD::ADVideo("WatchVidoGetGold", [self] {
    if (StatusBar* s = self.get()) s->WatchVidoGoldAward();
  });
}

void StatusBar::WatchVidoGoldAward() {
  // Gold belongs to the player rather than the campaign, hence the different save call.
  DO::Player().gold += kGoldAward;
  DO::SavePlayer();
  Refresh();
}
