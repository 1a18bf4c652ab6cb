/*
 * Turns the buttons' messages into calls, and adds the gold in the advert's callback rather than
 * at the press.
 */
#include "campaign/GameRewards.h"

#include "campaign/WaveRules.h"
#include "state/DO.h"
#include "world/OpenAD.h"

using namespace engine;

void GameRewards::WatchVidoGold() {
  Ref<GameRewards> self(this);  // the panel may be gone when the video ends
  OpenAD::ADVideo("WatchVidoGetGold2", [self] {
    if (GameRewards* rewards = self.get()) rewards->WatchVidoGoldAward();
  });
}

bool GameRewards::OnMessage(std::string_view name, const MessageArg& arg) {
  // The comma runs the void call and then returns true, so the message counts as handled.
  if (name == "WatchVidoGold") return WatchVidoGold(), true;
  if (name == "WatchVidoGoldAward") return WatchVidoGoldAward(), true;
  if (name == "WatchVidoGetGold") return WatchVidoGetGold(), true;
  return ComponentT::OnMessage(name, arg);
}

void GameRewards::WatchVidoGoldAward() {
  DO::Player().gold = WaveRules::SaturatingAdd(DO::Player().gold, kVideoGold);
  DO::SavePlayer();
}
