#pragma once
// Clips everything below this object to its rectangle, for drawing and for
// the pointer (a button scrolled out of a list cannot be pressed). The viewport
// of a ScrollRect clips without one.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask2D final : public ComponentT<RectMask2D, UiBehaviour> {};

}  // namespace engine
