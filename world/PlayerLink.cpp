/*
 * Finds the player through the current world and counts kick contacts.
 */
#include "world/PlayerLink.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "world/SuitRig.h"

using namespace engine;

PlayerLink* PlayerLink::Find() {
  return World::HasCurrent() ? World::Current().FindService<PlayerLink>() : nullptr;
}

GameObject* PlayerLink::BodyObject() const {
  if (SuitRig* suit = Suit()) return suit->gameObject();
  return gameObject();
}

bool PlayerLink::CountKickContact() {
  // Counting goes on past the limit: with kickTotal 1, the second contact already gets false.
  ++kickCount;
  return kickCount <= kickTotal;
}
