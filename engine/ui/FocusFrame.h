#pragma once
// A frame drawn just outside its rectangle, in the look of the keys' and the
// gamepad's focus (FocusNavigator::PaintFrame): for choices a component keeps
// itself, such as the item bar's pad choice. It never takes the pointer.
#include "engine/ui/Graphic.h"

namespace engine {

class FocusFrame : public ComponentT<FocusFrame, Graphic> {
 public:
  FocusFrame();

  float thickness = 4;  // canvas units

  void Paint(UiPainter& painter) override;
};

}  // namespace engine
