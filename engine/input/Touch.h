#pragma once
// One finger on the touch screen, as seen in the current frame.
#include <cstdint>

#include "engine/base/Vec2.h"

namespace engine {

struct Touch {
  enum class Phase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // held without moving this frame
    Ended,       // lifted this frame (gone next frame)
    Canceled,    // lost this frame without a lift (the window lost focus)
  };
  int fingerId = 0;    // pointer id, 0 up; kept while the finger touches
  Vec2 position;       // reference-view pixels
  Vec2 deltaPosition;  // movement this frame
  Phase phase = Phase::Began;
};

}  // namespace engine
