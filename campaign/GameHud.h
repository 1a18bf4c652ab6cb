#pragma once
// What a running game shows on top of the street: the day's title, the deploy
// button's wave counter and rest-progress fill, the gold display, the
// statistics of the game-over panel, and the player's state: the weapon in
// hand with its rounds, the reload under way and the health bar. The
// controller decides what the day's widgets say; the player's state is read
// every frame. Every widget is optional.
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class Weapon;

class GameHud : public engine::ComponentT<GameHud> {
 public:
  engine::Ref<engine::GameObject> deployButtonProgressRect;  // the rest-progress fill
  engine::Ref<engine::Text> deployButtonCount;               // "1/3"
  engine::Vec2 deployProgressAnchorMax{0, 1};                // the fill's right edge, 0..1 of the button
  engine::Ref<engine::Text> dayText, statsText;
  engine::Ref<engine::Text> coinAmount;   // while shown, the player's gold
  engine::Ref<engine::Image> weaponIcon;  // the held weapon's picture
  engine::Ref<engine::Text> ammoText;     // rounds in the magazine / its capacity; empty for a blade
  /// Over the weapon panel: "click for each shot" on a gun that fires once a press, the way to
  /// reload (by the device used last) on an empty magazine; empty otherwise.
  engine::Ref<engine::Text> weaponHint;
  engine::Ref<engine::Image> reloadFill;  // the reload's progress; hidden while none runs
  engine::Ref<engine::Image> healthFill;  // the campaign's health, 0..100 as the fill

  /// "+$12" rising from under the wave counter: a kill paid.
  void PopMoney(int money);

  /// The magazine's rounds as shown: "24/30"; "∞" with endless rounds.
  static std::string AmmoLabel(int ammo, int capacity, bool unlimited);
  /// The weapon hint for `gun` (nullptr: a blade or nothing) by the device used last.
  static std::string WeaponHint(const Weapon* gun);

  /// The wave counter: "shown/total"; "shown/∞" for endless waves (a total of 0).
  void SetDeployCounter(int shown, int total);
  /// The rest before the next wave, 0 (just cleared) to 1 (the wave comes).
  void SetRestProgress(float fraction);
  void SetDayText(const std::string& text);
  void SetStats(const std::string& text);

  /// Keeps the gold display and the player's state current.
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
