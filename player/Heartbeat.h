#pragma once
// Drives the on-screen heart from the campaign record's player health: it beats
// at its normal pace down to 50 health, then faster, up to twice as fast at 0,
// and its object hides once the health is gone.
//
// Lifecycle: Update hides the indicator at 0 health; FixedUpdate sets the
// animation's "speed" and "health". "PlayAudio" is the beat's animation event.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

class Heartbeat : public engine::ComponentT<Heartbeat> {
 public:
  engine::Ref<engine::Animator> animator;  // float parameters "speed" and "health"
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipPtr heartbeatAudio;        // one beat
  engine::Ref<engine::Text> healthText;  // optional: the health as a whole number

  /// Beat pace for `health`: 1 down to 50 health, rising to 2 at 0.
  static float BeatSpeed(float health);
  /// Plays one beat.
  void PlayAudio();

  void Update() override;
  void FixedUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<Heartbeat>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
};
