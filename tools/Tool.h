#pragma once
// The component on every item the player sets down on the street (barricades,
// mines, traps, the turret, the checkpoint, the tiger's milk bowl) and on every
// item that is thrown instead (grenades, the banana, the phone): the latter
// carry a `thrownObject`.
//
// A tool has two placing states. As a ghost (`onPlace`) it follows the player
// as a translucent trigger area and counts the obstacles it overlaps; it can
// be confirmed only while it overlaps none (`placeable`). Placed (`placed`) it
// stands on the street with its own collider, bears zombie bites (`Hurt`) and,
// when it dies, forgets its saved record (`Die`).
//
// Lifecycle: Awake gathers the sprites and the own collider; FixedUpdate keeps a
// hand-held tool at the player's left hand; OnTriggerEnter/Exit run the overlap
// test while the tool is not placed. OnPlace, Placed, Cancel, Hurt and Die are
// called by the game controller, the player's animations, zombies and mines.
#include <string>
#include <string_view>
#include <vector>

#include "creatures/ToolLink.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

class Tool : public engine::ComponentT<Tool, ToolLink> {
 public:
  /// Hit points against zombie bites. Default 0 (designer-set).
  float health = 0;
  /// Every sprite renderer under the tool (itself included), gathered at Awake.
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  /// The tool's own collider, gathered at Awake; may be absent.
  engine::Ref<engine::Collider> col;
  /// Whether `col` was a trigger area when the tool was created.
  bool colIsTrigger = false;
  /// The ghost overlaps no obstacle. Default true.
  bool placeable = true;
  /// The tool is a ghost being placed. Default false.
  bool onPlace = false;
  // placed: see ToolLink
  /// Zombie bites hurt it. Default false (designer-set).
  bool damageable = false;
  /// An inactive child cloned at each hurt (a splinter burst), or none.
  engine::Ref<engine::GameObject> hitEffect;
  /// For throwables: the template of the object the player throws (it carries a
  /// ThownObject). None for placed tools.
  engine::Ref<engine::GameObject> thrownObject;
  /// Name of a second item consumed with this one (the turret's gun); copied into
  /// the stage record. Default "".
  std::string usedItemName;
  /// Tint of the ghost. Default translucent white (1, 1, 1, 0.7).
  engine::Color onPlaceColor{1, 1, 1, 0.7f};
  /// Obstacles overlapping the ghost.
  int contactCount = 0;
  /// The tool follows the player's left hand (the phone, the air-support radio). Default false.
  bool holdOnHand = false;

  /// Tint of a blocked ghost.
  static constexpr engine::Color kBlockedColor{1, 0, 0, 1};
  /// Records closer than this to a dying tool belong to it, world units.
  static constexpr float kRecordMatchDistance = 0.1f;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<Tool>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Enters ghost mode: a solid collider becomes a trigger area, sprites take `onPlaceColor`.
  void OnPlace();
  /// Enters placed mode: the collider is restored, sprites become opaque white.
  void Placed();
  /// Leaves placing: time runs at normal speed again and the controller drops the ghost.
  void Cancel();
  /// A zombie bite. Ignored unless `damageable` and `placed`; in the campaign the
  /// damage grows with the day (x2 from day 400, x3 from day 600, ...).
  void Hurt(float damage) override;
  /// Forgets the tool's stage record (and in the campaign its item names), takes a
  /// dead turret's button out of the bar, and removes the object 0.1 s later.
  void Die();
  /// Throwables carry a thrown-object template.
  bool isThrowable() const { return static_cast<bool>(thrownObject); }

  /// The campaign's bite multiplier for `day`: the integer quotient day / 200 when
  /// it is 2 or more, else 1.
  static int DayFactor(int day);

 private:
  /// Whether a collider entering or leaving the ghost counts as an obstacle.
  bool IsObstacle(const engine::Collider* other) const;
  void TintAll(engine::Color color);
  bool dying_ = false;
};
