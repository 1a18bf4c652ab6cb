/*
 * Packs sprite images into at most six shared textures and remembers where each one went. A lookup
 * tries the known places first, then reserves a spot in the first page with room, adds a page if
 * none has any, and uploads the image with its repeated edge. Ids that fail are remembered as
 * refused, so the work is not repeated every frame. Prune lowers the image counts of the pages,
 * and a count of zero is what lets a page be filled again.
 */
#include "engine/sdl/SdlAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/SpriteImage.h"

namespace engine {

namespace {
constexpr int kLargestPage = 2048;  // pixels a side: 16 MB a page
}

SdlAtlas::~SdlAtlas() {
  Clear();
}

// The pages are destroyed while the renderer that made them still exists, so a change must come
// before the old renderer is destroyed. With nullptr the atlas is emptied and Find takes no new
// images.
void SdlAtlas::SetRenderer(SDL_Renderer* renderer, int maxTextureSize) {
  if (renderer == renderer_) return;
  Clear();
  renderer_ = renderer;
  pageSize_ = std::min(kLargestPage, maxTextureSize);
}

void SdlAtlas::Clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  places_.clear();
  homeless_.clear();
}

void SdlAtlas::Prune(const std::function<bool(TextureId)>& alive) {
  for (auto it = places_.begin(); it != places_.end();) {
    if (!alive(it->first)) {
      --pages_[size_t(it->second.pageIndex)].images;
      it = places_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = homeless_.begin(); it != homeless_.end();)
    it = alive(*it) ? std::next(it) : homeless_.erase(it);
  // A page nobody uses any more is filled again from its top-left corner.
  for (Page& p : pages_)
    if (p.images == 0) p.shelfX = p.shelfY = p.shelfHeight = 0;
}

// On a 2048-pixel page, an image 600 wide at shelfX 1500 would end at 2100, so it starts a new row
// below the tallest image of the old one.
bool SdlAtlas::Reserve(Page& page, int w, int h, int& x, int& y) const {
  // Shelves: images left to right along a row as tall as its tallest, rows top to bottom.
  if (page.shelfX + w > pageSize_) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h > pageSize_) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

bool SdlAtlas::Upload(Page& page, const SpriteImage& image, int x, int y) {
  // The image with its border: edge rows and columns repeated outwards.
  const int w = image.width + 2 * kBorder, h = image.height + 2 * kBorder;
  scratch_.resize(size_t(w) * size_t(h) * 4);
  for (int row = 0; row < h; ++row) {
    // For an image 4 rows high, the 6 buffer rows read source rows 0, 0, 1, 2, 3, 3.
    const int from = std::clamp(row - kBorder, 0, image.height - 1);
    const uint8_t* src = &image.pixels[size_t(from) * size_t(image.width) * 4];
    uint8_t* dst = &scratch_[size_t(row) * size_t(w) * 4];
    for (int b = 0; b < kBorder; ++b) {
      std::memcpy(dst + size_t(b) * 4, src, 4);
      std::memcpy(dst + size_t(kBorder + image.width + b) * 4, src + size_t(image.width - 1) * 4, 4);
    }
    std::memcpy(dst + size_t(kBorder) * 4, src, size_t(image.width) * 4);
  }
  const SDL_Rect r{x, y, w, h};
  return SDL_UpdateTexture(page.texture, &r, scratch_.data(), w * 4) == 0;
}

const SdlAtlas::Place* SdlAtlas::Find(TextureId id, const SpriteImage& image) {
  if (auto it = places_.find(id); it != places_.end()) return &it->second.place;
  if (!renderer_ || homeless_.count(id)) return nullptr;
  const int w = image.width + 2 * kBorder, h = image.height + 2 * kBorder;
  // On a 2048-pixel page the limit is 1024 with the border, so 1022 pixels a side still fit.
  if (image.empty() || w > pageSize_ / 2 || h > pageSize_ / 2) {
    homeless_.insert(id);
    return nullptr;
  }
  int x = 0, y = 0;
  size_t index = 0;
  while (index < pages_.size() && !Reserve(pages_[index], w, h, x, y)) ++index;
  if (index == pages_.size()) {
    SDL_Texture* tex = pages_.size() < size_t(kMaxPages)
                           ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               pageSize_, pageSize_)
                           : nullptr;
    if (!tex) {
      homeless_.insert(id);
      return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    pages_.push_back({tex});
    Reserve(pages_.back(), w, h, x, y);
  }
  Page& page = pages_[index];
  if (!Upload(page, image, x, y)) {
    Log::Info("draw: cannot put sprite " + image.name + " into the atlas: " + SDL_GetError());
    homeless_.insert(id);
    return nullptr;
  }
  ++page.images;
  const float s = 1.0f / float(pageSize_);
  Entry& e = places_[id];
  e.pageIndex = int(index);
  e.place = {page.texture, float(x + kBorder) * s, float(y + kBorder) * s,
             float(x + kBorder + image.width) * s, float(y + kBorder + image.height) * s};
  // The pointer survives later insertions, because the map does not move its elements; Prune or
  // Clear can end it.
  return &e.place;
}

}  // namespace engine
