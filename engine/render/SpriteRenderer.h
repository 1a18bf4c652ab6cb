#pragma once
// Shows a sprite at its object's transform: placed by the sprite's pivot,
// scaled and rotated with the object, tinted by `color` × the material's
// colour × the lights that reach it.
#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
 public:
  // ---- designer fields ----
  Sprite sprite;               // what is shown; empty: nothing is drawn
  Color color = Color::White;  // tint, multiplied with the image (alpha too); default white
  bool flipX = false;          // mirror about the pivot, left-right
  bool flipY = false;          // mirror about the pivot, up-down

  bool ScreenBounds(const RenderView& view, ScreenRect& out) const override;
  void Draw(RenderContext& ctx) const override;

 private:
  // Corners in the sprite's local units, in the order top-left, top-right, bottom-right, bottom-left.
  void LocalCorners(Vec2 (&out)[4]) const;
  mutable Vec2 screen_[4];  // from the last ScreenBounds, used by Draw
};

}  // namespace engine
