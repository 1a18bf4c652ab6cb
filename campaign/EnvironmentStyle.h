#pragma once
// The look of the street over a campaign: the sky, the light, the fog and the
// street's shared material take their colours from gradients that run from day 1
// to `envStyleMaxDay`, so the nights grow redder as the campaign goes on. On the
// game object beside the controller, which applies it when a campaign day opens
// (never in the playground).
#include <memory>
#include <vector>

#include "engine/base/Gradient.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class EnvironmentStyle : public engine::ComponentT<EnvironmentStyle> {
 public:
  /// Colours of sky, light and fog over the campaign, from day 1 (0) to `envStyleMaxDay` (1).
  engine::Gradient envSkyColor, envLightColor, envFogColor;
  engine::Ref<engine::GameObject> envSky, envLight;  // each optional; the light: a Light2D or a sprite
  /// The material the street's buildings, lamps and road share; optional. It takes the
  /// light's gradient at 0.8 t, a step behind the light itself.
  std::shared_ptr<engine::Material> envMaterial;
  std::vector<engine::Ref<engine::GameObject>> envFogs;
  /// The day from which the colours stay at the gradients' end. Default 2.
  int envStyleMaxDay = 2;

  /// Colours the street for campaign day `day`: t = min(day / envStyleMaxDay, 1).
  void Apply(int day);
  void RemapRefs(const engine::CloneMap& map) override;
};
