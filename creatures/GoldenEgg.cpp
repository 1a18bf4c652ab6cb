#include "creatures/GoldenEgg.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "world/PlayerLink.h"

using namespace engine;

void GoldenEgg::Update() {
  PlayerLink* player = PlayerLink::Find();
  if (taken_ || !player) return;  // without a player the egg stays
  const Vec3 at = transform().position(), p = player->transform().position();
  if (std::abs(p.x - at.x) > kPickupReach || std::abs(p.y - at.y) > kPickupReach) return;
  taken_ = true;
  if (AudioSource* src = player->gameObject()->GetComponentInChildren<AudioSource>(); src && pickupAudio)
    src->PlayOneShot(pickupAudio);
  DO::Player().gold += gold;
  DO::SavePlayer();  // gold is kept at once: an egg picked as the day ends must survive quitting on the
                     // results
  GameEvents::Emit("eggPicked", {{"gold", gold}, {"playerGold", DO::Player().gold}});
  Destroy(gameObject());
}
