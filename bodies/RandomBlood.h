#pragma once
// A blood stain: picks its shape and shade when created, then stays a plain sprite.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

class RandomBlood : public engine::ComponentT<RandomBlood> {
 public:
  engine::Ref<engine::SpriteRenderer> sr;
  std::vector<engine::Sprite> sprites;  // stain shapes, one chosen uniformly
  engine::Gradient colors;              // shades, evaluated at a uniform draw
  engine::Color color;                  // the chosen colour
  float colorA = 1;                     // its opacity
  float colorAUdapteValue = -0.001f;    // kept for designers; the stain does not fade

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
