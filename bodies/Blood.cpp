/*
 * Turns each reported drop collision into a pooled stain 0.3 to 0.5 units below the contact point;
 * with no GameContext the frame-rate check is skipped and stains still appear.
 */
#include "bodies/Blood.h"

#include "engine/base/Random.h"
#include "engine/scene/Templates.h"
#include "world/GameContext.h"
#include "world/SwapPool.h"

using namespace engine;

void Blood::OnParticleCollision(const ParticleCollisionEvent& event) {
  const GameContext* game = GameContext::Find();
  if (game && game->framerate < 30) return;  // the game is struggling: no new stains
  const GameObject* stain = Templates::Get(randomBlood);
  if (!stain) return;
  float drop = Random::Global().Range(-0.5f, -0.3f);
  SwapPool::Add(stain, Vec3{event.intersection.x, event.intersection.y + drop, 0});
}
