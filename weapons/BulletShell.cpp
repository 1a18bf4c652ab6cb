#include "weapons/BulletShell.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {
constexpr float kMinKick = 0.8f, kMaxKick = 1.2f;          // scale of outForce per case
constexpr float kMinSpin = -0.0003f, kMaxSpin = -0.0001f;  // torque impulse, a slow backward turn
constexpr float kAudioLinger = 2;                          // seconds the landing sound may ring
constexpr int kLandedSortingOrder = -20;                   // behind the limbs once on the road
}  // namespace

void BulletShell::RemapRefs(const CloneMap& map) {
  map.Remap(rb);
  map.Remap(sr);
  map.Remap(bc);
  map.Remap(audioSource);
}

const MessageTable<BulletShell>& BulletShell::Messages() {
  static const MessageTable<BulletShell> table{
      {"Sleep", &BulletShell::Sleep},
  };
  return table;
}

void BulletShell::Awake() {
  Destroy(gameObject(), kLifeTime);
}

void BulletShell::Start() {
  Random& random = Random::Global();
  // The whole number is drawn between 0 and -20, the upper end excluded: -19..0.
  transform().SetRotation(float(-random.Range(0, 20)));
  if (Rigidbody* body = rb.get()) {
    // Relative to the turn just given (the body itself takes the new turn only at the next step).
    body->AddForce(transform().TransformDirection(outForce * random.Range(kMinKick, kMaxKick)),
                   ForceMode::Impulse);
    body->AddTorque(random.Range(kMinSpin, kMaxSpin), ForceMode::Impulse);
  }
}

void BulletShell::OnCollisionEnter(const Collision&) {
  if (onGround) return;
  onGround = true;
  if (AudioSource* source = audioSource.get(); source && !audioClips.empty())
    source->PlayOneShot(Random::Global().Pick(audioClips));
  if (SpriteRenderer* r = sr.get()) r->sortingOrder = kLandedSortingOrder;
  Invoke("Sleep", kSleepDelay);
}

void BulletShell::Sleep() {
  if (Rigidbody* body = rb.get()) Destroy(body);
  if (BoxCollider* box = bc.get()) Destroy(box);
  if (AudioSource* source = audioSource.get()) Destroy(source, kAudioLinger);
  Destroy(this);
}
