#pragma once
// The eight ground lanes of a playing field.
//
// Characters walk on parallel strips of ground at slightly different heights
// so a crowd can overlap on screen without their limbs colliding. Each strip
// is a collider on its own layer ("Ground1".."Ground8" = 16..23); anything
// standing on lane k moves its limbs to the body layer 8 above (24..31),
// which collides with its own lane's ground only.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Ground : public engine::ComponentT<Ground> {
 public:
  /// Template path of one ground strip (a collider object, maybe with children).
  std::string groundColliderPrefab = "World/GroundStrip";

  static inline int shootableLayerMask = static_cast<int>(0xff000000u);  // layers 24-31
  static inline int groundTotal = 8;        // lanes, and the ground→body layer distance
  static inline float groundHeight = 2.5f;  // vertical spread of the lanes below the Ground object
  static inline std::vector<engine::Ref<engine::GameObject>> groundColliders;  // lane 1 (highest) first

  /// Builds the lanes (once, when created).
  void Awake() override;

  /// Body layer of a lane strip: its layer + groundTotal.
  static int BodyLayerOf(const engine::GameObject& strip) { return strip.layer() + groundTotal; }
  /// Lane ground layer of a body layer.
  static int GroundLayerOfBody(int bodyLayer) { return bodyLayer - groundTotal; }
  /// A lane's ground strip: tagged "Ground" and on a lane layer. Corpses' limbs
  /// are tagged "Ground" too, but lie on body layers and name no lane.
  static bool IsLaneStrip(const engine::GameObject& o);
  /// The first lane strip at or below `y` (nullptr when none lies there).
  static engine::GameObject* LaneAtOrBelow(float y);
  /// A random lane strip (uniform), nullptr without lanes.
  static engine::GameObject* RandomLane();
};
