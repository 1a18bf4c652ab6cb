#pragma once
// The player's profile, shared by the campaign and the playground.
// Stored as JSON under "Player"; fields in their stored order.
#include <string>
#include <string_view>
#include <vector>

struct PlayerModel {
  bool initialized = false;  // set the first time the main menu opens
  std::string playerGuid;    // the player's identity (fresh GUID for a new record)
  std::string playerName;    // set by the naming dialog; kDefaultName when a campaign starts unnamed
  float audioVolume = 1;     // master volume 0..1
  int gold = 0;              // gold currency, kept across campaigns
  bool adFree = false;       // results screen grants its extra reward without an advert
  bool askRating = false;    // already asked to rate the game
  int reachedDay = 0;        // highest campaign day ever started
  std::vector<std::string> reachedItems;  // every item name ever owned, each once

  /// The name stored for a player who starts a campaign unnamed (saves and rankings keep it as is).
  static constexpr std::string_view kDefaultName = "玩家";
  /// A stored name as the player sees it: the default name in the player's language
  /// (the term "DefaultPlayerName"), every other name unchanged.
  static std::string ShownName(std::string_view stored);

  /// A new profile with the defaults (fresh GUID, the starting items).
  static PlayerModel New();

  template <class V>
  void Visit(V& v) {
    v("initialized", initialized);
    v("playerGuid", playerGuid);
    v("playerName", playerName);
    v("audioVolume", audioVolume);
    v("gold", gold);
    v("adFree", adFree);
    v("askRating", askRating);
    v("reachedDay", reachedDay);
    v("reachedItems", reachedItems);
  }
  bool operator==(const PlayerModel&) const = default;
};
