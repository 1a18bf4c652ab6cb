#pragma once
// The toy grenade: a rubber duck that bounces with a squeak and goes off only
// when it comes to rest; one that never rests never goes off. It sits on a child
// of the thrown object.
//
// Lifecycle: Start (first active) takes the parent's layer, plays the throw
// sound, turns the duck at random and lifts it by `thrownHeight` against its
// parent; FixedUpdate checks for rest; OnCollisionEnter plays bounce sounds.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class DuckGrenade : public engine::ComponentT<DuckGrenade> {
 public:
  /// The rigid body whose rest sets the grenade off.
  engine::Ref<engine::Rigidbody> rigidBody;
  /// Template of the blast (an Explosion) spawned at rest.
  engine::Ref<engine::GameObject> explosion;
  engine::Ref<engine::AudioSource> audioSource;
  /// Played once when thrown.
  std::vector<engine::ClipPtr> startAudioClips;
  /// Bounces that moved more than 0.5 units since the last sound pick one of these...
  std::vector<engine::ClipPtr> bounceHardAudioClips;
  /// ...shorter ones one of these.
  std::vector<engine::ClipPtr> bounceSoftAudioClips;
  /// How far the thrown object is lowered under the duck when thrown, world units. Default 0.
  float thrownHeight = 0;
  /// Game time of the last bounce sound. Starts at 0.
  float lastBounceSoundTime = 0;
  /// Where the last bounce sound played. Starts at (0, 0).
  engine::Vec2 lastBounceSoundPos{0, 0};

  /// No bounce sound closer than this to the last one (world units) or sooner (seconds).
  static constexpr float kMinSoundDistance = 0.05f, kMinSoundInterval = 0.2f;
  /// Bounces farther than this from the last sound are hard.
  static constexpr float kHardBounceDistance = 0.5f;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// The bounce sound rule at the duck's current position; returns the clip played (or none).
  engine::ClipPtr PlayBounceSound();

 private:
  void Explode();
  bool exploded_ = false;
};
