#pragma once
// Turns a collider's outline, given in its object's local space, into simulation
// shapes in its body's space (through the collider→body map, scale and mirroring
// included). Bad geometry is logged and skipped. Physics sources only.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Transform.h"

namespace engine {

class ShapeBuilder {
 public:
  struct Shape {
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
  };

  /// `toBody`: collider object space → body space. `owner` names the object in messages.
  ShapeBuilder(const Affine2& toBody, std::string owner);

  void AddCircle(Vec2 center, float radius);
  void AddBox(Vec2 center, Vec2 size, float angleDegrees);
  /// Any simple polygon; concave ones are split.
  void AddPolygon(const std::vector<Vec2>& points);

  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  /// Points already in body space, convex in any order.
  void AddConvexInBody(std::vector<Vec2> points);

  Affine2 toBody_;
  std::string owner_;
  std::vector<Shape> shapes_;
};

}  // namespace engine
