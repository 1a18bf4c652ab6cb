/*
 * Handles a thrown phone from landing to pick-up, with the phone registered as a world service. A
 * collision outside the quiet time runs Crash, which plays the effects and then makes the zombies
 * fall. Separately, each physics step measures the distance to the player and ends the phone's
 * life once it is close enough.
 */
#include "tools/CellPhone.h"

#include <array>
#include <string>

#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "state/GameEvents.h"
#include "world/GameContext.h"
#include "world/PlayerLink.h"

using namespace engine;

CellPhone* CellPhone::Instance() {
  return World::HasCurrent() ? World::Current().FindService<CellPhone>() : nullptr;
}

void CellPhone::RemapRefs(const CloneMap& map) {
  map.Remap(crack);
  map.Remap(rb);
}

void CellPhone::Awake() {
  // The old phone is looked up before this one registers; afterwards Instance() could no longer be
  // relied on to find it.
  if (CellPhone* other = Instance(); other && other != this) Destroy(other->gameObject());
  World::Current().AddService(this);
  if (!rb) rb = Ref<Rigidbody>(gameObject()->GetComponent<Rigidbody>());
}

void CellPhone::OnCollisionEnter(const Collision&) {
  const float now = static_cast<float>(Time::time());
  // Ignored bounces leave `lastHit` alone, so they don't extend the wait: after a landing at 10 s,
  // one at 15 s counts again.
  if (lastHit != 0 && now < lastHit + kQuietTime) return;
  lastHit = now;
  Crash();
}

void CellPhone::Crash() {
  CameraShaker::ShakeAll(shake);
  const Vec3 at = transform().position();
  if (const GameObject* effect = crack.get())
    if (GameObject* copy = Templates::Instantiate(*effect, at, 0)) {
      copy->SetActive(true);
      Destroy(copy, 3);
    }
  if (Rigidbody* body = rb.get()) body->SetVelocity({0, 0});
  if (PlayerLink* player = PlayerLink::Find()) player->PlaySound(groundAudio);
  GameContext* game = GameContext::Find();
  // Without a game context the shake, crack and sound have still happened, but no zombie falls and
  // no "phoneCrash" event is sent.
  if (!game) return;
  static const std::array<std::string, 3> kFalls = {"fallDownFront", "fallDownBack", "kneelDown"};
  int knocked = 0;
  // Knockback may end a zombie (and so edit the list): walk a copy.
  const std::vector<Ref<Zombie>> zombies = game->zombies;
  for (const Ref<Zombie>& ref : zombies) {
    Zombie* z = ref.get();
    if (!z || !z->animator) continue;
    // Power 0, with one of the three falls drawn separately for each zombie.
    z->Knockback(0, kFalls[static_cast<size_t>(Random::Global().Range(0, 3))]);
    ++knocked;
  }
  GameEvents::Emit("phoneCrash", {{"knocked", knocked}});
}

void CellPhone::FixedUpdate() {
  // `pickedUp_` keeps the item from being granted twice if another step runs before the object is
  // gone.
  PlayerLink* player = pickedUp_ ? nullptr : PlayerLink::Find();
  if (!player) return;
  const Vec2 d = player->transform().position().xy() - transform().position().xy();
  if (d.Length() > kPickupDistance) return;
  pickedUp_ = true;
  player->PlaySound(pickupAudio);
  if (GameContext* game = GameContext::Find()) game->ItemPickedUp("Cellphone");
  GameEvents::Emit("phonePickedUp");
  Destroy(gameObject());
}
