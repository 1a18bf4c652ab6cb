/*
 * Holds the state shared by a ragdoll's limbs and carries it from a living, talking creature to
 * scenery. Weapon hits arrive from the limbs, pass through the brain, then lower both the limb's
 * tally and the common health. Nothing here watches health: the code that lowers it to zero or
 * below has to call Die. From then on isDead blocks speech, lane changes and a second death.
 */
#include "bodies/Body.h"

#include "bodies/BodyPart.h"
#include "bodies/DamageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"
#include "world/Ground.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {
constexpr int kVomitExtraLayer = 11;  // vomit also splashes on this layer

// A living body's feet (the calves) trample and shove corpses; its other limbs pass
// through them (see ProjectLayers).
bool ShovesCorpses(const GameObject& limb) {
  return limb.name() == "CalfRb";
}

void SetCollisionClass(BodyPart& part, int collisionClass) {
  for (Collider* c : part.gameObject()->GetComponents<Collider>()) c->SetCollisionClass(collisionClass);
}
}  // namespace

void Body::RemapRefs(const CloneMap& map) {
  map.Remap(zombie);
  map.Remap(audioSource);
  map.Remap(destroyWhenDead);
  map.Remap(vomitPs);
  map.Remap(bitEffect);
  map.Remap(mouth);
  map.Remap(chest);
  map.Remap(bodyExplosionPs);
  map.Remap(bodyParts);
}

void Body::Awake() {
  // Emptied first, so that references already in the list, such as those RemapRefs carries into a
  // clone, are not listed twice.
  bodyParts.clear();
  for (BodyPart* part : gameObject()->GetComponentsInChildren<BodyPart>(true)) {
    part->body = Ref<Body>(this);
    bodyParts.emplace_back(part);
    if (!isDead) SetCollisionClass(*part, ShovesCorpses(*part->gameObject()) ? 0 : ProjectLayers::kPosedLimb);
  }
  zombie = Ref<BodyBrain>(gameObject()->GetComponentInParent<BodyBrain>());
  if (!voiceAudios.empty()) voiceAudio = Random::Global().Pick(voiceAudios);
}

void Body::Start() {
  Invoke("Voice", Random::Global().Range(0.0f, 2.0f));
}

const MessageTable<Body>& Body::Messages() {
  static const MessageTable<Body> table{
      {"Voice", &Body::Voice},
      {"Die", &Body::Die},
  };
  return table;
}

void Body::Voice() {
  if (isDead || !voiceAudio) return;
  Speak(voiceAudio);
  // Each run books the next one, after the clip's length plus up to 3 s of silence. The early
  // return above books nothing, so the loop ends at death.
  Invoke("Voice", voiceAudio->length() + Random::Global().Range(0.0f, 3.0f));
}

void Body::Speak(const ClipPtr& clip) {
  if (isDead) return;
  AudioSource* source = audioSource.get();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

void Body::OnTriggerEnter(Collider* other) {
  if (!other || !Ground::IsLaneStrip(*other->gameObject())) return;
  if (gameObject()->CompareTag("Body")) return;
  SetColliderLayer(other->gameObject()->layer());
}

void Body::SetColliderLayer(int groundLayer) {
  if (isDead) return;
  // BodyPart::SetLaneMask subtracts the same offset to get back to the ground layer, so the two
  // must change together.
  const int bodyLayer = groundLayer + Ground::groundTotal;
  if (bodyLayer < 0 || bodyLayer >= 32) {
    Log::Info("Body " + gameObject()->name() + ": no body layer for ground layer " +
              std::to_string(groundLayer));
    return;
  }
  for (auto& ref : bodyParts)
    if (BodyPart* part = ref.get()) part->gameObject()->SetLayer(bodyLayer);
  if (ParticleEmitter* vomit = vomitPs.get()) {
    // The mask is built afresh, so the previous lane drops out: ground layer 9 gives bits 11 and
    // 9, 2048 + 512 = 2560.
    uint32_t mask = 1u << kVomitExtraLayer;
    if (groundLayer >= 0 && groundLayer < 32) mask |= 1u << groundLayer;
    vomit->collision.collidesWith = mask;
  }
}

void Body::Struck(BodyPart* bodyPart, const DamageProfile& weapon, Vec3 direction, Vec2 contactPoint) {
  // Told first, so the brain still sees the health from before this hit.
  if (BodyBrain* z = zombie.get()) z->Struck(bodyPart, weapon, direction, contactPoint);
  // The profile's own label wins over its object's name; with neither, the earlier value stays.
  if (!weapon.hitBy.empty())
    lastHitBy = weapon.hitBy;
  else if (const engine::GameObject* source = weapon.gameObject())
    lastHitBy = StripClone(source->name());
  // Damage 20 on a limb with ratio 1.5 takes 30 from the shared health and adds 30 to the limb.
  const float d = weapon.damage * bodyPart->damageRatio;
  bodyPart->damageCount += d;
  health -= d;
}

void Body::DaymicBody() {
  for (auto& ref : bodyParts)
    if (BodyPart* part = ref.get())
      if (Rigidbody* rb = part->rb.get()) rb->SetBodyType(BodyType::Dynamic);
}

void Body::KinematicBody() {
  for (auto& ref : bodyParts)
    if (BodyPart* part = ref.get())
      if (Rigidbody* rb = part->rb.get()) rb->SetBodyType(BodyType::Kinematic);
}

void Body::Staticlize() {
  for (auto& ref : bodyParts)
    if (BodyPart* part = ref.get()) part->Staticlize();
  GameObject* root = gameObject();
  if (Rigidbody* rb = root->GetComponent<Rigidbody>()) Destroy(rb);
  if (Collider* col = root->GetComponent<Collider>()) Destroy(col);
  if (Animator* animator = root->GetComponent<Animator>()) Destroy(animator);
  Destroy(this);
}

void Body::Die() {
  if (isDead) return;
  health = 0;
  // Set before anything is torn down, so a call back into Die from the brain or onDie returns at
  // once.
  isDead = true;
  for (auto& ref : destroyWhenDead)
    if (GameObject* o = ref.get()) Destroy(o);
  // Must be dynamic to fall: Staticlize below leaves the limbs their physics for only 5 s more.
  DaymicBody();
  for (auto& ref : bodyParts)
    if (BodyPart* part = ref.get()) SetCollisionClass(*part, ProjectLayers::kLimpLimb);
  if (AudioSource* source = audioSource.get()) Destroy(source, 0.5f);
  // Books the removal of this component too, yet the lines below still read its fields, so they
  // rely on that removal being deferred.
  Staticlize();
  if (BodyBrain* z = zombie.get()) z->Die();
  if (ParticleEmitter* vomit = vomitPs.get()) {
    vomit->Stop();
    Destroy(vomit, 3.0f);
  }
  onDie.Invoke();
}
