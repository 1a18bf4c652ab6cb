/*
 * Tries to release one zombie per physics step. Entering the trigger only sets deployable, which
 * stays set when the player leaves; from then on the interval paces the releases until deployed
 * stops them.
 */
#include "screens/ZombieDeployer.h"

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "world/Ground.h"

using namespace engine;

void ZombieDeployer::RemapRefs(const CloneMap& map) {
  map.Remap(player);
}

void ZombieDeployer::Start() {
  if (GameObject* p = GameObject::FindWithTag("Player")) player = Ref<Player>(p->GetComponent<Player>());
}

void ZombieDeployer::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject() && other->gameObject()->CompareTag("Player")) deployable = true;
}

void ZombieDeployer::DeployOne() {
  if (!deployable || deployed || nextDeployTime > Time::time()) return;
  if (zombies.empty()) {
    deployed = true;
    return;
  }
  // Returning here leaves the count and the time alone, so the same zombie is tried again next
  // step.
  if (Ground::groundColliders.empty() || !player) return;
  GameObject* lane =
      Ground::groundColliders[Random::Global().Range(0, int(Ground::groundColliders.size()))].get();
  if (!lane) return;
  // With the player at x = 5 the zombie appears at x = 17.
  Vec3 at{player->transform().position().x + 12, lane->transform().position().y, 0};
  if (GameObject* z = Templates::Instantiate(zombies[deployedCount], at, 0)) {
    if (auto* zombie = z->GetComponent<Zombie>()) zombie->player = player;
    if (auto* body = z->GetComponentInChildren<Body>()) body->SetColliderLayer(lane->layer());
  }
  // Counted even when the template gave no object, so one bad path cannot hold up the rest.
  ++deployedCount;
  nextDeployTime = Time::time() + interval;
  if (deployedCount >= static_cast<int>(zombies.size())) deployed = true;
}
