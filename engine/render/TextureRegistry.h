#pragma once
// Every sprite image that may be drawn, by TextureId. The draw list carries
// only ids; a backend looks the pixels up here the first time it meets an id
// and keeps its own texture from then on. The registry does not keep images
// alive: an image lives as long as some Sprite holds it, and a backend may
// drop the texture of an id that no longer resolves. Ids are never reused,
// so a backend texture can never show the wrong image.
#include <memory>
#include <unordered_map>

#include "engine/render/SpriteImage.h"

namespace engine {

class TextureRegistry {
 public:
  /// Gives `image` its id (written into the image) and returns it. An empty or
  /// malformed image gets 0 (nothing to draw).
  static TextureId Add(const std::shared_ptr<SpriteImage>& image);
  /// The image with this id, or nullptr when it is gone (or for 0).
  static std::shared_ptr<const SpriteImage> Find(TextureId id);
  /// Number of registered ids whose image is still alive (forgets the others).
  static size_t LiveCount();

 private:
  static std::unordered_map<TextureId, std::weak_ptr<const SpriteImage>>& Table();
};

}  // namespace engine
