/*
 * Handles a hand weapon from drawing to striking. Attack restarts the contact count and triggers
 * the swing animation; the trigger contacts that follow go through OnTriggerEnter to Contact,
 * which does the rest. Contact first filters out what the swing may not affect, then takes health,
 * decides on death or beheading, and only then pushes, since the push depends on whether the body
 * is dead by that point. Sleep and Weakup switch the sound source and, if asked, the drawing.
 */
#include "weapons/MeleeWeapon.h"

#include <cmath>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {
constexpr float kBurstPower = 50;  // beheadings above this push may burst the head
constexpr float kBatLift = 0.5f;   // upward share of a bat's push on a corpse
constexpr float kCorpseTorque = -2;
constexpr float kChestShare = 2, kLivingShare = 10;  // pushes on the corpse's chest and a living zombie
constexpr float kVomitCancelFade = 0.05f;

// Accepts the bare name or the name followed by exactly "(Clone)", so "BaseballBat(Clone)" matches
// and "BaseballBat2" does not.
bool IsNamed(const GameObject* o, std::string_view name) {
  const std::string& n = o->name();
  return n.compare(0, name.size(), name) == 0 &&
         (n.size() == name.size() || n.substr(name.size()) == "(Clone)");
}
}  // namespace

void MeleeWeapon::RemapRefs(const CloneMap& map) {
  map.Remap(rightHandHandle);
  map.Remap(leftHandHandle);
  map.Remap(animator);
  map.Remap(player);
  map.Remap(audioSource);
}

const MessageTable<MeleeWeapon>& MeleeWeapon::Messages() {
  static const MessageTable<MeleeWeapon> table{
      {"PlayOneShot",
       [](MeleeWeapon& x, const MessageArg& a) { x.PlayOneShot(AudioLibrary::Get(a.stringValue)); }},
  };
  return table;
}

void MeleeWeapon::Awake() {
  Sleep();
}

void MeleeWeapon::Sleep() {
  if (AudioSource* source = audioSource.get()) source->SetEnabled(false);
  // Clears any offset or turn left on the weapon, so it lies at its holder's origin when it is
  // next drawn.
  transform().SetLocalPositionAndRotation(Vec3{}, 0);
  if (hideWhenSleep)
    if (GameObject* body = gameObject()->Find("Body")) body->SetActive(false);
}

void MeleeWeapon::Weakup() {
  if (AudioSource* source = audioSource.get()) {
    source->SetEnabled(true);
    if (startAudio) source->PlayOneShot(startAudio);
  }
  if (hideWhenSleep)
    if (GameObject* body = gameObject()->Find("Body")) body->SetActive(true);
}

void MeleeWeapon::Attack() {
  // Contact compares this count with hitMax, so without the reset a new swing would hit nothing
  // once an earlier one had used up its contacts.
  hitCount = 0;
  if (Animator* a = animator.get()) a->SetTrigger("attack");
}

void MeleeWeapon::PlayOneShot(const ClipPtr& clip) {
  if (AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

void MeleeWeapon::OnTriggerEnter(Collider* other) {
  Contact(other);
}

// The count is raised before it is compared: with hitMax 1 the first contact makes it 1 and
// passes, the second makes it 2 and is dropped. Contacts with other limbs or with the wielder
// return earlier and cost nothing.
void MeleeWeapon::Contact(Collider* other) {
  const PlayerLink* wielder = player.get();
  if (!wielder || !other) return;
  GameObject* limb = other->gameObject();
  const bool head = limb->name() == "HeadRb";
  if (!head && limb->name() != "ChestRb") return;
  // The wielder's own head and chest carry the same names; the swing passes them by.
  if (limb->GetComponentInParent<PlayerLink>() == wielder) return;
  // Counted before the checks below: a contact that fails them still uses up the swing.
  if (++hitCount > hitMax) return;
  BodyPart* part = limb->GetComponent<BodyPart>();
  Body* body = part ? part->body.get() : nullptr;
  if (!body) return;
  Zombie* zombie = body->BrainAs<Zombie>();
  // A body without a zombie brain can still be hurt; its own position then serves for the lane
  // test.
  const Transform& zombieAt = zombie ? zombie->transform() : body->transform();
  if (std::abs(zombieAt.position().y - wielder->transform().position().y) > range) return;

  const float s = wielder->strength;
  Random& random = Random::Global();
  // Damage 20 at strength 5 takes 20 * (5 / 10 + 1) = 30 health.
  body->health -= DamageAt(s);
  const Vec2 at = limb->transform().position().xy();
  for (int i = 0; i < bleedingCount; ++i) part->Bleed(at);
  if (AudioSource* source = audioSource.get(); source && !struckAudio.empty())
    source->PlayOneShot(random.Pick(struckAudio));

  // The beheading roll is made only for a head contact that leaves some health; a contact that
  // uses up the health kills without it.
  if (body->health <= 0) {
    body->Die();
  } else if (head && decapitationChance >= random.Value()) {
    body->Die();
    if (HingeJoint* neck = part->hj.get()) Destroy(neck);  // the head comes off
    if (knockbackPower > kBurstPower && random.Range(0, 2) == 1) part->Explode(at);
  }

  if (knockbackPower > 0) {
    const float p = PushAt(s);
    // Die has already run for a body killed by this contact, so the killing blow pushes the limb
    // and chest as a corpse's.
    if (body->isDead) {
      if (Rigidbody* rb = part->rb.get()) {
        const bool bat = IsNamed(gameObject(), "BaseballBat");
        // With p = 100 a bat pushes (100, 50), other weapons (100, 0).
        rb->AddForce(Vec2{p, bat ? kBatLift * p : 0}, ForceMode::Impulse);
        rb->AddTorque(kCorpseTorque, ForceMode::Impulse);
      }
      // The chest gets its own push of 2p whichever limb was struck, so the trunk moves along with
      // a struck head.
      if (GameObject* chest = body->gameObject()->FindDeep("ChestRb"))
        if (Rigidbody* rb = chest->GetComponent<Rigidbody>())
          rb->AddForce(Vec2{kChestShare * p, 0}, ForceMode::Impulse);
    } else if (zombie) {
      Rigidbody* rb = zombie->rb ? zombie->rb.get() : zombie->gameObject()->GetComponent<Rigidbody>();
      if (rb) rb->AddForce(Vec2{kLivingShare * p, 0}, ForceMode::Impulse);
    }
  }

  if (zombie)
    if (Animator* a = zombie->animator.get(); a && a->IsInState("ZombieVomit"))
      a->CrossFade("ZombieVomitCancel", kVomitCancelFade);
  if (!body->hurtAudios.empty()) body->Speak(random.Pick(body->hurtAudios));
  // The stun end is a point in game time: at time 100 with a range of 1 to 3 it falls between 101
  // and 103, replacing any earlier end.
  if (zombie && flummoxChance > 0 && flummoxChance > random.Value())
    zombie->flummoxUntil = float(Time::time()) + random.Range(flummoxMinTime, flummoxMaxTime);
}
