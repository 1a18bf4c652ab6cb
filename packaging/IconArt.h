#pragma once
// The game's application icon, painted with the same sprite code and colours
// as the street and the zombies: a walker's head and reaching arm in front of
// the night skyline, the moon and the road, on a rounded square. Painted in a
// 64-unit design space scaled to the size asked for; small sizes leave out
// the details that would only blur.
#include "engine/render/SpriteImage.h"

class IconArt {
 public:
  /// The icon as a size × size image (sizes below 8 are raised to 8).
  static engine::SpriteImage Paint(int size);
};
