/*
 * Starts a rewarded video and, from the callback it hands to the advert host, adds the gold to the
 * player's record and saves it.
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

const MessageTable<GameRewards>& GameRewards::Messages() {
  static const MessageTable<GameRewards> table{
      {"WatchVidoGold", &GameRewards::WatchVidoGold},
      {"WatchVidoGoldAward", &GameRewards::WatchVidoGoldAward},
      {"WatchVidoGetGold", &GameRewards::WatchVidoGetGold},
  };
  return table;
}

void GameRewards::WatchVidoGoldAward() {
  // A saturating sum stops at its limit, so a nearly full purse cannot wrap round to a negative
  // amount.
  DO::Player().gold = WaveRules::SaturatingAdd(DO::Player().gold, kVideoGold);
  DO::SavePlayer();
}
