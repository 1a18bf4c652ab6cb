/*
 * Moves a rigid body along x and kills the ragdolls whose limbs enter its trigger. Drive and Stop
 * set driveSpeed, the state the other methods share: FixedUpdate writes it back to the body at
 * every physics step, and OnTriggerEnter reads it before a kill. The wheels follow the body's
 * actual velocity instead.
 */
#include "creatures/Bus.h"

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/PetStrike.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
// Wheel turn per unit of speed: −10 ÷ 60 × 360 degrees per second (−60 × vx).
constexpr float kWheelDegreesPerSpeed = -10.0f / 60.0f * 360.0f;
}  // namespace

void Bus::RemapRefs(const CloneMap& map) {
  map.Remap(rb);
  map.Remap(audioSource);
  map.Remap(wheels);
}

const MessageTable<Bus>& Bus::Messages() {
  static const MessageTable<Bus> table{
      {"Stop", &Bus::Stop},
  };
  return table;
}

void Bus::Drive(float speed, float seconds) {
  driveSpeed = speed;
  // A Stop still pending from an earlier timed drive would otherwise cut this new one short.
  CancelInvoke("Stop");
  if (seconds > 0) Invoke("Stop", seconds);
  if (Rigidbody* body = rb.get()) body->SetVelocity({speed, 0});
}

void Bus::Stop() {
  driveSpeed = 0;
  if (Rigidbody* body = rb.get()) body->SetVelocity({0, 0});
}

void Bus::FixedUpdate() {
  Rigidbody* body = rb.get();
  if (!body) return;
  body->SetVelocity({driveSpeed, 0});
  const float vx = body->velocity().x;
  if (vx == 0) return;
  // At a speed of 10 and a step of 0.02 s the wheels turn by 0.02 × 10 × −60 = −12 degrees.
  const float turn = Time::deltaTime() * vx * kWheelDegreesPerSpeed;
  for (const Ref<GameObject>& ref : wheels)
    if (GameObject* wheel = ref.get())
      wheel->transform().SetLocalRotation(wheel->transform().localRotation() + turn);
}

void Bus::OnTriggerEnter(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Body") || driveSpeed == 0) return;  // a standing bus runs nobody over
  BodyPart* part = o->GetComponent<BodyPart>();
  Body* body = part ? part->body.get() : nullptr;
  // Several limbs of one body can enter; once it is dead the others cause no second fling or crash
  // sound.
  if (!body || body->isDead) return;
  body->lastHitBy = "Bus";
  PetStrike::KillAndFling(body, transform().position(), kCrashForce, false, 0);
  if (AudioSource* src = audioSource.get(); src && crashAudioClip) src->PlayOneShot(crashAudioClip);
}
