#pragma once
// Plays the game with a gamepad: the left stick walks (through the input
// axes the player reads anyway), the right stick aims the gun, and the pad's
// action buttons attack (held), kick, reload, switch weapons and call the next
// wave (the menu button pauses as the Escape key). The player addressed is the
// game controller's player.
//
// Lifecycle: Update polls the pad every frame while a game controller exists
// and a pad is connected.
#include "engine/scene/Component.h"

class GamepadHandler : public engine::ComponentT<GamepadHandler> {
 public:
  /// How far ahead of the gun pivot the right stick puts the aim point, world units. Default 4.
  float aimDistance = 4;

  void Update() override;

 private:
  bool attacking_ = false;
};
