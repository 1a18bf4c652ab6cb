#pragma once
// An ejected case (or clip): it leaves the gun with a small kick, lands with a
// clink, loses its physics and stays as a sprite until its 10 s are up.
//
// Lifecycle: Awake schedules the removal after 10 s; Start (first active) gives the
// kick and spin; the first OnCollisionEnter plays a landing sound and schedules
// "Sleep" after 0.2 s.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

class BulletShell : public engine::ComponentT<BulletShell> {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::BoxCollider> bc;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::ClipPtr> audioClips;  // landing sounds, one picked
  /// Kick given when ejected, relative to the case's facing (scaled by 0.8..1.2). Default (-0.005, 0.002).
  engine::Vec2 outForce{-0.005f, 0.002f};
  /// Lane offset of the case's layer (the player and turrets set the layer per lane). Default 2.
  int colliderLayer = 2;
  bool onGround = false;  // has landed (run time)

  /// Seconds a case lives; seconds from landing to losing its physics.
  static constexpr float kLifeTime = 10, kSleepDelay = 0.2f;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The operations it answers by name.
  static const engine::MessageTable<BulletShell>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Rigid body and collider go now, the audio source after 2 s, this component now.
  void Sleep();
};
