#pragma once
// The camera shakes of the game's own events, every value named; fields left
// out keep ShakePreset's defaults (CameraShaker.h gives their units). The
// presets the tools play by name ("Bump", "Explosion") are the camera shaker's
// built-ins.
#include "engine/render/CameraShaker.h"

struct Shakes {
  // One shot of a gun; its strength is the gun's shakePower.
  static constexpr engine::ShakePreset kGunshot{.magnitude = 0.06f, .roughness = 22, .fadeOut = 0.12f};
  // Every time the player is hurt.
  static constexpr engine::ShakePreset kPlayerHurt{
      .magnitude = 0.12f, .roughness = 18, .fadeOut = 0.25f, .rotation = 1.5f};
};
