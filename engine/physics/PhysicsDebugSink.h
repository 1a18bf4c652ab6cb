#pragma once
// What PhysicsWorld::DebugDraw draws into: a renderer (or a test) implements it.
// Everything is in world units; polygons are closed (the last point joins the first).
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

class PhysicsDebugSink {
 public:
  virtual ~PhysicsDebugSink() = default;
  virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
  virtual void DrawPolygon(const Vec2* points, int count, Color color, bool filled) = 0;
  virtual void DrawCircle(Vec2 center, float radius, Color color, bool filled) = 0;
};

}  // namespace engine
