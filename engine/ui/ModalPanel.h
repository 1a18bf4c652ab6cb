#pragma once
// Marks a panel as modal: while it is open (active, under an enabled canvas)
// it is drawn above every canvas, and nothing outside the topmost open panel
// takes the pointer; a press beside it lands on the panel and goes no
// further. Escape (and the gamepad's back, which arrives as Escape) runs the
// top panel's onCancel instead of reaching the game.
//
// Panels stack in the order they opened; the UiSystem keeps the stack and is
// the one place that knows the top panel (UiSystem::TopModal). Game code asks
// UiSystem::ModalOpen() before acting on keys and pads.
//
// Under the panel the UiSystem paints `dim` over the whole view, so what lies
// below reads as out of reach (a panel that is a shade over everything of its
// own sets it transparent).
//
// Lifecycle: OnEnable pushes the panel, OnDisable takes it off the stack.
#include <functional>

#include "engine/base/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ModalPanel final : public ComponentT<ModalPanel, UiBehaviour> {
 public:
  /// What Escape does while this panel is on top; empty: Escape does nothing.
  std::function<void()> onCancel;
  /// Painted over everything below the panel; alpha 0: nothing.
  Color dim{0, 0, 0, 0.6f};

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;
};

}  // namespace engine
