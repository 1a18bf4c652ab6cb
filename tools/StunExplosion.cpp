/*
 * Turns trigger entries into stuns for a short while: Start schedules the component's own removal,
 * and until then OnTriggerEnter sets each entering zombie's stun end.
 */
#include "tools/StunExplosion.h"

#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

using namespace engine;

void StunExplosion::Start() {
  Destroy(this, kActiveTime);
}

void StunExplosion::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // An end time is stored, not a duration: entering at 10 s with a draw of 3 gives 13.
  if (Zombie* zombie = other->gameObject()->GetComponent<Zombie>())
    zombie->flummoxUntil =
        static_cast<float>(Time::time()) + Random::Global().Range(minStunTime, maxStunTime);
}
