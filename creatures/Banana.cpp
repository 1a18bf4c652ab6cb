/*
 * Heals the player once on start, then turns the peel into a trap with a limited number of uses.
 * Start() schedules Initialize() by name, which changes the layer and stops the physics;
 * OnTriggerEnter() filters contacts, knocks zombies over and destroys the peel at the limit.
 */
#include "creatures/Banana.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Config.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "world/GameContext.h"
#include "world/ProjectLayers.h"

using namespace engine;

void Banana::RemapRefs(const CloneMap& map) {
  map.Remap(col);
}

const MessageTable<Banana>& Banana::Messages() {
  static const MessageTable<Banana> table{
      {"Initialize", &Banana::Initialize},
  };
  return table;
}

void Banana::Start() {
  GameContext* game = GameContext::Find();
  if (game && !game->isPlayground) {
    float& health = DO::Campaign().playerHealth;
    // With a maximum of 100, a health of 90 becomes 100, not 115.
    health = std::min(health + kHeal, Config::playerMaxHealth);
  }
  Invoke("Initialize", kSettleDelay);
}

void Banana::Initialize() {
  gameObject()->SetLayer(ProjectLayers::kProjectile);
  // A kinematic body ignores gravity, so the peel stays put once its landing collider is off.
  if (Rigidbody* rb = gameObject()->GetComponent<Rigidbody>()) rb->SetBodyType(BodyType::Kinematic);
  if (Collider* c = col.get()) c->SetEnabled(false);
}

void Banana::OnTriggerEnter(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  // The count is tested here as well, so contacts arriving after the last trip have no effect.
  if (!o || o->layer() != ProjectLayers::kZombie || count >= max) return;
  Zombie* zombie = o->GetComponent<Zombie>();
  if (!zombie || !zombie->isStandable || !zombie->isMoveable) return;
  // The animator's object stands for the feet when there is one, otherwise the zombie's own
  // position does.
  const GameObject* feet = zombie->animator ? zombie->animator->gameObject() : o;
  if (std::abs(feet->transform().position().y - transform().position().y) > kTripHeight) return;
  if (Body* b = zombie->body.get()) b->lastHitBy = "Banana";
  zombie->Knockback(0, Random::Global().Value() < 0.5f ? "fallDownFront" : "fallDownBack");
  ++count;
  GameEvents::Emit("peelTripped", {{"count", count}});
  if (count >= max) Destroy(gameObject());
}
