/*
 * Carries a tool from ghost to placed object to removal. While it is not placed, the obstacles
 * entering and leaving its trigger area are counted, and the count sets both `placeable` and the
 * ghost's tint. Placing it restores the collider noted at Awake and looks up the lane below. After
 * that contacts are ignored and bites take health, until Die erases the matching record from the
 * campaign's or the playground's stage items.
 */
#include "tools/Tool.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/Item.h"
#include "world/GameContext.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"
#include "world/ProjectLayers.h"
#include "world/SuitRig.h"

using namespace engine;

namespace {
// Removes the first entry equal to `name`; false when there is none.
bool RemoveOnce(std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

// `hitEffect` depends on this step: Awake gathers the other two afresh, but nothing else here
// would point it at the copy's own child. `thrownObject` is left out because it refers to a
// registered template, not to a part of the tool.
void Tool::RemapRefs(const CloneMap& map) {
  map.Remap(spriteRenderers);
  map.Remap(col);
  map.Remap(hitEffect);
}

// When created: the sprites and the own collider, as the template made them.
void Tool::Awake() {
  spriteRenderers.clear();
  for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
    spriteRenderers.emplace_back(sr);
  Collider* own = gameObject()->GetComponent<Collider>();
  col = Ref<Collider>(own);
  // Placed reads this to decide whether the collider becomes solid again or stays a trigger area.
  if (own) colIsTrigger = own->isTrigger();
}

void Tool::FixedUpdate() {
  if (!holdOnHand) return;
  PlayerLink* player = PlayerLink::Find();
  SuitRig* body = player ? player->Suit() : nullptr;
  if (GameObject* hand = body ? body->leftHandJoint.get() : nullptr)
    transform().SetPosition(hand->transform().position());
}

bool Tool::IsObstacle(const Collider* other) const {
  if (!other) return false;
  const GameObject* o = other->gameObject();
  // The tool's own parts (a turret's gun and its magazine) never block it.
  for (const GameObject* p = o; p; p = p->parent())
    if (p == gameObject()) return false;
  // Another tool's sensing areas (a turret's sight, a mine's sensor) do not block; its body does.
  if (const Tool* owner = o->GetComponentInParent<Tool>(); owner && owner->col.get() != other) return false;
  // The last test looks for a PlayerLink rather than the "Player" tag, because tool roots carry
  // that tag too and another tool's body must block.
  if (o->CompareTag("Ground") || o->CompareTag("Pet") || o->CompareTag("PlayerRestrictedArea")) return false;
  // The ghost is held just in front of the player and always touches them.
  return o->GetComponentInParent<PlayerLink>() == nullptr;
}

void Tool::TintAll(Color color) {
  for (auto& sr : spriteRenderers)
    if (sr) sr->color = color;
}

// Contacts are counted because obstacles can overlap: entering A and B gives 2, leaving A gives 1
// and the ghost stays blocked, leaving B gives 0 and frees it.
void Tool::OnTriggerEnter(Collider* other) {
  if (placed || !IsObstacle(other)) return;
  ++contactCount;
  if (contactCount > 0) {
    placeable = false;
    if (col && col->isTrigger() && onPlace) TintAll(kBlockedColor);
  }
}

void Tool::OnTriggerExit(Collider* other) {
  if (placed || !IsObstacle(other)) return;
  --contactCount;
  if (contactCount <= 0) {
    placeable = true;
    if (col && col->isTrigger() && onPlace) TintAll(onPlaceColor);
  }
}

void Tool::OnPlace() {
  onPlace = true;
  if (Collider* c = col.get(); c && !c->isTrigger()) c->SetTrigger(true);
  TintAll(onPlaceColor);
}

void Tool::Placed() {
  onPlace = false;
  // Read before `placed` is set, so a repeated call refreshes collider, tint and lane but emits no
  // second event.
  const bool first = !placed;
  placed = true;
  if (Collider* c = col.get(); c && !colIsTrigger) c->SetTrigger(false);
  TintAll(Color::White);
  const Vec3 at = transform().position();
  const GameObject* lane = Ground::LaneAtOrBelow(at.y);
  // The layer is kept as it is, with -1 for no lane. The event counts from one instead:
  // kFirstGround gives 1, the next layer 2, and no lane 0.
  laneLayer = lane ? lane->layer() : -1;
  if (first)
    GameEvents::Emit("toolPlaced", {{"name", StripClone(gameObject()->name())},
                                    {"lane", lane ? laneLayer - ProjectLayers::kFirstGround + 1 : 0},
                                    {"x", at.x}});
}

void Tool::Cancel() {
  Time::SetTimeScale(1);
  GameObject* game = GameObject::FindByName("Game");
  if (GameContext* controller = game ? game->GetComponent<GameContext>() : nullptr)
    controller->CancelPlaceTools();
}

// Integer division makes steps: day 399 gives 1, day 400 gives 2, day 650 gives 3. Days below 200
// would give 0 and cancel the damage, hence the floor of 1.
int Tool::DayFactor(int day) {
  const int quotient = day / 200;
  return quotient >= 2 ? quotient : 1;
}

// Without a game context the campaign rule applies. On day 450 a bite of 5 takes 10 health.
void Tool::Hurt(float damage) {
  if (!damageable || !placed || dying_) return;
  GameContext* game = GameContext::Find();
  const bool playground = game && game->isPlayground;
  if (!playground) damage *= static_cast<float>(DayFactor(DO::Campaign().day));
  health -= damage;
  if (GameObject* effect = hitEffect.get()) {
    GameObject* copy =
        Templates::Instantiate(*effect, effect->transform().position(), effect->transform().rotation());
    if (copy) {
      copy->SetActive(true);
      Destroy(copy, 3);
    }
  }
  if (health <= 0) Die();
}

// The object lives on for 0.1 s, so `dying_` keeps a second call from erasing another record or
// using up another owned item.
void Tool::Die() {
  if (dying_) return;
  dying_ = true;
  GameEvents::Emit("toolDestroyed", {{"name", StripClone(gameObject()->name())}});
  GameContext* game = GameContext::Find();
  const bool playground = game && game->isPlayground;
  std::vector<StageItem>& stage = playground ? DO::Playground().stageItems : DO::Campaign().stageItems;
  const Vec2 here = transform().position().xy();
  // Records hold no link to the object, so the first one within kRecordMatchDistance of it is
  // taken.
  auto record = std::find_if(stage.begin(), stage.end(), [&](const StageItem& s) {
    return (s.pos - here).Length() < kRecordMatchDistance;
  });
  if (record != stage.end()) {
    // The names have to be read before the erase, which invalidates `record`.
    if (!playground) {
      std::vector<std::string>& owned = DO::Campaign().availableItems;
      RemoveOnce(owned, record->name);
      if (!record->usedItemName.empty()) RemoveOnce(owned, record->usedItemName);
    }
    stage.erase(record);
  }
  if (!playground && game && gameObject()->name() == "Turret(Clone)")
    if (GameObject* bar = game->ItemBarView())
      for (GameObject* button : bar->children())
        if (button->name() == "Turret") Destroy(button);
  Destroy(gameObject(), 0.1f);
}

const MessageTable<Tool>& Tool::Messages() {
  static const MessageTable<Tool> table{
      {"Cancel", &Tool::Cancel},
      {"Placed", &Tool::Placed},
      {"OnPlace", &Tool::OnPlace},
      {"Die", &Tool::Die},
      {"Hurt", [](Tool& x, const MessageArg& a) { x.Hurt(a.floatValue); }},
  };
  return table;
}
