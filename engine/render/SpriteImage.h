#pragma once
// The pixels of one sprite, drawn once by code (see SpriteCanvas) and then
// never changed. The backend uploads each image once as a texture, found by
// the image's TextureId (see TextureRegistry).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

struct SpriteImage {
  /// Library name ("Zombie/Head"); for log lines and the debug overlay.
  std::string name;
  int width = 0;   // pixels
  int height = 0;  // pixels
  /// width × height pixels, rows top to bottom, 4 bytes each: R, G, B, A
  /// (straight, not premultiplied, alpha).
  std::vector<uint8_t> pixels;
  /// The point the sprite is placed and rotated about, as a fraction of the
  /// image: (0, 0) bottom-left, (1, 1) top-right. Default: the centre.
  Vec2 pivot{0.5f, 0.5f};
  /// Image pixels per world unit: a 100-pixel-wide image at 100 is 1 unit wide.
  float pixelsPerUnit = 100;
  /// Set when the image is registered (TextureRegistry::Add, done by Sprite::Make); 0 until then.
  TextureId texture = 0;

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// The pixel at (x, y), y counted from the top. Out of range: transparent.
  Color PixelAt(int x, int y) const;
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
