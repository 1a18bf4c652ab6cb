#pragma once
// A gun's magazine, and the copy that drops out during a reload. The copy falls
// once MagazineReleased makes it dynamic; when it lands it leaves the gun, plays
// its drop sound and sheds its physics bit by bit.
//
// Lifecycle: the first OnCollisionEnter while its body is dynamic (falling) is
// the landing; contacts of the seated magazine (kinematic) are ignored.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

class Magazine : public engine::ComponentT<Magazine> {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::AudioSource> audioSource;  // drop sound
  bool onGround = false;                         // has landed (run time)

  void OnCollisionEnter(const engine::Collision& collision) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// The landing: detached from the gun, sorting order 0, drop sound, physics removed after
  /// 0.5 s, the audio source after 1 s, this component after 1.1 s.
  void Land();
};
