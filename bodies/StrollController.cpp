/*
 * A self-renewing timer writes destination, and the physics step steers towards whatever it holds.
 * A new pick therefore turns the creature at the next step, arrived or not. Enabling starts the
 * timer chain and disabling ends it.
 */
#include "bodies/StrollController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

using namespace engine;

void StrollController::OnEnable() {
  SetDestination();
}

void StrollController::OnDisable() {
  CancelInvoke("SetDestination");
}

void StrollController::SetDestination() {
  Random& rng = Random::Global();
  // Rescheduled before the early return, so picking goes on by itself once followTarget is set
  // again.
  Invoke("SetDestination", rng.Range(minInterval, maxInterval));
  GameObject* follow = followTarget.get();
  if (!follow) return;
  Vec2 p = follow->transform().position().xy();
  destination = p + Vec2{rng.Range(-radius.x, radius.x), rng.Range(-radius.y, radius.y)} + offset;
  // The inner max keeps std::clamp's bounds in order: minBorder.x 5 with maxBorder.x 0 pins x to
  // 5.
  if (minBorder.x != 0)
    destination.x = std::clamp(destination.x, minBorder.x, std::max(minBorder.x, maxBorder.x));
  if (minBorder.y != 0)
    destination.y = std::clamp(destination.y, minBorder.y, std::max(minBorder.y, maxBorder.y));
}

void StrollController::FixedUpdate() {
  velocity = {};
  Vec2 here = rb ? rb->position() : transform().position().xy();
  Vec2 to = destination - here;
  if (!pause && to.Length() > 0.1f) {
    Vec2 d = to.Normalized();
    // At a step of 0.02 s the factor 50 cancels out, so speed 1 walks 1 unit per second across.
    float step = speed * 50 * Time::fixedDeltaTime();
    velocity = {d.x * step, d.y * step * 0.7f};
  }
  if (Rigidbody* body = rb.get()) body->SetVelocity(velocity);
}

const MessageTable<StrollController>& StrollController::Messages() {
  static const MessageTable<StrollController> table{
      {"SetDestination", &StrollController::SetDestination},
  };
  return table;
}

void StrollController::RemapRefs(const CloneMap& map) {
  map.Remap(rb);
  map.Remap(followTarget);
}
