#include "bodies/Blood.h"

#include "campaign/CampaignGame.h"
#include "engine/base/Random.h"
#include "engine/scene/Templates.h"
#include "screens/SwapPool.h"

using namespace engine;

void Blood::OnParticleCollision(const ParticleCollisionEvent& event) {
  if (CampaignGame::framerate < 30) return;  // the game is struggling: no new stains
  const GameObject* stain = Templates::Get(randomBlood);
  if (!stain) return;
  float drop = Random::Global().Range(-0.5f, -0.3f);
  SwapPool::Add(stain, Vec3{event.intersection.x, event.intersection.y + drop, 0});
}
