#pragma once
// Tells layout groups and size fitters how big this object wants to be, or
// that it stays out of its parent's layout.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutElement : public ComponentT<LayoutElement, UiBehaviour> {
 public:
  bool ignoreLayout = false;  // true: the parent's layout group leaves it alone
  float preferredWidth = -1;  // canvas units; below 0: not set (content decides)
  float preferredHeight = -1;
};

}  // namespace engine
