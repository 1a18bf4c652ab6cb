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
// Lifecycle: OnEnable pushes the panel, OnDisable takes it off the stack.
#include <functional>

#include "engine/ui/UiBehaviour.h"

namespace engine {

class ModalPanel final : public ComponentT<ModalPanel, UiBehaviour> {
 public:
  /// What Escape does while this panel is on top; empty: Escape does nothing.
  std::function<void()> onCancel;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;
};

}  // namespace engine
