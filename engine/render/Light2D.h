#pragma once
// A light: colours what it reaches, cheaply. A Global light sets the
// ambient colour that multiplies every lit renderer (the night street); with
// no global light the ambient is white, so an unlit scene looks as painted.
// Point and Spot lights add their colour on top near them (vertex tinting by
// distance, smooth falloff from innerRadius to outerRadius), and can also
// draw an additive glow sprite: a muzzle flash, a fire's glow, a street lamp.
//
// A Spot light shines along its object's right direction within spotAngle.
#include <cstdint>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Light2D : public ComponentT<Light2D, Renderer> {
 public:
  enum class Type { Global, Point, Spot };

  Light2D();

  // ---- designer fields ----
  Type type = Type::Point;
  Color color = Color::White;  // light colour (alpha ignored)
  float intensity = 1;         // multiplies colour; 0 switches the light off
  float innerRadius = 0.5f;    // world units: full intensity inside
  float outerRadius = 3;       // world units: no light beyond
  float spotAngle = 60;        // degrees, whole cone (Spot only)
  /// Sorting layers the light reaches, one bit per SortingLayers index;
  /// default every layer except Overlay.
  uint32_t layerMask = ~(1u << SortingLayers::Overlay);
  /// Diameter of the additive glow sprite in world units; 0: no glow (default).
  float glowSize = 0;
  float glowIntensity = 0.6f;  // glow alpha at the centre, × intensity
  Sprite glowSprite;           // empty: the built-in "Engine/Glow"

  void OnEnable() override;
  void OnDisable() override;

  bool ScreenBounds(const RenderView& view, ScreenRect& out) const override;
  void Draw(RenderContext& ctx) const override;

 private:
  bool registeredLight_ = false;
};

}  // namespace engine
