#pragma once
// The on-screen controls of a running game: the movement stick (lower left),
// the aiming area over the play field (press starts the attack, moving aims,
// release stops it; with a mouse the same area aims under the cursor and the
// left button fires) and the buttons for kick, weapon switch, melee switch and
// reload (lower right). Each button acts when it is pressed, not on release.
// In a campaign day the beating health heart sits left of the pause button.
// A red flash over the whole view answers every bite (the player's "HurtPlayer").
//
// The stick and the buttons show while the last input was a finger (always on
// a touch-only device) and hide after mouse, keyboard or gamepad input; the
// aiming area, the heart and the flash stay.
//
// Lifecycle: the component sits on the controls' canvas; Update hides the
// canvas for good once the player is dead or gone.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Player;

class TouchControls : public engine::ComponentT<TouchControls> {
 public:
  engine::Ref<Player> player;                               // whose controls these are
  std::vector<engine::Ref<engine::GameObject>> fingerOnly;  // the stick and the buttons

  /// The last input of the process came from a finger; reset when the game registers.
  static inline bool lastInputWasTouch = false;
  /// A device without mouse or keyboard (a phone build sets it): the controls always show.
  static inline bool touchOnlyDevice = false;
  /// Folds one frame's input into lastInputWasTouch.
  static void NoteInput();

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Canvas sorting order: below the HUD (10), so its buttons and bar win.
  static constexpr int kSortingOrder = 5;

  /// Builds the controls' canvas for `player` and hands it the stick and the bite
  /// flash; a campaign day (not the playground) also shows the health heart.
  static engine::GameObject* Build(Player* player, bool playground);
};
