#pragma once
// On a blood spray: every drop that lands on the ground leaves a stain, taken
// from the swap pool so the street holds at most 400 stains per template.
// No stains while the game runs below 30 frames per second.
#include <string>

#include "engine/fx/ParticleCollisionListener.h"
#include "engine/scene/Component.h"

class Blood : public engine::ComponentT<Blood>, public engine::ParticleCollisionListener {
 public:
  std::string randomBlood = "Effects/BloodStain";  // stain template path (carries RandomBlood)

  void OnParticleCollision(const engine::ParticleCollisionEvent& event) override;
};
