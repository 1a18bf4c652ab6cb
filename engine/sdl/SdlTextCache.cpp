/*
 * Renders each text run to a texture once and hands that texture out again while it stays cached.
 * Get looks up the key in index_, then moves a hit to the front of lru_ or adds a new node there,
 * and Trim drops nodes from the back. lru_, index_ and bytes_ describe the same set of nodes and
 * must change together.
 */
#include "engine/sdl/SdlTextCache.h"

#include "engine/sdl/SdlFonts.h"

namespace engine {

SdlTextCache::SdlTextCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

SdlTextCache::~SdlTextCache() {
  Clear();
}

void SdlTextCache::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  Clear();
  renderer_ = renderer;
}

void SdlTextCache::Clear() {
  for (Node& n : lru_)
    if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
  lru_.clear();
  index_.clear();
  bytes_ = 0;
}

const SdlTextCache::Entry& SdlTextCache::Get(SdlFonts& fonts, const std::string& text, int pixelSize,
                                             bool bold) {
  // The zero byte keeps digits at the end of the text apart from the size: "HP1" at 24 bold
  // becomes HP1, a zero byte, then 24b.
  key_.assign(text);
  key_ += '\0';
  key_ += std::to_string(pixelSize);
  key_ += bold ? 'b' : 'r';
  if (auto it = index_.find(key_); it != index_.end()) {
    // splice relinks the node without moving it, so the iterators in index_ stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->entry;
  }
  // Without a renderer, or when rendering fails, the node keeps a null texture and 0 bytes, and
  // later calls hit it without trying again.
  Node node{key_, {}, 0};
  if (renderer_) {
    if (SDL_Surface* s = fonts.Render(text, pixelSize, bold)) {
      node.entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
      node.entry.width = s->w;
      node.entry.height = s->h;
      node.bytes = size_t(s->w) * size_t(s->h) * 4;
      SDL_FreeSurface(s);
      if (node.entry.texture) SDL_SetTextureBlendMode(node.entry.texture, SDL_BLENDMODE_BLEND);
    }
  }
  lru_.push_front(std::move(node));
  index_[lru_.front().key] = lru_.begin();
  bytes_ += lru_.front().bytes;
  Trim();
  return lru_.front().entry;
}

void SdlTextCache::Trim() {
  // Never drop the entry just added (the front).
  while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    Node& old = lru_.back();
    if (old.entry.texture) SDL_DestroyTexture(old.entry.texture);
    bytes_ -= old.bytes;
    // Erase from the index first: old.key lives in the node that pop_back destroys.
    index_.erase(old.key);
    lru_.pop_back();
  }
}

}  // namespace engine
