/*
 * Turns the day into one position t, samples the gradients there and writes the colours to
 * whichever targets are set.
 */
#include "campaign/EnvironmentStyle.h"

#include <algorithm>

#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"

using namespace engine;

namespace {
void Tint(GameObject* o, Color c) {
  if (!o) return;
  if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color = c;
  if (auto* light = o->GetComponent<Light2D>()) light->color = c;
}
}  // namespace

void EnvironmentStyle::Apply(int day) {
  // With envStyleMaxDay 2, day 1 gives 0.5 and day 2 or later gives 1. The inner max keeps the
  // divisor from being zero or negative.
  const float t = std::min(static_cast<float>(day) / static_cast<float>(std::max(1, envStyleMaxDay)), 1.0f);
  if (envMaterial) envMaterial->color = envLightColor.Evaluate(0.8f * t);
  Tint(envLight.get(), envLightColor.Evaluate(t));
  Tint(envSky.get(), envSkyColor.Evaluate(t));
  for (auto& fog : envFogs) Tint(fog.get(), envFogColor.Evaluate(t));
}

void EnvironmentStyle::RemapRefs(const CloneMap& map) {
  map.Remap(envSky);
  map.Remap(envLight);
  map.Remap(envFogs);
}
