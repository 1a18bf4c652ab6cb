#pragma once
// Writes a sprite image to disk as a PNG file (straight alpha, 8 bits a
// channel). Needs no window or SDL_Init: build-time tools use it too.
#include <string>

#include "engine/render/SpriteImage.h"

struct SDL_Surface;

namespace engine {

class PngFile {
 public:
  /// False (with one log line saying why) when the image is empty or the file
  /// cannot be written.
  static bool Save(const SpriteImage& image, const std::string& path);
  /// Writes an SDL surface; false with the reason in `error`. The browser
  /// build has no PNG writer and always refuses.
  static bool SaveSurface(SDL_Surface* surface, const std::string& path, std::string* error);
};

}  // namespace engine
