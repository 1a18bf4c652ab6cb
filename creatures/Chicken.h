#pragma once
// A chicken: a one-limb ragdoll bird (its limb "ChickenBody" carries the
// Body) that strolls after the player and lays golden eggs, droppings once
// its eggs are laid. A pet chicken runs about from the start of the day; a
// wild one waits hidden and may turn up 20 units ahead of the player at a
// wave start. Bullets, kicks and blasts kill it.
//
// Lifecycle: Start (first active) hides a wild chicken (her template keeps
// her body's voice and her stroller off until she turns up) and listens to
// the game's wave starts; it sets the stroller on the player and
// schedules a pet's first laying ("DropEggStart"; a wild hen's comes when she
// turns up). FixedUpdate faces the motion and keeps the limb on its lane; the
// laying clip calls DropEggEnd. OnDestroy stops listening. A dead hen lies
// 15 s, then goes.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/base/Action.h"
#include "engine/base/Curve.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Body;
class StrollController;
namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace engine

class Chicken : public engine::ComponentT<Chicken> {
 public:
  /// Units ahead of the player where a wild chicken turns up.
  static constexpr float kArrivalAhead = 20;

  engine::Ref<engine::Rigidbody> rb;  // its velocity sets facing and the walk
  /// A pet runs about from the start; a wild chicken waits hidden for a wave start. Default true.
  bool isPet = true;
  engine::Ref<engine::Animator> animator;  // float "speed", trigger "dropEgg"
  engine::Ref<StrollController> sc;        // the wandering; its followTarget and pause are set here
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipPtr layEggAudio, layShitAudio;
  engine::Ref<Body> body;  // its ragdoll: health and onDie
  /// Chance, by campaign day, that a wild chicken turns up during that day (spread over its waves).
  engine::Curve deployChance;
  /// Range of the pause between two layings, seconds.
  float minLayEggInterval = 15, maxLayEggInterval = 30;
  /// Golden eggs laid at most; later layings are droppings. Default 3.
  int maxLayEgg = 3;
  int layEggCount = 0;
  engine::Ref<engine::GameObject> egg;    // the golden egg template
  engine::Ref<engine::GameObject> shit;   // the dropping template
  engine::Ref<engine::GameObject> diePs;  // feathers burst at death (template)
  engine::Vec2 defaultScale{1, 1};
  bool isDropEgg = false;  // laying is under way

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  /// The operations it answers by name.
  static const engine::MessageTable<Chicken>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// At a wave start: a hidden wild chicken turns up with the day's chance ÷ the day's waves.
  void CheckAndDeploy();
  /// The body died: feathers, and a wild chicken stops waiting for waves.
  void Die();
  /// Starts laying (put off while the current wave is cleared).
  void DropEggStart();
  /// End of the laying clip: an egg while eggs are left, else a dropping; the next laying is scheduled.
  void DropEggEnd();

 private:
  void ScheduleLaying();
  void StopListening();
  engine::Action<>::Handle waveListener_ = 0;
  engine::Action<>::Handle dieListener_ = 0;
  bool dead_ = false;
};
