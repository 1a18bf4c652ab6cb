/*
 * Gives zombies and limbs a narrow way to read and affect the player without including the
 * player's own headers. Each call checks for a missing player first: queries then answer false, 0
 * or null, and actions do nothing.
 */
#include "creatures/PlayerLink.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "player/PlayerBody.h"

using namespace engine;

bool PlayerLink::IsDead(const Player* p) {
  return p && p->isDead;
}

void PlayerLink::Hurt(Player* p, float damage) {
  if (p) p->Hurt(damage);
}

void PlayerLink::AddZombieContact(Player* p, int delta) {
  if (p) p->zombieContactCount += delta;
}

float PlayerLink::Armor(const Player* p) {
  return p ? p->Armor() : 0;
}

float PlayerLink::VomitResistance(const Player* p) {
  return p ? p->VomitResistance() : 0;
}

float PlayerLink::BacklashChance(const Player* p) {
  return p ? p->BacklashChance() : 0;
}

float PlayerLink::BacklashDamage(const Player* p) {
  return p ? p->BacklashDamage() : 0;
}

GameObject* PlayerLink::BodyObject(Player* p) {
  // The fallback goes from the ragdoll's object to the player's own, so null comes back only when
  // there is no player.
  if (!p) return nullptr;
  if (PlayerBody* body = p->body.get()) return body->gameObject();
  return p->gameObject();
}

Collider* PlayerLink::ChestCollider(Player* p) {
  PlayerBody* body = p ? p->body.get() : nullptr;
  if (!body) return nullptr;
  for (const Ref<Collider>& ref : body->colliders)
    if (Collider* c = ref.get(); c && c->gameObject()->name() == "ChestRb") return c;
  return nullptr;
}

float PlayerLink::Strength(const Player* p) {
  return p ? p->strength : 0;
}

bool PlayerLink::CountKickContact(Player* p) {
  if (!p) return false;
  // Counts before comparing: with kickTotal 2, contacts one and two return true and the third
  // false. The counter keeps rising after that, so it must be reset for each kick.
  ++p->kickCount;
  return p->kickCount <= p->kickTotal;
}

void PlayerLink::PlayPunch(Player* p) {
  if (p) p->PuchAudio();
}
