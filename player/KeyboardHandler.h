#pragma once
// Maps keyboard keys to game actions on hosts with a keyboard. The table is
// filled with the defaults when the handler is created; every frame in which
// some key went down, the actions are checked in a fixed order and each whose
// key went down runs (several may run in one frame).
//
//   "Menu" Escape            "Kick" Space          "Kick2" Left/Right Ctrl
//   "SwitchWeapon" Q         "SwitchMeleWeapon" E  "Reload" R
//   "WaveStart" Tab          "Intro" F1            "Item1".."Item9" digits 1..9
//   "Attack" F
//
// "Attack" is held rather than pressed: while its key is down the weapon in
// hand attacks, aimed straight ahead the way the player last walked (right
// until then), so a keyboard alone can fight; the mouse aims as before.
//
// The player addressed is the game controller's player. Actions whose target is
// absent do nothing. The player's own bindings (KeyBindings) replace the
// defaults when the handler wakes, and again whenever they change.
//
// Lifecycle: Update polls the keys every frame while a game controller exists
// and no panel is open.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"

class KeyboardHandler : public engine::ComponentT<KeyboardHandler> {
 public:
  KeyboardHandler();

  /// Action name → key. Filled with the defaults when created.
  std::map<std::string, engine::Key, std::less<>> keyBindings;

  /// Opens the playground's settings panel ("Menu" in the playground; the pad's
  /// Start arrives as Escape). Set by the playground's settings panel while it
  /// lives; while unset, the menu key falls to the game controller's own pause key.
  static inline std::function<void()> openPlaygroundSettings;

  /// The actions in the order they are checked.
  static const std::vector<std::string>& ActionOrder();
  /// The default key of `action` (Key::None for unknown names).
  static engine::Key DefaultKey(std::string_view action);
  /// Runs the effect of `action` now (what its key does).
  void RunAction(std::string_view action);

  void Awake() override;
  void Update() override;

 private:
  void UpdateAttack();

  uint32_t bindingsGeneration_ = 0;
  bool attacking_ = false;
  float facing_ = 1;  // +1 right, -1 left: the way the keys last walked
};
