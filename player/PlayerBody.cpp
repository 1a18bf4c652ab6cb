/*
 * Links a suit's ragdoll to the player who wears it. Awake finds that player and gathers the limb
 * lists which the chest and rigid body lookups search later. The placing animation runs
 * StartPlaceItem, which remembers and stows the gun, and later EndPlaceItem, which clears the
 * placing state and draws a weapon again. Sounds go out through the player's own audio source, and
 * without a player the placing and sound handlers do nothing.
 */
#include "player/PlayerBody.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "tools/Tool.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"
#include "world/GameContext.h"

using namespace engine;

namespace {

// Walks the tree depth first, a parent before its children. Colliders count only on objects tagged
// "Body", so the untagged kick area stays out, while rigid bodies are taken whatever the tag.
void Collect(GameObject* o, std::vector<Ref<Collider>>& colliders, std::vector<Ref<Rigidbody>>& rbs) {
  for (Collider* c : o->GetComponents<Collider>())
    if (o->CompareTag("Body")) colliders.emplace_back(c);
  if (Rigidbody* r = o->GetComponent<Rigidbody>()) rbs.emplace_back(r);
  for (GameObject* child : o->children()) Collect(child, colliders, rbs);
}

// fmod keeps the sign of its input, so a negative remainder is moved up one turn: -90 gives 270,
// 450 gives 90.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void PlayerBody::Awake() {
  GameObject* suit = gameObject()->parent();
  GameObject* owner = suit ? suit->parent() : nullptr;
  if (Player* p = owner ? owner->GetComponent<Player>() : nullptr) player = Ref<Player>(p);
  // Emptied first, so that a repeated Awake doesn't list the limbs twice.
  colliders.clear();
  rbs.clear();
  Collect(gameObject(), colliders, rbs);
  baseArmor = armor;
}

void PlayerBody::LateUpdate() {
  if (Player* p = player.get(); p && p->isDead) return;  // the ragdoll's limbs are physics' now
  // The solvers work in the plane already; this keeps every arm angle in [0, 360)
  // so the stabilisers compare like with like.
  for (const Ref<GameObject>& r : {leftArm, rightArm, leftForearm, rightForearm})
    if (GameObject* o = r.get()) {
      float a = o->transform().rotation();
      float w = Wrap360(a);
      if (w != a) o->transform().SetRotation(w);
    }
}

const MessageTable<PlayerBody>& PlayerBody::Messages() {
  static const MessageTable<PlayerBody> table{
      {"StartPlaceItem", &PlayerBody::StartPlaceItem},
      {"EndPlaceItem", &PlayerBody::EndPlaceItem},
      {"ThownObject", &PlayerBody::ThownObject},
      {"PlayRandomFootStepAudio", &PlayerBody::PlayRandomFootStepAudio},
      {"PlayAudio",
       [](PlayerBody& x, const MessageArg& a) { x.PlayAudio(AudioLibrary::Get(a.stringValue)); }},
  };
  return table;
}

// A copied suit must refer to its own limbs and not to those of the object it was copied from, so
// a new Ref field has to be added here as well.
void PlayerBody::RemapRefs(const CloneMap& map) {
  map.Remap(player);
  for (Ref<GameObject>* r :
       {&gunPivot, &meleeWeaponPivot, &leftHandIK, &rightHandIK, &leftHandJoint, &rightHandJoint, &leftArm,
        &rightArm, &leftForearm, &rightForearm, &leftHand, &rightHand, &magazineHolder, &primaryWeaponHolder,
        &secondaryWeaponHolder, &meleeWeaponHolder})
    map.Remap(*r);
  map.Remap(animator);
  map.Remap(kickCollider);
  map.Remap(ikManager);
  map.Remap(armSolvers);
  map.Remap(colliders);
  map.Remap(rbs);
  map.Remap(_weapon);
}

void PlayerBody::StartPlaceItem() {
  Player* p = player.get();
  if (!p) return;
  // Saved before the stowing call, so the memory doesn't depend on what PutBackWeapon leaves in
  // the player's weapon field.
  _weapon = p->weapon;
  p->PutBackWeapon();
}

void PlayerBody::EndPlaceItem() {
  Player* p = player.get();
  if (!p) return;
  // Has to be cleared before the equip calls below, because drawing a weapon does nothing while an
  // item is being placed.
  p->isPlacingItem = false;
  p->releaseLeftHand = false;
  p->releaseRightHand = false;
  if (Tool* tool = p->placingTool.get()) {
    tool->Placed();
    p->placingTool = {};
  }
  Weapon* w = _weapon.get();
  // The null test matters: without it an empty memory would match an empty primary slot. A gun
  // that is in neither slot any more falls through to the melee weapon.
  if (w && w == p->primaryWeapon.get()) {
    p->EquipPrimaryWeapon();
    if (Animator* a = w->animator.get()) a->SetEnabled(true);
  } else if (w && w == p->secondaryWeapon.get()) {
    p->EquipSecondaryWeapon();
    if (Animator* a = w->animator.get()) a->SetEnabled(true);
  } else if (p->meleeWeapon) {
    p->EquipMeleeWeapon();
    if (MeleeWeapon* m = p->meleeWeapon.get())
      if (Animator* a = m->animator.get()) a->SetEnabled(true);
  }
  _weapon = {};
}

void PlayerBody::ThownObject() {
  Player* p = player.get();
  Tool* tool = p ? p->placingTool.get() : nullptr;
  GameObject* thrown = tool ? tool->thrownObject.get() : nullptr;
  GameObject* hand = leftHandJoint.get();
  if (thrown && hand) {
    GameObject* o = Templates::Instantiate(*thrown, hand->transform().position(), 0);
    o->SetActive(true);
    o->SetLayer(p->groundLayer);
    // The leading :: picks the component class, since the plain name means this method here.
    if (::ThownObject* t = o->GetComponent<::ThownObject>()) {
      Rigidbody* r = t->rigidBody ? t->rigidBody.get() : o->GetComponent<Rigidbody>();
      if (r) {
        r->AddForce({t->thownForce, 0}, ForceMode::Impulse);
        r->AddTorque(-0.055f, ForceMode::Impulse);
      }
    }
  }
  // Runs even when nothing could be launched, so placing mode is left in either case.
  if (GameContext* game = GameContext::Find()) game->CancelPlaceTools();
}

void PlayerBody::PlayRandomFootStepAudio() {
  if (footStepAudios.empty()) return;
  PlayAudio(Random::Global().Pick(footStepAudios));
}

void PlayerBody::PlayAudio(const ClipPtr& clip) {
  Player* p = player.get();
  AudioSource* src = p ? p->audioSource.get() : nullptr;
  if (src && clip) src->PlayOneShot(clip);
}

void PlayerBody::RestArm() {
  if (GameObject* a = leftArm.get()) a->transform().SetRotation(-90);
  // The forearm is turned after the upper arm, because turning the parent carries the child along.
  if (GameObject* a = rightArm.get()) {
    a->transform().SetRotation(-90);
    if (GameObject* fore = a->Find("ForeArmRb")) fore->transform().SetRotation(90);
  }
}

Collider* PlayerBody::ChestCollider() const {
  for (const Ref<Collider>& r : colliders)
    if (Collider* c = r.get(); c && c->gameObject()->name() == "ChestRb") return c;
  for (const Ref<Collider>& r : colliders)
    if (Collider* c = r.get()) return c;
  return nullptr;
}

// Returns the first match in collection order. Both forearms are called "ForeArmRb", so that name
// can't tell left from right.
Rigidbody* PlayerBody::FindRb(std::string_view name) const {
  for (const Ref<Rigidbody>& r : rbs)
    if (Rigidbody* b = r.get(); b && b->gameObject()->name() == name) return b;
  return nullptr;
}
