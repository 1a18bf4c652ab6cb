#pragma once
// Tuning constants, fixed when the program starts.
#include <string>

struct Config {
  static inline bool initialized = false;        // set by Init; nothing depends on it
  static constexpr float playerMaxHealth = 100;  // first aid and bananas heal up to it
  static constexpr float playerMaxStrength = 5;  // cap of strength training
  static constexpr float playerMaxSpeed = 5;     // cap of speed training
  static constexpr int playerMaxKickTotal = 5;   // cap of kick training
  static constexpr int goldExRate = 100;         // campaign money per gold piece in the shop
  static constexpr float videoReward = 2;        // results screen's video multiplier
  static constexpr int productSomeGold = 500;
  static constexpr int productManyGold = 2000;
  static constexpr int productLotsOfGold = 10000;
  static constexpr int playgroundMaxTotalZombie = 100;  // the playground's zombies-per-wave slider range
  static inline std::string gameId;
  static constexpr bool testMode = false;
  static constexpr float showPrepareVideoChance = 0.7f;
  static constexpr int showPrepareVideoAfterDay = 5;
  static constexpr int showAskRatingAfterDay = 7;  // the shop asks for a rating after this day
  // Outside links are deployment settings (assets/links/links.json, or the
  // environment); empty when not configured, and a link without an address hides.
  static std::string urlHowToPlay();
  static std::string urlDiscord();
  static std::string urlMoreGame();
  static constexpr int playgroundAdsInterval = 60;

  static void Init() {
    if (!initialized) initialized = true;
  }
};
