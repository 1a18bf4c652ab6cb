/*
 * Moves a hovering gun platform after the player and cycles it between shooting and reloading.
 * Update glides it towards a point beside the player and aims, while the repeating CheckFire
 * shoots on its own timer. An empty magazine books Leave, which books Enter, which refills the gun
 * and clears both flags so the cycle can start over. The trigger handlers feed the target list
 * whose front entry Aiming and CheckFire both depend on.
 */
#include "tools/Drone.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "weapons/Weapon.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void Drone::RemapRefs(const CloneMap& map) {
  map.Remap(animator);
  map.Remap(engineAudioSource);
  map.Remap(weapon);
  map.Remap(gunMount);
  map.Remap(targets);
}

const MessageTable<Drone>& Drone::Messages() {
  static const MessageTable<Drone> table{
      {"CheckFire", &Drone::CheckFire}, {"Leave", &Drone::Leave}, {"Enter", &Drone::Enter}};
  return table;
}

void Drone::Awake() {
  // A gun that is already set wins over the template.
  if (weapon || weaponTemplate.empty()) return;
  GameObject* gun = Templates::Instantiate(weaponTemplate, Vec3{}, 0, gunMount.get());
  Weapon* w = gun ? gun->GetComponent<Weapon>() : nullptr;
  if (!w) {
    Log::Info("Drone: no gun at \"" + weaponTemplate + "\"; it only hovers");
    return;
  }
  gun->SetName("Gun");
  gun->transform().SetLocalPosition({0, 0, 0});
  weapon = Ref<Weapon>(w);
}

void Drone::Start() {
  canAttack = true;
  InvokeRepeating("CheckFire", fireInterval, fireInterval);
}

void Drone::Update() {
  Weapon* gun = weapon.get();
  // isLeaveFired is raised here, before Leave runs, so later frames don't book it again and
  // CheckFire holds fire during the wait.
  if (gun && gun->ammo <= 0 && !isLeaveFired) {
    isLeaveFired = true;
    Invoke("Leave", fireInterval);
  }
  const PlayerLink* player = PlayerLink::Find();
  Vec3 at = transform().position();
  if (player) {
    Vec2 home = player->transform().position().xy() + Vec2{kHomeX, kHomeY};
    // The away offset adds to the hover offset: (-1, 0.3) plus (-6, 2) puts the goal at (-7, 2.3)
    // from the player.
    if (isLeave) home += Vec2{kAwayX, kAwayY};
    // Covers a share of the remaining distance each frame: a 0.02 s frame gives t = 0.04, or 4 %.
    // The clamp keeps frames longer than 0.5 s from overshooting the goal.
    const float t = std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f);
    at.x += t * (home.x - at.x);
    at.y += t * (home.y - at.y);
    at.z += t * (0 - at.z);
    transform().SetPosition(at);
    if (Animator* a = animator.get()) a->SetFloat("Blend", home.x - at.x);
  }
  Aiming();
}

void Drone::Aiming() {
  if (!targets.empty()) {
    const Zombie* head = targets.front().get();
    const Body* body = head ? head->body.get() : nullptr;
    // At most one stale head is dropped per call, and the gun keeps its angle until the next
    // frame. Past this block the front target is known to have a body, which the code below
    // dereferences unchecked.
    if (!body || head->dead || body->isDead) {
      targets.erase(targets.begin());  // gone (a corpse is no target)
      return;
    }
  }
  Weapon* gun = weapon.get();
  if (!gun || targets.empty()) return;
  const Body* body = targets.front()->body.get();
  const GameObject* chest = body->chest.get();
  const Vec2 aimAt =
      chest ? chest->transform().position().xy() : targets.front()->transform().position().xy();
  const Vec2 d = aimAt - gun->transform().position().xy();
  gun->transform().SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
}

void Drone::CheckFire() {
  if (!canAttack || isLeave || isLeaveFired || targets.empty()) return;
  if (Animator* a = animator.get()) a->SetTrigger("Fire");
  if (Weapon* gun = weapon.get()) gun->Fire();
}

void Drone::Leave() {
  isLeave = true;
  const PlayerLink* player = PlayerLink::Find();
  const float x = player ? player->transform().position().x : 0;
  // The trip grows with the player's x: at 30 with the default reloadTime it lasts 5 + 3 = 8
  // seconds. A negative x adds nothing.
  Invoke("Enter", reloadTime + std::max(0.0f, x / 10));
  if (AudioSource* source = engineAudioSource.get(); source && outAudio) source->PlayOneShot(outAudio);
}

void Drone::Enter() {
  if (Weapon* gun = weapon.get()) gun->ammo = gun->capacity;
  isLeave = false;
  isLeaveFired = false;
  if (AudioSource* source = engineAudioSource.get(); source && inAudio) source->PlayOneShot(inAudio);
}

void Drone::OnTriggerEnter(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return;
  Zombie* z = o->GetComponent<Zombie>();
  if (z && z->body) targets.emplace_back(z);
}

void Drone::OnTriggerExit(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return;
  const Zombie* z = o->GetComponent<Zombie>();
  auto it = std::find(targets.begin(), targets.end(), z);
  // Removes one entry per exit, matching the one entry added per enter, and keeps the others in
  // order.
  if (it != targets.end()) targets.erase(it);
}
