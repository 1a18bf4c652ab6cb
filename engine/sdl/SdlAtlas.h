#pragma once
// The sprite images of a renderer packed into a few large textures (pages),
// so that a run of quads of different sprites is drawn by one
// SDL_RenderGeometry call. Each image sits in its page with a one-pixel
// border that repeats its edge pixels: sampling with linear filtering then
// gives what the image's own texture gives when clamped to its edge, so a
// sprite looks the same from the atlas as from a texture of its own.
//
// Images too large for a page (more than half its side), or that arrive when
// every page is full, get no place; the caller draws them from textures of
// their own.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct SpriteImage;

class SdlAtlas {
 public:
  /// Where an image is: its page and the image's corners in the page's texture
  /// coordinates (0..1), without the border.
  struct Place {
    SDL_Texture* page = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  SdlAtlas() = default;
  ~SdlAtlas();
  SdlAtlas(const SdlAtlas&) = delete;

  /// Pages belong to one renderer; changing it empties the atlas.
  void SetRenderer(SDL_Renderer* renderer, int maxTextureSize);
  /// The place of image `id`, packed and uploaded on first use; nullptr when
  /// it has none (see above).
  const Place* Find(TextureId id, const SpriteImage& image);
  /// Forgets the images whose ids are gone (`alive` false); a page left with
  /// none is packed again from the start.
  void Prune(const std::function<bool(TextureId)>& alive);
  void Clear();

  size_t pageCount() const { return pages_.size(); }
  size_t imageCount() const { return places_.size(); }
  int pageSize() const { return pageSize_; }

  static constexpr int kMaxPages = 6;
  static constexpr int kBorder = 1;  // pixels of repeated edge around each image

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the row being filled
    int images = 0;
  };
  struct Entry {
    Place place;
    int pageIndex = 0;
  };
  // A free spot of w×h pixels on `page`, or false.
  bool Reserve(Page& page, int w, int h, int& x, int& y) const;
  bool Upload(Page& page, const SpriteImage& image, int x, int y);

  SDL_Renderer* renderer_ = nullptr;
  int pageSize_ = 2048;
  std::vector<Page> pages_;
  std::unordered_map<TextureId, Entry> places_;
  std::unordered_set<TextureId> homeless_;  // ids given no place (never retried)
  std::vector<uint8_t> scratch_;
};

}  // namespace engine
