#pragma once
// A sprite: a shared, unchangeable image that renderers show. Cheap to copy;
// two sprites are equal when they show the same image (the game compares the
// sprite a renderer shows with entries of a list).
#include <memory>
#include <string>

#include "engine/render/SpriteImage.h"

namespace engine {

class Sprite {
 public:
  Sprite() = default;  // no image: renderers showing it draw nothing
  explicit Sprite(std::shared_ptr<const SpriteImage> image) : image_(std::move(image)) {}
  /// Registers `image` as a texture and wraps it (for images made outside the library).
  static Sprite Make(SpriteImage image);

  const SpriteImage* image() const { return image_.get(); }
  explicit operator bool() const { return image_ && image_->texture != 0; }
  TextureId texture() const { return image_ ? image_->texture : 0; }
  const std::string& name() const;
  /// Size in world units at scale 1; zero without an image.
  Vec2 size() const { return image_ ? image_->worldSize() : Vec2{}; }
  Vec2 pivot() const { return image_ ? image_->pivot : Vec2{0.5f, 0.5f}; }

  bool operator==(const Sprite& o) const { return image_ == o.image_; }

 private:
  std::shared_ptr<const SpriteImage> image_;
};

}  // namespace engine
