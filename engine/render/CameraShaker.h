#pragma once
// Shakes the camera it sits on (or the cameras below it): explosions, shots,
// bumps. A shake offsets where the camera renders from, never its
// transform, so follow logic and aiming code that reads the transform are
// unaffected. Shakes run on game time by default, so pausing the game
// (time scale 0) freezes them; useUnscaledTime makes them run on real time.
//
// Built-in presets (magnitude in world units, roughness in wobbles per second,
// times in seconds):
//   "Gunshot"    0.06, 22, in 0,    hold 0,    out 0.12   a single kick
//   "Bump"       0.15,  9, in 0,    hold 0,    out 0.30   a hit or a landing
//   "Hurt"       0.22, 16, in 0,    hold 0.05, out 0.35   the player is bitten
//   "Explosion"  0.55, 13, in 0.02, hold 0.10, out 0.80   grenades, mines
//   "Rumble"     0.07,  5, in 0.30, hold 1.00, out 0.60   the bus, an earthquake
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace engine {

/// One kind of shake. Envelope: rises over fadeIn, holds for `duration`,
/// falls over fadeOut; the whole shake lasts fadeIn + duration + fadeOut.
struct ShakePreset {
  float magnitude = 0.2f;  // largest offset at strength 1, world units
  float roughness = 10;    // wobbles per second: low rolls, high jitters
  float fadeIn = 0;        // seconds from nothing to full
  float duration = 0;      // seconds held at full
  float fadeOut = 0.3f;    // seconds from full to nothing
  float rotation = 0;      // largest roll at strength 1, degrees
  float strength = 1;      // multiplies magnitude and rotation (a gun's shakePower)
};

class CameraShaker : public ComponentT<CameraShaker> {
 public:
  CameraShaker();
  /// Copies settings only: the copy is not shaking.
  CameraShaker(const CameraShaker& other);
  ~CameraShaker() override;

  // ---- designer fields ----
  bool useUnscaledTime = false;  // true: shakes run on real time, through pauses
  float strengthMultiplier = 1;  // all shakes of this shaker (a "screen shake" setting); default 1

  /// Starts a shake; strength multiplies the preset's own strength. Strength 0 or less does nothing.
  void Shake(const ShakePreset& preset, float strength = 1);
  /// Starts a named preset; an unknown name is logged once and ignored (false).
  bool Shake(std::string_view presetName, float strength = 1);
  /// Every enabled shaker of the current engine plays the shake.
  static void ShakeAll(const ShakePreset& preset, float strength = 1);
  static bool ShakeAll(std::string_view presetName, float strength = 1);
  void StopAll() { shakes_.clear(); }

  /// The current offset in world units and roll in degrees (zero when still).
  Vec2 offset() const { return offset_; }
  float roll() const { return roll_; }
  int activeShakes() const { return int(shakes_.size()); }

  /// Registers or replaces a preset; the built-ins can be replaced too.
  static void RegisterPreset(std::string name, const ShakePreset& preset);
  static const ShakePreset* FindPreset(std::string_view name);
  /// Back to the built-in presets, with no unknown name reported yet, as a new
  /// process starts (tests, between games).
  static void ResetPresets();

  /// Advances every shake by the frame's game (or real) time.
  void LateUpdate() override;
  /// Advances by `dt` seconds and recomputes the offset (LateUpdate calls it).
  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;
  /// "Shake" with a preset name (animation events, scheduled calls).
  static const MessageTable<CameraShaker>& Messages();

 private:
  struct Active {
    ShakePreset preset;
    float strength;
    float age = 0;
    float seedX, seedY, seedR;  // noise lanes
  };
  static float Envelope(const ShakePreset& p, float age);
  static float Noise(float t);

  std::vector<Active> shakes_;
  Vec2 offset_;
  float roll_ = 0;
  Random random_;
  bool registered_ = false;
};

}  // namespace engine
