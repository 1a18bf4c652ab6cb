#pragma once
// The lights of one frame, gathered once, asked per vertex: the colour that
// multiplies a lit renderer at a world point (ambient + the point and spot
// lights that reach it).
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

class Light2D;

class LightField {
 public:
  /// Forgets last frame's lights: ambient white, nothing else.
  void Clear();
  void Add(const Light2D& light);
  /// True when every lit point is plain white (no lights at all): renderers skip the lookup.
  bool trivial() const { return trivial_; }
  /// The multiplier at `world` for a renderer in sorting layer `layer` (alpha 1).
  Color At(Vec2 world, int layer) const;

 private:
  struct Local {
    Vec2 position;
    Vec2 direction;  // spot: unit vector of the cone's axis
    float cosHalf;   // spot: cosine of half the cone; -2 for point lights
    float inner, outer;
    float r, g, b;  // colour × intensity
    uint32_t mask;
  };
  struct Ambient {
    float r, g, b;
    uint32_t mask;
  };
  std::vector<Local> locals_;
  std::vector<Ambient> ambients_;
  bool trivial_ = true;
};

}  // namespace engine
