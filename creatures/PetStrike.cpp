/*
 * Applies an animal's or the bus's strike to a zombie: one call records and announces the striker,
 * the other kills the ragdoll and throws it. Neither calls the other, so a caller that wants its
 * name on the kill reports first, while the body has yet to die.
 */
#include "creatures/PetStrike.h"

#include <algorithm>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "state/GameEvents.h"
#include "state/Item.h"

using namespace engine;

void PetStrike::Report(Zombie* zombie, const std::string& by) {
  if (!zombie) return;
  if (Body* body = zombie->body.get()) body->lastHitBy = by;
  GameEvents::Emit("petAttack", {{"pet", by}, {"kind", StripClone(zombie->gameObject()->name())}});
}

void PetStrike::KillAndFling(Body* body, Vec3 from, float force, bool upOnly, float minShare) {
  if (!body) return;
  body->Die();
  const Vec2 delta = body->transform().position().xy() - from.xy();
  const float length = delta.Length();
  // A body exactly at the striker's position gets a zero direction, which avoids a division by
  // zero and means no push.
  const Vec2 d = length > 0.00001f ? delta * (1 / length) : Vec2{};
  // With upOnly a downward part is dropped, not mirrored: force 100 along (0.6, -0.8) becomes (60,
  // 0).
  const Vec2 push{force * d.x, force * (upOnly ? std::max(d.y, 0.0f) : d.y)};
  Random& random = Random::Global();
  for (const Ref<BodyPart>& ref : body->bodyParts) {
    BodyPart* part = ref.get();
    if (!part) break;  // the walk stops at the first limb that is gone
    if (part->gameObject()->name() == "ChestRb")
      if (Rigidbody* rb = part->rb.get()) rb->AddForce(push);
    if (minShare > 0) part->damageShare = random.Range(minShare, 1.0f);
    part->Bleed(part->transform().position().xy());
  }
}
