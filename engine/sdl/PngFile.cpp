/*
 * Checks a sprite's pixel buffer, wraps it in a temporary SDL surface and has SDL_image write that
 * as a PNG. Save logs each failure, while SaveSurface only hands the reason back to its caller.
 */
#include "engine/sdl/PngFile.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <vector>

#include "engine/base/Log.h"

namespace engine {

bool PngFile::Save(const SpriteImage& image, const std::string& path) {
  // Four bytes a pixel: a 2 by 3 image must hold exactly 24.
  if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
    Log::Info("png: image \"" + image.name + "\" has no pixels; nothing written to " + path);
    return false;
  }
  // SDL wants a mutable buffer even though saving only reads it.
  std::vector<uint8_t> pixels = image.pixels;
  // The surface borrows this buffer without copying it, so pixels must outlive the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Info(std::string("png: ") + SDL_GetError());
    return false;
  }
  std::string error;
  const bool ok = SaveSurface(s, path, &error);
  SDL_FreeSurface(s);
  if (!ok) Log::Info("png: cannot write " + path + ": " + error);
  return ok;
}

// On failure the reason is written through error unchecked, so it must not be null; on success it
// is left untouched.
bool PngFile::SaveSurface(SDL_Surface* surface, const std::string& path, std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)surface;
  (void)path;
  *error = "the browser build writes no PNG files";
  return false;
#else
  if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
  *error = IMG_GetError();
  return false;
#endif
}

}  // namespace engine
