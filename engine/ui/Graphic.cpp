/*
 * Reports the colour as hex, and raycastTarget only when it is off.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Describe(Json& out) const {
  out["color"] = color.ToHex();
  if (!raycastTarget) out["raycastTarget"] = false;
}

}  // namespace engine
