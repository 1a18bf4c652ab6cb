#pragma once
// The physics settings and queries game code uses, in one place:
//
// Layer collision matrix. 32 layers (an object's layer, 0..31). Two colliders can
// touch (collide, or report trigger overlaps) only when their layers collide in this
// matrix. All pairs collide by default. The matrix is process-wide, like the project's
// other settings; changing it refilters existing contacts at the next physics step.
//
// Collision classes. A finer rule within the layers: every collider has a class 0..7
// (default 0). Two colliders whose layers collide still pass through each other when
// their classes are set apart here; class 0 meets every class unless told otherwise.
// All classes meet by default. Changing it refilters existing contacts like the matrix.
//
// Layer names. Layers can be named ("Ground1") so data can refer to them by name.
//
// Queries. They read the state of the last physics step: a transform moved since then
// is seen by queries only after the next step (or after SyncTransforms()). Masks are
// bit masks of layers (bit n = layer n). Triggers are reported unless the query says
// QueryTriggers::Ignore or queriesHitTriggers is false (default true). A ray that
// starts inside a collider hits it at distance 0 while queriesStartInColliders is true
// (default true). Each collider is reported once per query. Returned pointers are valid
// until the next flush of destroyed objects; do not keep them across frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr int kLayerCount = 32;

  // ---- layer collision matrix ----
  static void SetLayerCollision(int a, int b, bool collide);
  static bool LayersCollide(int a, int b) {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((Masks()[a] >> b) & 1u) != 0;
  }
  /// The layers that `layer` collides with, as a mask.
  static uint32_t LayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);
  /// Every pair collides again (layers and classes, and no layer groups are kept apart).
  static void ResetLayerCollisions();

  // ---- collision classes ----
  static constexpr int kClassCount = 8;
  static void SetClassCollision(int a, int b, bool collide);
  static bool ClassesCollide(int a, int b) {
    return a >= 0 && a < kClassCount && b >= 0 && b < kClassCount && ((ClassMasks()[a] >> b) & 1u) != 0;
  }

  // ---- layer groups kept apart ----
  /// Groups of layers (one mask each) whose colliders the simulation keeps in regions of
  /// their own while no layer of one group collides with a layer of another, so that a
  /// crowd on one group's layers costs the others nothing. Nothing else changes: poses,
  /// contacts and queries stay in world coordinates. Empty (the default): none.
  static void SetLayerGroups(std::vector<uint32_t> groups);
  static const std::vector<uint32_t>& LayerGroups();

  // ---- layer names ----
  /// Layer 0 is "Default"; the others start unnamed.
  static void SetLayerName(int layer, std::string name);
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void ResetLayerNames();

  // ---- settings of the current physics world ----
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static bool queriesHitTriggers;       // default true
  static bool queriesStartInColliders;  // default true
  /// Time-of-impact sweeps of moving bodies against static ones (Box2D's continuous
  /// physics), for every world. Their cost grows with the square of the contacts in
  /// a crowd of ragdolls. Default true.
  static bool continuousPhysics;

  // ---- queries ----
  /// Every collider on the ray from `origin` along `direction` (normalised here) over
  /// `distance`, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                            uint32_t layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// The nearest hit; false (and `hit` untouched) when the ray meets nothing.
  static bool Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit* hit,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// A box of `size` centred at `center`, turned by `angle` degrees.
  static std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// Colliders whose world bounds overlap the box (coarse; for effects that test shapes themselves),
  /// in no particular order.
  static std::vector<Collider*> OverlapBoundsAll(const Bounds& box, uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// The first collider containing the point, or null.
  static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);

  /// Moves bodies to transforms changed since the last step, so queries see them now.
  static void SyncTransforms();

  /// Whether a query with these settings reports this collider.
  static bool QueryAccepts(const Collider* c, uint32_t layerMask, QueryTriggers triggers);

 private:
  static uint32_t* Masks();
  static uint8_t* ClassMasks();
};

}  // namespace engine
