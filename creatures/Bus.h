#pragma once
// A bus driving down the street: it kills every ragdoll it runs into and
// flings the corpse ahead, its wheels turning with its speed. It is scenery:
// nothing hurts it. Start it with Drive (a speed along x, negative drives
// left) and stop it with Stop; Drive(speed, seconds) stops by itself.
//
// Lifecycle: FixedUpdate keeps the body at the driving speed and turns the
// wheels; OnTriggerEnter runs limbs ("Body"-tagged colliders) over.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class Bus : public engine::ComponentT<Bus> {
 public:
  /// The push on a run-over body's chest.
  static constexpr float kCrashForce = 500;

  engine::Ref<engine::Rigidbody> rb;  // its body, moved at the driving speed
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipPtr crashAudioClip;                       // played once per body run over
  std::vector<engine::Ref<engine::GameObject>> wheels;  // turned by the speed
  /// The driving speed along x, world units per second (0: standing). Run time.
  float driveSpeed = 0;

  /// Starts driving at `speed` along x; with `seconds` > 0 it stops by itself after that long.
  void Drive(float speed, float seconds = 0);
  /// Brakes to a stand.
  void Stop();

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<Bus>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
};
