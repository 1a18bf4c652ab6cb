/*
 * Finds the current world's game service, checking first that a world exists.
 */
#include "world/GameContext.h"

#include "engine/scene/World.h"

using namespace engine;

GameContext* GameContext::Find() {
  return World::HasCurrent() ? World::Current().FindService<GameContext>() : nullptr;
}
