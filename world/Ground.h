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

  /// The heights of the lowest and the highest lane: the band the street's walkers keep to.
  struct Band {
    float bottom = 0, top = 0;
  };
  /// The band of the lanes built; `fallback` while there are none (outside a playing field).
  static Band LaneBand(Band fallback);
  /// Height between two neighbouring lanes, world units (groundHeight / (groundTotal + 1)
  /// for the lanes Awake builds); `fallback` with fewer than two lanes.
  static float LaneSpacing(float fallback);
  /// Whether height `y` lies on the row of the lane whose ground layer is `groundLayer`:
  /// within kRowReach lane spacings of its strip. The reach is more than half a spacing so
  /// that a player standing anywhere a tool of that lane could have been put down from
  /// (the lane at or below the player's height + 0.1) is on its row. False for no such lane.
  static bool OnRow(int groundLayer, float y);
  static constexpr float kRowReach = 0.65f;
};
