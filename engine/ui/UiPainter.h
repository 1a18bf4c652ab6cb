#pragma once
// What widgets draw with: a draw list plus the scale of the canvas being
// painted. Rectangles are given in canvas units and converted to
// reference-view pixels here.
#include <functional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// Finds the texture of a sprite by name; 0 when there is none.
using SpriteResolver = std::function<TextureId(const std::string& name)>;

class UiPainter {
 public:
  UiPainter(DrawList& list, const SpriteResolver* sprites) : list_(list), sprites_(sprites) {}

  DrawList& list() { return list_; }
  /// Canvas units to reference pixels for the canvas being painted.
  float scale() const { return scale_; }
  void SetScale(float s) { scale_ = s; }
  UiRect ToView(const UiRect& canvasRect) const { return canvasRect.Scaled(scale_); }

  TextureId ResolveSprite(const std::string& name) const;

  /// A flat or textured rectangle; uv0/uv1 pick the part of the texture.
  void Rect(const UiRect& canvasRect, Color color, TextureId texture = 0, Vec2 uv0 = {0, 0},
            Vec2 uv1 = {1, 1});
  /// A filled circle and a ring, centre and radii in canvas units.
  void Disc(Vec2 center, float radius, Color color, int segments = 40);
  void Ring(Vec2 center, float innerRadius, float outerRadius, Color color, int segments = 40);
  /// Laid-out text aligned in `box` (canvas units); every run's colour times `tint`.
  void DrawText(const TextLayoutResult& layout, const UiRect& box, TextAnchor align, Color tint);

 private:
  DrawList& list_;
  const SpriteResolver* sprites_;
  float scale_ = 1;
};

}  // namespace engine
