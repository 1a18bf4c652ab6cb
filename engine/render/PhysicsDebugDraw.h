#pragma once
// Draws the physics world's debug shapes (PhysicsWorld::DebugDraw) into a
// draw list through a camera view: outlines as 1.5-pixel lines, filled shapes
// at a quarter of their colour's alpha. Used by the debug overlay.
#include "engine/physics/PhysicsDebugSink.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

class PhysicsDebugDraw : public PhysicsDebugSink {
 public:
  PhysicsDebugDraw(DrawList& list, const RenderView& view) : list_(list), view_(view) {}

  void DrawSegment(Vec2 a, Vec2 b, Color color) override;
  void DrawPolygon(const Vec2* points, int count, Color color, bool filled) override;
  void DrawCircle(Vec2 center, float radius, Color color, bool filled) override;

 private:
  DrawList& list_;
  const RenderView& view_;
};

}  // namespace engine
