#include "bodies/BodyPart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bodies/Body.h"
#include "bodies/BodyBrain.h"
#include "bodies/DamageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {
constexpr float kPhysicsLinger = 5;         // seconds a frozen limb keeps its physics
constexpr float kFlungLife = 5;             // seconds a torn-off limb flies before it goes
constexpr float kFlungTorque = 10;          // spin given to a torn-off limb
constexpr float kDieForceScale = 3;         // killing hit: impulse = direction x stopping power x this
constexpr float kBreakForceScale = 2;       // torn-off limb: impulse = direction x stopping power x this
constexpr float kBurstStoppingPower = 50;   // killing headshots above this may burst the head
constexpr float kPreBloodiedChance = 0.7f;  // a draw above this pre-bloodies the limb
constexpr float kPreBloodiedShare = 0.1f;
constexpr float kKickOtherLane = 0.5f;    // kicks miss zombies whose height differs more
constexpr float kLethalHeadHealth = 30;   // a head kick kills when health / strength is below this
constexpr float kKickFallHealth = 500;    // weaker zombies may fall over from a kick
constexpr float kKickStrongStrength = 6;  // above this strength kicks always floor them

bool IsKickable(const std::string& limb) {
  return limb == "ChestRb" || limb == "HeadRb" || limb == "LeftThighRb" || limb == "RightThighRb";
}
}  // namespace

void BodyPart::RemapRefs(const CloneMap& map) {
  map.Remap(onFire);
  map.Remap(body);
  map.Remap(rb);
  map.Remap(hj);
  map.Remap(col);
  map.Remap(bloodSpriteRenderer);
  map.Remap(childBodyParts);
  map.Remap(struckEffect);
}

const MessageTable<BodyPart>& BodyPart::Messages() {
  static const MessageTable<BodyPart> table{
      {"Staticlize", &BodyPart::Staticlize},
  };
  return table;
}

void BodyPart::Awake() {
  GameObject* o = gameObject();
  rb = Ref<Rigidbody>(o->GetComponent<Rigidbody>());
  hj = Ref<HingeJoint>(o->GetComponent<HingeJoint>());
  col = Ref<Collider>(o->GetComponent<Collider>());
  GameObject* blood = o->Find("Blood");
  bloodSpriteRenderer = Ref<SpriteRenderer>(blood ? blood->GetComponent<SpriteRenderer>() : nullptr);
  // The body may not be awake yet; it sets this again when it is.
  if (!body) body = Ref<Body>(o->GetComponentInParent<Body>());
  Body* b = body.get();
  BodyBrain* z = b ? (b->zombie ? b->zombie.get() : o->GetComponentInParent<BodyBrain>()) : nullptr;
  // A draw above 0.7 starts the limb with a tenth of the brain's health as damage, 10 for a health
  // of 100. The body's own health is not lowered, but the limb is that much closer to tearing off.
  if (z && Random::Global().Value() > kPreBloodiedChance) {
    damageCount = kPreBloodiedShare * z->health;
    damageShare = kPreBloodiedShare;
    UpdateBloodSpriteRenderer();
  }
}

void BodyPart::MarkBroken() {
  // The new name also fails the exact name checks in this class: "HeadRbBroken" neither reacts to
  // kicks nor bursts.
  gameObject()->SetName(gameObject()->name() + "Broken");
  if (Rigidbody* r = rb.get()) r->SetBodyType(BodyType::Dynamic);
}

void BodyPart::Start() {
  if (!(brokenChance > Random::Global().Value())) return;
  MarkBroken();
  // Only the listed children are marked, since MarkBroken does not recurse; a limb left out keeps
  // its name and stays bound to the animator.
  for (auto& ref : childBodyParts)
    if (BodyPart* child = ref.get()) child->MarkBroken();
  // The animator binds limbs by name: renamed limbs are no longer driven.
  Body* b = body.get();
  BodyBrain* z = b ? b->zombie.get() : nullptr;
  if (z)
    if (Animator* animator = z->gameObject()->GetComponentInChildren<Animator>()) animator->Rebind();
}

void BodyPart::Struck(const DamageProfile* weapon, Vec3 direction, Vec2 contactPoint) {
  Body* b = body.get();
  if (!b || b->isDead || !weapon) return;
  ++hitCount;
  BodyBrain* z = b->zombie.get();
  // Refreshed before this hit is booked: the share shows the earlier hits only.
  if (z) damageShare = damageCount / z->health;
  b->Struck(this, *weapon, direction, contactPoint);
  // A squared length under 1e-10 means a point within 0.00001 units of the world origin, which
  // stands for "no position".
  if (contactPoint.LengthSquared() < 1e-10f) return;  // a hit without a position books damage only

  if (weapon->PlaysHitSound() && !hitAudios.empty())
    if (AudioSource* source = b->audioSource.get()) source->PlayOneShot(Random::Global().Pick(hitAudios), 2);
  if (b->health <= 0) b->Die();
  // Dead bodies were turned away at the top, so this concerns only the hit that killed. Range
  // excludes its upper bound, so the draw is 0 or 1.
  if (b->isDead && gameObject()->name() == "HeadRb" && weapon->stoppingPower > kBurstStoppingPower &&
      Random::Global().Range(0, 2) == 1)
    Explode(contactPoint);
  if (b->isDead && !dieForceAdded)
    if (Rigidbody* r = rb.get()) {
      // Die has just made the limb dynamic, without which an impulse would not move it. Stopping
      // power 20 gives 60 times the direction.
      r->AddForce(direction.xy() * (weapon->stoppingPower * kDieForceScale), ForceMode::Impulse);
      dieForceAdded = true;
    }
  Bleed(contactPoint);
  // The share leaves out the current hit: with brain health 100 and a threshold of 0.5, a limb
  // tears off on the first hit after more than 50 damage was booked.
  if (damageShare > breakAfterDamageShare && z && z->isMoveable)
    Break(direction.xy() * (weapon->stoppingPower * kBreakForceScale));
}

// Raw damage ignores damageRatio, does not call the brain's Struck, and brings no sound, blood or
// tearing off. The force is applied as given, and only when this hit kills.
void BodyPart::Struck(float damage, Vec2 /*contactPoint*/, Vec2 force) {
  Body* b = body.get();
  if (!b || b->isDead) return;
  ++hitCount;
  if (BodyBrain* z = b->zombie.get()) damageShare = damageCount / z->health;
  damageCount += damage;
  b->health -= damage;
  if (b->health <= 0) b->Die();
  if (b->isDead && !dieForceAdded)
    if (Rigidbody* r = rb.get()) {
      r->AddForce(force, ForceMode::Impulse);
      dieForceAdded = true;
    }
}

void BodyPart::SetLaneMask(GameObject* effect, bool onlyBlooding) const {
  // Undoes the offset added by Body::SetColliderLayer, giving back the ground layer of the limb's
  // lane so that drops collide with that ground alone.
  const int groundLayer = gameObject()->layer() - Ground::groundTotal;
  if (groundLayer < 0 || groundLayer >= 32) return;  // not on a lane: keep the effect's own mask
  for (ParticleEmitter* ps : effect->GetComponentsInChildren<ParticleEmitter>(true))
    if (!onlyBlooding || ps->gameObject()->name() == "BulletHitBodyBlooding")
      ps->collision.collidesWith = 1u << groundLayer;
}

void BodyPart::Bleed(Vec2 position) {
  const GameObject* effect = struckEffect.get();
  if (!effect) return;
  if (GameObject* spray = Instantiate(effect, Vec3(position.x, position.y, 0), 0)) SetLaneMask(spray, true);
  UpdateBloodSpriteRenderer();
}

void BodyPart::UpdateBloodSpriteRenderer() {
  SpriteRenderer* r = bloodSpriteRenderer.get();
  if (!r || bloodSprites.empty()) return;
  if (r->sprite == bloodSprites.back()) return;  // blood never recedes from soaked
  const float n = float(bloodSprites.size());
  // With 4 sprites a share of 0.3 gives 2.4, so sprite 2; from 0.375 on the last one is used. The
  // clamp at zero below keeps a negative share from becoming a huge index.
  const float index = std::min(damageShare * n * 2, n - 1);
  r->sprite = bloodSprites[size_t(std::max(0.0f, index))];
}

void BodyPart::CannotStandUp() const {
  Body* b = body.get();
  if (BodyBrain* z = b ? b->zombie.get() : nullptr) z->CannotStandUp();
}

void BodyPart::Explode(Vec2 position) {
  Body* b = body.get();
  if (const GameObject* gore = b ? b->bodyExplosionPs.get() : nullptr)
    if (GameObject* burst = Instantiate(gore, Vec3(position.x, position.y, 0), 0)) SetLaneMask(burst, false);
  // The short delay keeps the limb alive while Struck goes on to push it and make it bleed.
  Destroy(gameObject(), 0.01f);
  if (gameObject()->name() == "CalfRb") CannotStandUp();
}

void BodyPart::Break(Vec2 force) {
  if (gameObject()->name() == "CalfRb") CannotStandUp();
  if (HingeJoint* joint = hj.get()) Destroy(joint);
  Staticlize();
  GameObject* limb = gameObject();
  if (SortingGroup* group = limb->GetComponent<SortingGroup>()) group->sortingOrder = 0;

  GameObject* copy = Instantiate(limb, limb->transform().position(), 0);
  if (copy) {
    // The flung copy is a loose piece: no joint to the body, no limb bookkeeping.
    for (HingeJoint* joint : copy->GetComponents<HingeJoint>()) Destroy(joint);
    for (BodyPart* part : copy->GetComponentsInChildren<BodyPart>(true)) Destroy(part);
    // Lies like a corpse's limb: the crowd's living limbs pass through it.
    for (Collider* c : copy->GetComponentsInChildren<Collider>(true))
      c->SetCollisionClass(ProjectLayers::kLimpLimb);
    if (Rigidbody* r = copy->GetComponent<Rigidbody>()) {
      r->SetBodyType(BodyType::Dynamic);
      r->AddForce(force, ForceMode::Impulse);
      r->AddTorque(kFlungTorque, ForceMode::Impulse);
    }
    Destroy(copy, kFlungLife);
  }
  Destroy(limb);
}

void BodyPart::Staticlize() {
  if (HingeJoint* joint = hj.get()) Destroy(joint, kPhysicsLinger);
  if (Rigidbody* r = rb.get()) Destroy(r, kPhysicsLinger);
  if (Collider* c = col.get()) Destroy(c, kPhysicsLinger);
  // The component goes at once while joint, rigid body and collider stay for 5 seconds, so the
  // limb can still fall but takes no more hits through this class.
  Destroy(this);
  gameObject()->SetTag("Ground");
}

void BodyPart::OnTriggerEnter(Collider* other) {
  GameObject* kicker = other ? other->gameObject() : nullptr;
  if (!kicker || kicker->name() != "KickCollider") return;
  const std::string& limb = gameObject()->name();
  if (limb == "ChickenBody") {
    // Here the Body sits on the limb's own object; the kick kills outright, without the contact
    // count or height check in Kicked.
    if (Body* chicken = gameObject()->GetComponent<Body>()) chicken->Die();
    return;
  }
  if (!IsKickable(limb)) return;
  Body* b = body.get();
  BodyBrain* z = b ? b->zombie.get() : nullptr;
  // With a rest time of 12, a kick at 11.5 is ignored and one at 12 counts.
  if (!z || b->isDead || z->knockbackRestTime > Time::time()) return;
  PlayerLink* p = kicker->GetComponentInParent<PlayerLink>();
  // A kick collider with no player above it is credited to the player this zombie goes for.
  if (!p) p = z->player.get();
  if (p) Kicked(p);
}

void BodyPart::Kicked(PlayerLink* p) {
  Body* b = body.get();
  BodyBrain* z = b ? b->zombie.get() : nullptr;
  if (!z || !p || b->isDead) return;
  // One kick touches at most kickTotal limbs.
  if (!p->CountKickContact()) return;
  // With lanes 0.3 apart, as in the bench, a kick still reaches the neighbouring lane but not one
  // 0.6 away.
  if (std::fabs(z->transform().position().y - p->transform().position().y) > kKickOtherLane) return;
  if (z->IsTrapped()) z->UnTrapped();
  p->PuchAudio();
  const float s = p->strength;
  // At health 100 a strength of 4 gives 25 and kills, while 3 gives 33.3 and does not. Testing s
  // first avoids dividing by zero.
  const bool weakHead = gameObject()->name() == "HeadRb" && s > 0 && b->health / s < kLethalHeadHealth;
  if (!z->isStandable || weakHead) {
    // Die comes before the pushes because it makes the limbs dynamic. At strength 2 the kicked
    // limb gets an impulse of 70 along x and the chest 200.
    b->Die();
    if (Rigidbody* r = rb.get()) {
      r->AddForce({30 * s + 10, 5}, ForceMode::Impulse);
      r->AddTorque(-5, ForceMode::Impulse);
    }
    if (GameObject* chest = b->chest.get())
      if (Rigidbody* chestRb = chest->GetComponent<Rigidbody>())
        chestRb->AddForce({100 * s, 0}, ForceMode::Impulse);
    // Staticlize, run by Die, left this joint in place for 5 seconds; removing it now frees the
    // limb while the push acts.
    if (HingeJoint* joint = hj.get()) Destroy(joint);  // the kicked limb flies off
    return;
  }
  std::string animation;
  // The chance works as a switch, not as odds: at zero or below the animation stays empty and the
  // zombie is pushed without being knocked down.
  if (knockbackChance > 0) {
    // Two equal slots make an even draw. Below 500 health, strength 3 fills one slot with the
    // fall, a one in two chance, and strength 7 fills both. At 500 or more, both stay "knockback".
    std::string pick[2] = {"knockback", "knockback"};
    if (b->health < kKickFallHealth) {
      if (s > kKickStrongStrength)
        pick[0] = pick[1] = "fallDownBack";
      else if (s > 0)
        pick[0] = "fallDownBack";
    }
    animation = pick[Random::Global().Range(0, 2)];
  }
  // The base of 1000 applies even at zero strength; strength 2 gives a power of 1400.
  z->Knockback(200 * s + 1000, animation);
}
