#pragma once
// A pistol add-on: each time the pistol's magazine runs dry it may set off a
// device at the player's feet, surely when the player is badly hurt (at 50
// health or less), half the time at full health.
//
// Lifecycle: Update watches the pistol's ammunition; "Explosion" is its
// scheduled call.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Weapon;
namespace engine {
class AudioSource;
}

class M1911CM : public engine::ComponentT<M1911CM> {
 public:
  engine::Ref<Weapon> weapon;  // the pistol
  engine::Ref<engine::AudioSource> audiosource;
  engine::ClipPtr startAudio;                    // played when the device is set off
  engine::Ref<engine::GameObject> deployObject;  // template of what is set off
  bool triggered = false;                        // this empty magazine has been judged (run time)

  /// Seconds from the last round to the device going off.
  static constexpr float kDelay = 0.2f;

  void Update() override;
  /// The operations it answers by name.
  static const engine::MessageTable<M1911CM>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Sets the device off at the player's position and plays `startAudio`.
  void Explosion();
  /// Chance that an empty magazine sets the device off at the campaign's player health.
  static float TriggerChance(float playerHealth);
};
