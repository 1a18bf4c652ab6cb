#pragma once
// A creature's ragdoll root: the shared health, walking speed and voice of the
// limbs below it, and the death sequence that turns them into scenery.
//
// Lifecycle: Awake collects the limbs and picks the voice; Start begins the
// voice loop; OnTriggerEnter moves the body onto the lane of the ground it touches.
#include <string>
#include <string_view>
#include <vector>

#include "bodies/BodyBrain.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vec3.h"

class BodyBrain;
class BodyPart;
class DamageProfile;
namespace engine {
class AudioSource;
class ParticleEmitter;
}  // namespace engine

class Body : public engine::ComponentT<Body> {
 public:
  engine::Ref<BodyBrain> zombie;  // the brain above this body, found at Awake; none for a chicken
  float health = 100;             // live health; the brain copies its base health in at start
  float speed = 1;                // live walking speed, world units per second; default 1
  engine::Ref<engine::AudioSource> audioSource;                  // voice and hurt sounds; designer-set
  std::vector<engine::Ref<engine::GameObject>> destroyWhenDead;  // props, eyes, lights removed at death
  engine::Ref<engine::ParticleEmitter> vomitPs;                  // optional vomit stream, stopped at death
  std::vector<engine::ClipPtr> voiceAudios;                      // idle voices; one is picked at Awake
  std::vector<engine::ClipPtr> bitAudios;                        // bite sounds
  std::vector<engine::ClipPtr> hurtAudios;                       // hurt sounds
  engine::Ref<engine::GameObject> bitEffect;                     // bite splash template, spawned at `mouth`
  engine::Ref<engine::GameObject> mouth;                         // mouth marker
  engine::Ref<engine::GameObject> chest;            // chest limb; a lethal kick pushes its rigid body
  engine::Ref<engine::GameObject> bodyExplosionPs;  // gore burst template used when a limb bursts
  engine::ClipPtr voiceAudio;                       // the voice this individual repeats, picked at Awake
  engine::Action<> onDie;                           // designer-wired; invoked as the last step of Die
  bool isDead = false;                              // set once by Die, never cleared
  /// What dealt the latest hit, for the kill's report: a weapon hit sets its object's name; tools,
  /// pets and other sources of raw damage set their own name before they strike. Empty: unknown.
  std::string lastHitBy;
  std::vector<engine::Ref<BodyPart>> bodyParts;  // every limb below this object, hierarchy order

  void Awake() override;
  void Start() override;
  /// Ground contact: a "Ground" collider moves the body onto its lane.
  void OnTriggerEnter(engine::Collider* other) override;

  /// Puts every limb on the body layer of the lane whose ground layer is `groundLayer`
  /// (ground layer + Ground::groundTotal), while alive.
  void SetColliderLayer(int groundLayer);
  /// Ends the body once: limbs go limp, then freeze into scenery; the brain is told.
  void Die();
  /// Plays `clip` on the voice source, cutting off what was playing; silent when dead.
  void Speak(const engine::ClipPtr& clip);
  /// Books a weapon hit on `bodyPart`; only BodyPart::Struck calls it.
  void Struck(BodyPart* bodyPart, const DamageProfile& weapon, engine::Vec3 direction,
              engine::Vec2 contactPoint);
  /// Every limb with a rigid body becomes dynamic.
  void DaymicBody();
  /// Every limb's rigid body becomes kinematic (for animation events).
  void KinematicBody();
  void AnimatonBody() { KinematicBody(); }
  /// Every limb becomes scenery; this component and the root's physics and animator go.
  void Staticlize();

  /// The operations it answers by name.
  static const engine::MessageTable<Body>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// The brain as its own class (a Zombie), or null when it is another kind or missing.
  template <class T>
  T* BrainAs() const {
    return dynamic_cast<T*>(zombie.get());
  }

 private:
  void Voice();
};
