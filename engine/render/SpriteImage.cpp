/*
 * Reads one pixel of a sprite back as a Color, scaling bytes 0 to 255 into 0 to 1.
 */
#include "engine/render/SpriteImage.h"

namespace engine {

Color SpriteImage::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear;
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
