#pragma once
// The item bar with a gamepad: the left trigger (or the d-pad) moves a choice
// along the bar's buttons, shown by a frame; d-pad up uses the chosen button
// as a tap would (a tool's ghost appears in front of the player and goes
// where the left stick walks them; a pet switches), and while a tool is being
// placed d-pad up places it and d-pad down puts it back, as the confirm
// panel's two buttons do; on the smartwatch's button, d-pad up closes the
// watch it opened. Nothing happens while a panel is open or the game is paused.
//
// Lifecycle: a component beside the ItemBar; Update polls the pad every frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ItemBar;
namespace engine {
class GameObject;
}

class ItemBarPad : public engine::ComponentT<ItemBarPad> {
 public:
  engine::Ref<ItemBar> bar;

  /// The bar button the pad's choice is on (nullptr before the pad chose).
  engine::GameObject* chosen() const;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Show(engine::GameObject* button);
  static void Press(engine::GameObject* panel, const char* buttonName);

  int index_ = -1;  // position of the choice on the bar; -1 none yet
  engine::Ref<engine::GameObject> frame_;
};
