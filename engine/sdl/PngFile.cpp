/*
 * Checks that the image holds exactly width × height × 4 bytes, wraps a copy of them in an SDL
 * surface and has SDL_image write that as PNG.
 */
#include "engine/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/Log.h"

namespace engine {

bool PngFile::Save(const SpriteImage& image, const std::string& path) {
  if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
    Log::Info("png: image \"" + image.name + "\" has no pixels; nothing written to " + path);
    return false;
  }
  // SDL wants a mutable buffer even though saving only reads it.
  std::vector<uint8_t> pixels = image.pixels;
  // The surface borrows the buffer, so `pixels` must outlive it; the pitch is four bytes a pixel,
  // 400 for a width of 100.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Info(std::string("png: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Info("png: cannot write " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace engine
