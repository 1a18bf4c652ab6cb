/*
 * Wraps an image in shared ownership, registers it as a texture and answers its name.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureRegistry.h"

namespace engine {

Sprite Sprite::Make(SpriteImage image) {
  auto shared = std::make_shared<SpriteImage>(std::move(image));
  TextureRegistry::Add(shared);
  return Sprite(std::move(shared));
}

const std::string& Sprite::name() const {
  // Static, so the returned reference stays valid when there is no image.
  static const std::string none;
  return image_ ? image_->name : none;
}

}  // namespace engine
