/*
 * Turns a falling magazine into a plain drawing on the ground. OnCollisionEnter picks out the
 * landing and Land, guarded by `onGround`, detaches the object and schedules the removal of its
 * components. The object itself is not destroyed here; Weapon::MagazineReleased limits its life.
 */
#include "weapons/Magazine.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {
constexpr float kPhysicsLinger = 0.5f;  // seconds a landed magazine keeps bouncing
constexpr float kAudioLinger = 1;
constexpr float kComponentLinger = 1.1f;
}  // namespace

void Magazine::RemapRefs(const CloneMap& map) {
  map.Remap(rb);
  map.Remap(col);
  map.Remap(sr);
  map.Remap(audioSource);
}

void Magazine::OnCollisionEnter(const Collision&) {
  // Only a falling magazine lands: the one seated in the gun (kinematic) is merely brushed.
  const Rigidbody* body = rb.get();
  if (!onGround && body && body->bodyType() == BodyType::Dynamic) Land();
}

void Magazine::Land() {
  onGround = true;
  // Detached first, so the gun's movements no longer carry it along.
  gameObject()->SetParent(nullptr);
  if (SpriteRenderer* r = sr.get()) r->sortingOrder = 0;
  if (AudioSource* source = audioSource.get()) source->Play();
  // The delays are staggered so that the bounce and the sound can play out before their components
  // go.
  if (Rigidbody* body = rb.get()) Destroy(body, kPhysicsLinger);
  if (Collider* c = col.get()) Destroy(c, kPhysicsLinger);
  if (AudioSource* source = audioSource.get()) Destroy(source, kAudioLinger);
  Destroy(this, kComponentLinger);
}
