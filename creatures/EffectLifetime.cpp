/*
 * Hands its object to the engine's delayed Destroy once it starts.
 */
#include "creatures/EffectLifetime.h"

#include "engine/scene/Templates.h"

void EffectLifetime::Start() {
  engine::Destroy(gameObject(), seconds);
}
