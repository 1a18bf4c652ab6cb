#pragma once
// The thrown cellphone: the crash of its landing knocks every zombie on the
// street down, and the player picks it up again by walking over it. One
// phone is in the world at a time: a new one replaces the old.
//
// Lifecycle: Awake replaces an earlier phone and offers this one to the world
// (Instance() finds it); OnCollisionEnter runs the knock-down, at most once per
// `kQuietTime` seconds; FixedUpdate watches for the player's pick-up.
#include "engine/audio/AudioClip.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Rigidbody;
}

class CellPhone : public engine::ComponentT<CellPhone> {
 public:
  /// Seconds after a handled landing during which further bounces do nothing.
  static constexpr float kQuietTime = 5;
  /// The player picks the phone up within this distance, world units.
  static constexpr float kPickupDistance = 0.5f;

  /// The phone in the current world, or null.
  static CellPhone* Instance();

  engine::ShakePreset shake{0.25f, 14, 0, 0.1f, 0.5f, 2, 1};  // the crash's camera shake
  engine::Ref<engine::GameObject> crack;                      // effect template made where it lands; optional
  engine::Ref<engine::Rigidbody> rb;                          // found at Awake when not set
  engine::ClipPtr groundAudio, pickupAudio;                   // played on the player's source
  float lastHit = 0;  // game time of the last handled landing; 0: none

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void FixedUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// The crash: shake, crack, silence the phone, knock every live zombie down.
  void Crash();

 private:
  bool pickedUp_ = false;
};
