/*
 * Hands out ids counting up from 1, keeping 0 for no texture, and maps each to a weak reference
 * that Find turns back into an owner while the image lives.
 */
#include "engine/render/TextureRegistry.h"

namespace engine {

namespace {
TextureId g_nextId = 1;
}

std::unordered_map<TextureId, std::weak_ptr<const SpriteImage>>& TextureRegistry::Table() {
  static std::unordered_map<TextureId, std::weak_ptr<const SpriteImage>> table;
  return table;
}

TextureId TextureRegistry::Add(const std::shared_ptr<SpriteImage>& image) {
  if (!image) return 0;
  if (image->empty() || image->pixels.size() != size_t(image->width) * size_t(image->height) * 4) {
    image->texture = 0;
    return 0;
  }
  auto& t = Table();
  // Forget dead entries now and then so the table stays the size of the live set.
  if (t.size() >= 64 && (g_nextId & 63) == 0) LiveCount();
  const TextureId id = g_nextId++;
  image->texture = id;
  t[id] = image;
  return id;
}

std::shared_ptr<const SpriteImage> TextureRegistry::Find(TextureId id) {
  auto& t = Table();
  auto it = t.find(id);
  return it == t.end() ? nullptr : it->second.lock();
}

// Add calls this for its pruning alone, at most once per 64 ids: with 70 entries, the call that
// gives id 128 sweeps first.
size_t TextureRegistry::LiveCount() {
  auto& t = Table();
  for (auto it = t.begin(); it != t.end();) {
    if (it->second.expired()) {
      it = t.erase(it);
    } else {
      ++it;
    }
  }
  return t.size();
}

}  // namespace engine
