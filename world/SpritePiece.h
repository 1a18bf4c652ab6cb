#pragma once
// One sprite as a child object: the building block of the scenery and of the
// simple figures (a limb, a lamp, a skyline tile).
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Vec3.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

struct SpritePiece {
  std::string sprite;           // sprite library name
  engine::Vec3 position{};      // local
  float rotation = 0;           // local, degrees
  engine::Vec3 scale{1, 1, 1};  // local
  engine::Color color = engine::Color::White;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  /// Creates the child `name` under `parent` showing this piece.
  engine::SpriteRenderer* Place(engine::GameObject* parent, const std::string& name) const;
};
