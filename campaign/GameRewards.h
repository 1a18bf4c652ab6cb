#pragma once
// The rewarded-video hooks of a running game: the game-over panel's "watch a
// video for gold" button asks the advert host for the video and pays when it
// was watched to the end. On the game object beside the controller.
#include <string_view>

#include "engine/scene/Component.h"

class GameRewards : public engine::ComponentT<GameRewards> {
 public:
  /// Gold paid for one watched video.
  static constexpr int kVideoGold = 200;

  /// Asks for the rewarded video "WatchVidoGetGold2"; WatchVidoGoldAward pays when it completes.
  void WatchVidoGold();
  /// Adds the video's gold to the player's record and writes it.
  void WatchVidoGoldAward();
  /// Kept for designer-wired buttons; does nothing.
  void WatchVidoGetGold() {}
  /// The buttons' operations by name.
  /// The operations it answers by name.
  static const engine::MessageTable<GameRewards>& Messages();
};
