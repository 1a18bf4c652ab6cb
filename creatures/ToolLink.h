#pragma once
// What zombies see of an item placed on the street: whether it stands placed,
// the lane it stands on, whether it bars that lane, and a bite on it. Every
// placeable tool derives from it (Tool), so a zombie bites whatever placed item
// it touches without knowing what the item is.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class ToolLink : public engine::Component {
 public:
  /// The tool stands placed and works; never cleared once set. Default false.
  bool placed = false;
  /// A barricade: a zombie that touches it on its row, or on its way to that row, does
  /// not step across it and bites it until it is gone. Designer-set; default false
  /// (zombies walk through or over it).
  bool blocksLane = false;
  /// Ground layer of the lane the tool stands on, found when it is placed; -1 while it
  /// is a ghost or when no lane lies under it (then it meets zombies of every lane).
  int laneLayer = -1;

  /// A zombie bite of `damage`.
  virtual void Hurt(float damage) = 0;

  /// Whether a creature on the lane of ground layer `groundLayer` meets this tool: it does
  /// when either lane is unknown (-1) or both are the same.
  bool MeetsLane(int groundLayer) const {
    return laneLayer < 0 || groundLayer < 0 || laneLayer == groundLayer;
  }

  /// Whether a creature at height `y` is on this tool's row (see Ground::OnRow); always
  /// when the tool stands on no lane.
  bool OnRowOf(float y) const;

  /// The placed tool that `target` (or an object above it) belongs to, or null.
  static ToolLink* PlacedOf(engine::GameObject* target);
  /// Bites `target` for `damage` when it (or an object above it) is a placed tool; anything else is left
  /// alone.
  static void HurtIfPlaced(engine::GameObject* target, float damage);
};
