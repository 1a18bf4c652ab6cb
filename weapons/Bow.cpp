/*
 * Runs a bow on top of its gun component: the string, the drawing arm and the nocked arrow. Update
 * watches for the drawing hand taking or leaving the string and calls ChangeUp or ChangeDown.
 * ChangeDown empties the gun, and LateUpdate answers an empty gun in hand with a reload, so the
 * gun's ammo and onReload link the two. Start has to store the string's rest angles before
 * DrawString first lays the bones back to them.
 */
#include "weapons/Bow.h"

#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/CloneMap.h"
#include "weapons/Magazine.h"
#include "weapons/Weapon.h"
#include "world/PlayerLink.h"
#include "world/SuitRig.h"

using namespace engine;

namespace {
constexpr float kReleasedHandTurn = -30;  // right hand off the string
constexpr float kDrawArmTurn = -190;      // right arm against the left arm while drawing
constexpr float kDrawForearmTurn = 20;    // right forearm, a further turn
constexpr float kDrawHandTurn = 80;       // right hand against the bow's right-hand grip

void ShowArrow(Weapon* gun, bool show) {
  if (Magazine* arrow = gun ? gun->magazine.get() : nullptr) arrow->gameObject()->SetActive(show);
}
}  // namespace

void Bow::RemapRefs(const CloneMap& map) {
  map.Remap(weapon);
  map.Remap(ikManager);
  map.Remap(stringLine);
  map.Remap(stringTop);
  map.Remap(stringBottom);
  map.Remap(body);
}

// The names are matched as text, so they must keep this exact spelling, "Sting" included, for the
// draw animation's event to arrive.
const MessageTable<Bow>& Bow::Messages() {
  static const MessageTable<Bow> table{
      {"PlayDrawStingAudio", &Bow::PlayDrawStingAudio},
      {"PlayReleaseStingAudio", &Bow::PlayReleaseStingAudio},
  };
  return table;
}

float Bow::Strength() const {
  const Weapon* gun = weapon.get();
  const PlayerLink* owner = gun ? gun->player.get() : nullptr;
  return owner ? owner->strength : 0;
}

bool Bow::IsInHand() const {
  const Weapon* gun = weapon.get();
  const PlayerLink* owner = gun ? gun->player.get() : nullptr;
  return owner && owner->Holds(gun);
}

void Bow::Start() {
  // Update calls ChangeDown only when onUsing falls from true, so a bow that starts out of hand
  // needs the call here.
  if (!IsInHand()) ChangeDown();
  if (const Weapon* gun = weapon.get()) {
    penetration = gun->penetration;
    damage = gun->damage;
    stoppingPower = gun->stoppingPower;
  }
  body = Ref<GameObject>(gameObject()->Find("Body"));
  if (const TwoBoneIK* ik = ikManager.get()) {
    if (const GameObject* upper = ik->upper.get()) restUpper_ = upper->transform().localRotation();
    if (const GameObject* lower = ik->lower.get()) restLower_ = lower->transform().localRotation();
  }
}

void Bow::DrawString() {
  TwoBoneIK* ik = ikManager.get();
  LineRenderer* line = stringLine.get();
  GameObject* upper = ik ? ik->upper.get() : nullptr;
  GameObject* lower = ik ? ik->lower.get() : nullptr;
  const GameObject* nock = ik ? ik->end.get() : nullptr;
  const GameObject* bottom = stringBottom.get();
  if (!line || !upper || !lower || !nock || !bottom) return;
  const Transform& space = line->transform();
  // The solved positions are read before the bones are reset below; the other way round the string
  // would be drawn straight. The points are converted to the line's own space.
  line->SetPositions({Vec3(space.InverseTransformPoint(upper->transform().position().xy())),
                      Vec3(space.InverseTransformPoint(nock->transform().position().xy())),
                      Vec3(space.InverseTransformPoint(bottom->transform().position().xy()))});
  upper->transform().SetLocalRotation(restUpper_);
  lower->transform().SetLocalRotation(restLower_);
}

void Bow::ChangeDown() {
  Weapon* gun = weapon.get();
  if (gun) gun->ammo = 0;  // the nocked arrow is dropped
  if (TwoBoneIK* ik = ikManager.get()) ik->weight = kSlackWeight;
  ShowArrow(gun, false);
}

void Bow::ChangeUp() {
  ShowArrow(weapon.get(), true);
}

void Bow::Update() {
  const Weapon* gun = weapon.get();
  const PlayerLink* owner = gun ? gun->player.get() : nullptr;
  // IsInHand is true only with an owner, so testing it first keeps the read of owner from a null.
  const bool drawing = IsInHand() && !owner->releaseRightHand;
  if (!onUsing && drawing) {
    onUsing = true;
    ChangeUp();
  } else if (onUsing && !drawing) {
    onUsing = false;
    ChangeDown();
  }
}

void Bow::LateUpdate() {
  DrawString();
  // The string is drawn for a bow out of hand too; the steps below need the gun and its owner,
  // which IsInHand ensures.
  if (!IsInHand()) return;
  Weapon* gun = weapon.get();
  const PlayerLink* owner = gun->player.get();
  if (const SuitRig* suit = owner->Suit()) {
    GameObject* hand = suit->rightHand.get();
    if (gun->onReload || owner->releaseRightHand) {
      if (hand) hand->transform().SetLocalRotation(kReleasedHandTurn);
    } else if (owner->isPlacingItem) {
      if (GameObject* arm = suit->rightArm.get()) arm->transform().SetLocalRotation(0);
      if (hand) hand->transform().SetLocalRotation(0);
    } else {
      GameObject* arm = suit->rightArm.get();
      const GameObject* leftArm = suit->leftArm.get();
      // World angles, upper arm first because the forearm's is taken from it: a left arm at 10
      // puts the arm at -180 and the forearm at -160; a grip at 5 puts the hand at 85.
      if (arm && leftArm) arm->transform().SetRotation(leftArm->transform().rotation() + kDrawArmTurn);
      if (GameObject* forearm = suit->rightForearm.get(); forearm && arm)
        forearm->transform().SetRotation(arm->transform().rotation() + kDrawForearmTurn);
      if (const GameObject* grip = gun->rightHandHandler.get(); grip && hand)
        hand->transform().SetRotation(grip->transform().rotation() + kDrawHandTurn);
    }
  }
  // ChangeDown also leaves the ammo at 0, so this covers a dropped arrow as well as a shot one;
  // the onReload test keeps a running reload from being started again.
  if (gun->ammo == 0 && !gun->onReload) gun->Reload();  // nock the next arrow
  if (TwoBoneIK* ik = ikManager.get()) ik->weight = gun->newMagazineChanged ? 1 : kSlackWeight;
  if (GameObject* b = body.get()) b->SetActive(!owner->isPlacingItem);
}

void Bow::PlayDrawStingAudio() {
  const Weapon* gun = weapon.get();
  AudioSource* source = gun ? gun->audioSource.get() : nullptr;
  // Without a player the strength is 0 and the light clip is chosen; 3.9 is still light, 4 already
  // hard.
  const ClipPtr& clip = Strength() < kHardStrength ? drawStringLight : drawStringHard;
  if (source && clip) source->PlayOneShot(clip);
}

void Bow::PlayReleaseStingAudio() {
  const Weapon* gun = weapon.get();
  AudioSource* source = gun ? gun->audioSource.get() : nullptr;
  const ClipPtr& clip = Strength() < kHardStrength ? releaseStringLight : releaseStringHard;
  if (source && clip) source->PlayOneShot(clip);
}
