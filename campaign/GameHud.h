#pragma once
// What a running game shows on top of the street: the day's title, the deploy
// button's wave counter and rest-progress fill, the gold display, and the
// statistics of the game-over panel. The controller decides what they say;
// this component only shows it. Every widget is optional.
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

class GameHud : public engine::ComponentT<GameHud> {
 public:
  engine::Ref<engine::GameObject> deployButtonProgressRect;  // the rest-progress fill
  engine::Ref<engine::Text> deployButtonCount;               // "1/3"
  engine::Vec2 deployProgressAnchorMax{0, 1};                // the fill's right edge, 0..1 of the button
  engine::Ref<engine::Text> dayText, statsText;
  engine::Ref<engine::Text> coinAmount;  // while shown, the player's gold

  /// The wave counter: "shown/total".
  void SetDeployCounter(int shown, int total);
  /// The rest before the next wave, 0 (just cleared) to 1 (the wave comes).
  void SetRestProgress(float fraction);
  void SetDayText(const std::string& text);
  void SetStats(const std::string& text);

  /// Keeps the gold display current.
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
