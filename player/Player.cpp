/*
 * Runs the player character: suit and weapons, aiming, walking, damage and death. Start wears the
 * recorded suit, hangs the recorded weapons in the holders of its PlayerBody and draws one of
 * them. Update then checks for death before it aims, moves and finds the lane, and LateUpdate puts
 * the hands on the grips of whatever is held. A drawn gun sits in `weapon` and a drawn melee
 * weapon in `meleeWeapon`, and drawing one kind empties the other reference. Health is kept in the
 * campaign record, with `health` as a copy, and isDead ends the work per frame.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TargetJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/VirtualJoystick.h"
#include "player/PlayerBody.h"
#include "player/PlayerSuits.h"
#include "player/PlayerTargetJoint.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/Tool.h"
#include "weapons/BulletShell.h"
#include "weapons/Magazine.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "world/GameContext.h"
#include "world/Ground.h"

using namespace engine;

namespace {

constexpr const char* kKickState = "PlayerKick";
constexpr const char* kDefaultSuit = "SurvivorSuit";

void SetAnimatorEnabled(const Ref<Animator>& a, bool on) {
  if (Animator* anim = a.get()) anim->SetEnabled(on);
}

// Turns `from` towards `to` (degrees) by the fraction t, along the shorter way.
float SlerpAngle(float from, float to, float t) {
  // From 170 to -170 the raw difference is -340; adding 360 makes it 20, so the turn passes
  // through 180 instead of going the long way back. The result is not wrapped: at t = 1 this
  // example returns 190.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

Player* Player::Find() {
  return dynamic_cast<Player*>(PlayerLink::Find());
}

void Player::Awake() {
  World::Current().AddService(this);
}

void Player::Start() {
  EquipAll();
  kickTotal = RecordKickTotal();
  health = DO::Campaign().playerHealth;
}

void Player::Update() {
  if (isDead) return;
  CheckDeath();
  // CheckDeath may just have run Die, which hands the limbs to physics; aiming or moving after
  // that would disturb the fallen body.
  if (isDead) return;
  Aim();
  Move();
  TrackLane();
}

void Player::LateUpdate() {
  if (isDead) return;
  HoldWeapon();
}

const MessageTable<Player>& Player::Messages() {
  static const MessageTable<Player> table{
      {"DeadBodyShake", &Player::DeadBodyShake}, {"Kick", &Player::Kick},
      {"SwapWeapon", &Player::SwapWeapon},       {"SwapMeleeWeapon", &Player::SwapMeleeWeapon},
      {"ReloadWeapon", &Player::ReloadWeapon},   {"StartAttack", &Player::StartAttack},
      {"StopAttack", &Player::StopAttack},       {"PuchAudio", &Player::PuchAudio},
  };
  return table;
}

void Player::RemapRefs(const CloneMap& map) {
  map.Remap(campaignGame);
  map.Remap(audioSource);
  map.Remap(joystick);
  map.Remap(rb);
  map.Remap(gameAnimator);
  map.Remap(body);
  map.Remap(weapon);
  map.Remap(primaryWeapon);
  map.Remap(secondaryWeapon);
  map.Remap(meleeWeapon);
  map.Remap(placingTool);
  map.Remap(suit_);
}

// ---------------------------------------------------------------- records

bool Player::IsPlayground() const {
  // The linked game decides when there is one, otherwise the one that can be found. With neither,
  // the answer is false and the campaign records are used.
  if (const GameContext* g = campaignGame.get()) return g->isPlayground;
  const GameContext* game = GameContext::Find();
  return game && game->isPlayground;
}
float Player::RecordSpeed() const {
  return IsPlayground() ? DO::Playground().playerSpeed : DO::Campaign().playerSpeed;
}
float Player::RecordStrength() const {
  return IsPlayground() ? DO::Playground().playerStrength : DO::Campaign().playerStrength;
}
int Player::RecordKickTotal() const {
  return IsPlayground() ? DO::Playground().playerKickTotal : DO::Campaign().playerKickTotal;
}

namespace {
struct Loadout {
  std::string suit, primary, secondary, melee;
};
Loadout RecordLoadout(bool playground) {
  if (playground) {
    const PlaygroundModel& m = DO::Playground();
    return {m.suit, m.primaryWeapon, m.secondaryWeapon, m.meleeWeapon};
  }
  const CampaignModel& m = DO::Campaign();
  return {m.suit, m.primaryWeapon, m.secondaryWeapon, m.meleeWeapon};
}

// The world template of a catalogue item, or nullptr (logged) when there is none.
const GameObject* ItemTemplate(const std::string& name) {
  ItemCache::LoadItemCache();
  Item* item = ItemCache::FindItem(name);
  if (!item) {
    Log::Info("Player: no catalogue item \"" + name + "\"; slot left empty");
    return nullptr;
  }
  const GameObject* t = item->prefab.empty() ? nullptr : Templates::Get(item->prefab);
  if (!t)
    Log::Info("Player: item \"" + name + "\" has no template \"" + item->prefab + "\"; slot left empty");
  return t;
}
}  // namespace

// ---------------------------------------------------------------- loadout

void Player::EquipAll() {
  // The order matters: EquipSuit empties the weapon slots and supplies the body with its holders,
  // PickupWeapons fills those holders, and EquipWeapon draws from them.
  EquipSuit();
  PickupWeapons();
  EquipWeapon();
}

void Player::EquipSuit() {
  // Stops the gun in hand and clears onShoot while the old body still exists; the references are
  // dropped further down.
  PutBackWeapon();
  if (PlayerBody* old = body.get()) Destroy(old->gameObject());
  if (GameObject* oldSuit = suit_.get()) Destroy(oldSuit);
  body = {};
  suit_ = {};
  weapon = {};
  primaryWeapon = {};
  secondaryWeapon = {};
  meleeWeapon = {};
  // These poses belong to the guns of the old suit. PutBack records new ones when the new guns are
  // stowed.
  stowedPoses_.clear();

  PlayerSuits::Register();
  std::string name = RecordLoadout(IsPlayground()).suit;
  const GameObject* t = Templates::Has("Suits/" + name) ? Templates::Get("Suits/" + name) : nullptr;
  if (!t) {
    Log::Info("Player: unknown suit \"" + name + "\"; wearing " + kDefaultSuit);
    t = Templates::Get(std::string("Suits/") + kDefaultSuit);
  }
  if (t) {
    GameObject* instance = Templates::Instantiate(*t, gameObject());
    instance->transform().SetLocalPosition({0, 0, 0});
    instance->transform().SetLocalRotation(0);
    suit_ = Ref<GameObject>(instance);
    // The PlayerBody is looked for on the first child of the suit alone. If it is not there, body
    // stays empty, no weapons are picked up, and the stats below come from the record without a
    // suit bonus.
    GameObject* first = instance->children().empty() ? nullptr : instance->children().front();
    if (PlayerBody* pb = first ? first->GetComponent<PlayerBody>() : nullptr) body = Ref<PlayerBody>(pb);
  }
  PlayerBody* pb = body.get();
  strength = RecordStrength() + (pb ? pb->strength : 0);
  speed = RecordSpeed() + (pb ? pb->speed : 0);
  kickTotal = RecordKickTotal() + (pb ? pb->kick : 0);
}

void Player::PickupWeapons() {
  PlayerBody* pb = body.get();
  if (!pb) return;
  Loadout l = RecordLoadout(IsPlayground());
  // Used for both gun slots. The slot is set only once a Weapon component is found, and PutBack
  // leaves the new gun disabled in its holder until it is drawn.
  auto gun = [&](const std::string& name, GameObject* holder, Ref<Weapon>& slot) {
    if (name.empty() || !holder) return;
    const GameObject* t = ItemTemplate(name);
    if (!t) return;
    GameObject* o = Templates::Instantiate(*t, holder);
    Weapon* w = o->GetComponent<Weapon>();
    if (!w) {
      Log::Info("Player: \"" + name + "\" is not a gun; slot left empty");
      Destroy(o);
      return;
    }
    o->SetName(StripClone(o->name()));
    w->player = Ref<Player>(this);
    slot = Ref<Weapon>(w);
    PutBack(w);
  };
  gun(l.primary, pb->primaryWeaponHolder.get(), primaryWeapon);
  gun(l.secondary, pb->secondaryWeaponHolder.get(), secondaryWeapon);
  if (!l.melee.empty() && pb->meleeWeaponHolder) {
    if (const GameObject* t = ItemTemplate(l.melee)) {
      GameObject* o = Templates::Instantiate(*t, pb->meleeWeaponHolder.get());
      if (MeleeWeapon* m = o->GetComponent<MeleeWeapon>()) {
        o->SetName(StripClone(o->name()));
        o->transform().SetLocalPosition({0, 0, 0});
        o->transform().SetLocalRotation(0);
        m->player = Ref<Player>(this);
        meleeWeapon = Ref<MeleeWeapon>(m);
        SetAnimatorEnabled(m->animator, false);
      } else {
        Log::Info("Player: \"" + l.melee + "\" is not a melee weapon; slot left empty");
        Destroy(o);
      }
    }
  }
}

void Player::EquipWeapon() {
  PlayerBody* pb = body.get();
  if (!pb) return;
  // The first filled slot in this order is drawn. The melee call is also the last resort with
  // nothing carried: its empty holder makes EquipWeaponByHolder return at once.
  if (primaryWeapon)
    EquipPrimaryWeapon();
  else if (secondaryWeapon)
    EquipSecondaryWeapon();
  else
    EquipMeleeWeapon();
}

// The result points into stowedPoses_, so use it before that container changes.
Player::StowedPose* Player::FindStowedPose(GameObject* gunBody) {
  for (StowedPose& p : stowedPoses_)
    if (p.body.get() == gunBody) return &p;
  return nullptr;
}

void Player::PutBack(Weapon* gun) {
  if (!gun) return;
  gun->Stop();
  gun->SetEnabled(false);
  SetAnimatorEnabled(gun->animator, false);
  // A kinematic body ignores gravity and forces, so the magazine does not drop away from the
  // stowed gun.
  if (Magazine* mag = gun->magazine.get())
    if (Rigidbody* r = mag->rb.get()) r->SetBodyType(BodyType::Kinematic);
  if (GameObject* grip = gun->leftHandHandler.get()) grip->SetActive(false);
  Transform& t = gun->transform();
  t.SetLocalPosition({0, 0, 0});
  GameObject* gunBody = gun->gameObject()->Find("Body");
  GameObject* putback = gun->gameObject()->Find("Body/PutbackPos");
  if (gunBody && putback) {
    // Remember the drawn pose of "Body" once, so drawing restores it exactly.
    if (!FindStowedPose(gunBody))
      stowedPoses_.push_back({Ref<GameObject>(gunBody), gunBody->transform().localPosition(),
                              gunBody->transform().localRotation()});
    // Puts the PutbackPos point on the gun's origin, and so on the holder. With PutbackPos at
    // (0.3, -0.1) in an unscaled Body, Body moves to (-0.3, 0.1) and the two cancel out. Body's
    // own rotation must be 0 for this; the stowed tilt goes on the gun itself in the next step.
    Vec3 p = putback->transform().localPosition();
    gunBody->transform().SetLocalPositionAndRotation(Vec3{-p.x, -p.y, 0}, 0);
    t.SetLocalRotation(putback->transform().localRotation());
  } else {
    t.SetLocalRotation(0);
  }
}

void Player::PutBackWeapon() {
  PlayerBody* pb = body.get();
  if (Weapon* w = weapon.get()) {
    // A gun that is not the secondary goes to the primary holder. Without a body there is no
    // holder, and the gun is switched off where it hangs.
    GameObject* holder =
        pb ? (w == secondaryWeapon.get() ? pb->secondaryWeaponHolder.get() : pb->primaryWeaponHolder.get())
           : nullptr;
    if (holder) w->gameObject()->SetParent(holder, false);
    PutBack(w);
    weapon = {};  // stowed: no gun in hand until the next draw
    onShoot = false;
    return;
  }
  // Reached only with no gun in hand. Unlike a gun, the melee weapon keeps its reference when
  // stowed, which is why HoldWeapon and Die look at its parent to tell whether it is in hand.
  if (MeleeWeapon* m = meleeWeapon.get()) {
    if (pb && pb->meleeWeaponHolder) m->gameObject()->SetParent(pb->meleeWeaponHolder.get(), false);
    m->transform().SetLocalPosition({0, 0, 0});
    m->transform().SetLocalRotation(0);
    m->SetEnabled(false);
    SetAnimatorEnabled(m->animator, false);
  }
}

void Player::EquipWeaponByHolder(GameObject* holder) {
  PlayerBody* pb = body.get();
  // A drawn weapon leaves its holder, so asking for the one already in hand finds the holder empty
  // and changes nothing. The test comes before PutBackWeapon, so a request that cannot be met
  // leaves the current weapon drawn.
  if (isPlacingItem || !holder || !pb || holder->children().empty()) return;
  GameObject* drawn = holder->children().front();
  PutBackWeapon();
  if (Weapon* gun = drawn->GetComponent<Weapon>()) {
    pb->RestArm();
    weapon = Ref<Weapon>(gun);
    drawn->SetParent(pb->gunPivot.get(), false);
    if (GameObject* gunBody = drawn->Find("Body"))
      if (StowedPose* pose = FindStowedPose(gunBody))
        gunBody->transform().SetLocalPositionAndRotation(pose->localPosition, pose->localRotation);
    drawn->transform().SetLocalPosition({0, 0, 0});
    // The gun starts tilted down by 45 degrees, and HoldWeapon then turns it level over the next
    // frames.
    drawn->transform().SetLocalRotation(-45);
    gun->SetEnabled(true);
    SetAnimatorEnabled(gun->animator, true);
    if (GameObject* grip = gun->leftHandHandler.get()) grip->SetActive(true);
    gun->player = Ref<Player>(this);
    if (MeleeWeapon* m = meleeWeapon.get()) {
      if (Animator* a = m->animator.get()) a->Rebind();
      m->Sleep();
      // Only the reference is dropped. The melee weapon still hangs in its holder, where
      // EquipMeleeWeapon finds it again as the first child.
      meleeWeapon = {};
    }
  } else if (MeleeWeapon* m = drawn->GetComponent<MeleeWeapon>()) {
    meleeWeapon = Ref<MeleeWeapon>(m);
    drawn->SetParent(pb->meleeWeaponPivot.get(), false);
    drawn->transform().SetLocalPosition({0, 0, 0});
    drawn->transform().SetLocalRotation(0);
    m->SetEnabled(true);
    SetAnimatorEnabled(m->animator, true);
    weapon = {};
    m->Weakup();
    if (Animator* a = m->animator.get()) a->Play("Change");
  } else {
    return;
  }
  ItemCache::LoadItemCache();
  // Worked out from the record and the suit, not from the current speed, so repeated swaps do not
  // add up. Record speed 4, suit bonus 1 and weight 20 give 5 - 2 = 3; a very heavy item stops at
  // 1.
  if (Item* item = ItemCache::FindItem(StripClone(drawn->name())); item && item->weight > 0)
    speed = std::max(1.0f, RecordSpeed() + pb->speed - item->weight / 10);
  if (Animator* a = pb->animator.get()) a->SetFloat("speed", speed);
  // While this is set, HoldWeapon levels the gun at a rate of 2 * speed instead of strength.
  changingWeapon = true;
}

void Player::EquipPrimaryWeapon() {
  if (PlayerBody* pb = body.get()) EquipWeaponByHolder(pb->primaryWeaponHolder.get());
}
void Player::EquipSecondaryWeapon() {
  if (PlayerBody* pb = body.get()) EquipWeaponByHolder(pb->secondaryWeaponHolder.get());
}
void Player::EquipMeleeWeapon() {
  if (PlayerBody* pb = body.get()) EquipWeaponByHolder(pb->meleeWeaponHolder.get());
}

void Player::SwapWeapon() {
  if (isDead) return;
  // With the primary in hand this goes to the secondary; with the secondary, a melee weapon or
  // nothing in hand it goes to the primary. If the wanted holder is empty, the current weapon
  // stays.
  if (weapon && weapon.get() == primaryWeapon.get())
    EquipSecondaryWeapon();
  else
    EquipPrimaryWeapon();
}

void Player::SwapMeleeWeapon() {
  if (isDead) return;
  EquipMeleeWeapon();
}

// ---------------------------------------------------------------- fighting

bool Player::Holds(const Component* item) const {
  // The null test is needed because with no gun in hand weapon.get() is null too, and a null item
  // would count as held.
  return item && weapon.get() == item;
}

SuitRig* Player::Suit() const {
  return body.get();
}

Collider* Player::ChestCollider() const {
  const PlayerBody* suit = body.get();
  if (!suit) return nullptr;
  for (const Ref<Collider>& ref : suit->colliders)
    if (Collider* c = ref.get(); c && c->gameObject()->name() == "ChestRb") return c;
  return nullptr;
}

bool Player::IsReloading() const {
  Weapon* w = weapon.get();
  return w && w->onReload;
}

bool Player::IsKicking() const {
  PlayerBody* pb = body.get();
  Animator* a = pb ? pb->animator.get() : nullptr;
  // A kick lasts as long as the animator stays in the kick state; no separate flag has to be
  // cleared. Kick uses this to refuse a second start, and Move has its own test of the same state.
  return a && a->IsInState(kKickState, 0);
}

void Player::StartAttack() {
  if (isDead) return;
  if (Weapon* w = weapon.get()) {
    // While an item is being placed, only a gun with autoCocking may fire.
    if (isPlacingItem && !w->autoCocking) return;
    onShoot = true;
    // A gun that is already reloading gets OpenFire even with no ammo, so a second reload is not
    // started. An empty gun that is not reloading gets Reload instead. onShoot is set in both
    // cases, so Aim follows the pointer either way.
    if (w->onReload || w->ammo > 0)
      w->OpenFire();
    else
      w->Reload();
  } else if (MeleeWeapon* m = meleeWeapon.get(); m && !isPlacingItem) {
    m->Attack();
  }
}

void Player::StopAttack() {
  Weapon* w = weapon.get();
  if (!w) return;
  // Letting go with an empty gun starts the reload, so the player need not attack again to get
  // one.
  if (!w->onReload && w->ammo <= 0) w->Reload();
  onShoot = false;
  w->Stop();
}

void Player::UpdatePointerPos(const PointerEventData& e) {
  UpdatePointerPos(e.position);
}
void Player::UpdatePointerPos(Vec2 p) {
  // Kept in screen coordinates and turned into a world point by Aim each frame, so the aim stays
  // right while the camera or the player moves. Aim takes exactly (0, 0) as no pointer yet.
  lastPointerPos = Vec3{p.x, p.y, 0};
}

void Player::ReloadWeapon() {
  if (Weapon* w = weapon.get()) w->Reload();
}

void Player::Kick() {
  if (isDead || isPlacingItem || IsKicking()) return;
  PlayerBody* pb = body.get();
  Animator* a = pb ? pb->animator.get() : nullptr;
  if (!a) return;
  kickCount = 0;
  a->Play(kKickState, 0);
}

void Player::ThrownItem(int index) {
  if (isDead || isPlacingItem || index < 0 || IsReloading()) return;
  GameContext* game = GameContext::Find();
  GameObject* bar = game ? game->ItemBarView() : nullptr;
  if (!bar || index >= static_cast<int>(bar->children().size())) return;
  GameObject* button = bar->children()[static_cast<size_t>(index)];
  // The button's name without its clone suffix is the catalogue name, so the children of the item
  // bar must keep the names of their items.
  std::string name = StripClone(button->name());
  ItemCache::LoadItemCache();
  Item* item = ItemCache::FindItem(name);
  if (!item) return;
  const GameObject* t = item->prefab.empty() ? nullptr : Templates::Get(item->prefab);
  // The template itself is examined, so nothing is instantiated for an item that cannot be thrown.
  Tool* tool = t ? t->GetComponentInChildren<Tool>(true) : nullptr;
  if (!tool || !tool->isThrowable()) return;
  game->CancelPlaceTools();
  game->ChoosePlaceTools(button);
  game->ConfirmPlaceTools();
}

// ---------------------------------------------------------------- damage

float Player::Armor() const {
  // Read from the suit on each call, so the value falls as Hurt wears the armor down. Without a
  // body it is 0, as in the three getters below.
  return body ? body->armor : 0;
}
float Player::VomitResistance() const {
  return body ? body->vomitResistance : 0;
}
float Player::BacklashChance() const {
  return body ? body->backlashChance : 0;
}
float Player::BacklashDamage() const {
  return body ? body->backlashDamage : 0;
}

int Player::DayFactor(int day) {
  // Integer division makes steps: days up to 399 give 1, day 400 gives 2 and day 600 gives 3.
  int f = day / 200;
  return f >= 2 ? f : 1;
}

void Player::Hurt(float damage) {
  if (const GameContext* game = GameContext::Find(); isDead || (game && game->exited)) return;
  // The opening story cannot end a run before its first day has begun.
  if (const GameContext* game = GameContext::Find(); game && game->storyState > 0) return;
  const bool playground = IsPlayground();
  // Scaled before the armor is charged, so later days wear out armor faster as well as health.
  if (!playground) damage *= static_cast<float>(DayFactor(DO::Campaign().day));
  PlayerBody* pb = body.get();
  // Any armor left takes the whole hit: armor 5 against damage 20 drops to 0 and health is
  // untouched. Health falls from the next hit on, and only outside the playground.
  if (pb && pb->armor > 0) {
    pb->armor = std::max(pb->armor - damage, 0.0f);
  } else if (!playground) {
    DO::Campaign().playerHealth -= damage;
  }
  health = DO::Campaign().playerHealth;
  if (shake.strength > 0) CameraShaker::ShakeAll(shake);
  if (DO::Campaign().playerHealth < 50 && !hurtAudios.empty())
    if (AudioSource* src = audioSource.get()) src->PlayOneShot(Random::Global().Pick(hurtAudios));
  // The state is looked up first because not each controller need have it; without it the hit
  // plays no animation.
  if (Animator* a = gameAnimator.get(); a && a->controller() && !a->controller()->layers.empty() &&
                                        a->controller()->layers[0].FindState("HurtPlayer") >= 0)
    a->Play("HurtPlayer");
}

void Player::CheckDeath() {
  // Reads the record rather than the `health` copy, so a loss written there by other code counts
  // too. Hurt does not kill by itself; death follows at the next Update.
  if (DO::Campaign().playerHealth > 0) return;
  Die();
  if (GameContext* game = GameContext::Find()) game->Gameover();
}

void Player::Die() {
  if (isDead) return;
  // Set before the teardown, so a repeated call returns at once and the later steps, which destroy
  // objects, run a single time.
  isDead = true;
  onShoot = false;
  if (Weapon* w = weapon.get()) w->Stop();
  PlayerBody* pb = body.get();
  if (pb) {
    // groundLayer is the body layer of the lane last followed, so the limbs fall on the lane where
    // the player stood.
    for (const Ref<Rigidbody>& r : pb->rbs)
      if (Rigidbody* limb = r.get()) limb->gameObject()->SetLayer(groundLayer);
    // The animator and the arm solvers would go on posing the limbs and work against the physics
    // that now moves them.
    if (Animator* a = pb->animator.get()) Destroy(a);
    for (const Ref<TwoBoneIK>& ik : pb->armSolvers)
      if (TwoBoneIK* s = ik.get()) s->SetEnabled(false);
    if (TwoBoneIK* s = pb->ikManager.get()) s->SetEnabled(false);
  }
  // The root is halted and frozen, so the limbs fall while the player object stays in place.
  if (Rigidbody* root = rb.get()) {
    root->SetVelocity({0, 0});
    root->SetAngularVelocity(0);
    root->SetConstraints(kFreezeAll);
  }
  if (pb) {
    // The trunk, head and thighs turn solid and land on the lane; the arms stay
    // trigger areas and hang free. In side view every limb overlaps another: solid
    // arms would push against the trunk for ever and the body would crawl away.
    for (const Ref<Collider>& c : pb->colliders)
      if (Collider* shape = c.get(); shape && !IsArmLimb(shape->gameObject(), *pb)) shape->SetTrigger(false);
    // What hangs on the body (stowed guns and their magazines) stops pushing: a
    // kinematic magazine inside a falling trunk would shove it along the street.
    for (Collider* shape : pb->gameObject()->GetComponentsInChildren<Collider>(true)) {
      // Limbs are recognised by being listed in the body's colliders; any other collider found
      // below the body is gear.
      const bool limb = std::any_of(pb->colliders.begin(), pb->colliders.end(),
                                    [shape](const Ref<Collider>& c) { return c.get() == shape; });
      if (!limb) shape->SetTrigger(true);
    }
    for (const Ref<Rigidbody>& r : pb->rbs) {
      Rigidbody* limb = r.get();
      if (!limb) continue;
      limb->SetBodyType(BodyType::Dynamic);
      // The head gets an impulse of -200 to -300 along x, times kPushStep, which topples the body
      // to the left.
      if (limb->gameObject()->name() == "HeadRb")
        limb->AddForce(Vec2{-100 * Random::Global().Range(2.0f, 3.0f), 0} * kPushStep, ForceMode::Impulse);
    }
    if (GameObject* h = pb->leftHandJoint.get()) Destroy(h);
    if (GameObject* h = pb->rightHandJoint.get()) Destroy(h);
    if (Collider* k = pb->kickCollider.get()) Destroy(k->gameObject());
  }
  MeleeWeapon* m = meleeWeapon.get();
  // Only what is in hand is destroyed. A melee weapon away from the pivot is stowed, so the gun is
  // taken instead, if there is one.
  if (m && pb && m->gameObject()->parent() == pb->meleeWeaponPivot.get())
    Destroy(m->gameObject());
  else if (Weapon* w = weapon.get())
    Destroy(w->gameObject());
  for (PlayerTargetJoint* ptj : gameObject()->GetComponentsInChildren<PlayerTargetJoint>(true)) {
    // A target joint pulls its body towards a point and would hold the limbs up. It is destroyed
    // before the component through which it is reached.
    if (TargetJoint* j = ptj->tj.get()) Destroy(j);
    Destroy(ptj);
  }
  // The body twitches now and then while it lies there.
  Invoke("DeadBodyShake", kDeadShakeDelay);
}

void Player::DeadBodyShake() {
  PlayerBody* pb = body.get();
  // A missing chest skips the push but not the next call, so the twitching repeats every 0.5 to 1
  // second with no end of its own.
  if (Rigidbody* chest = pb ? pb->FindRb("ChestRb") : nullptr)
    chest->AddForce(Vec2{0, Random::Global().Range(30.0f, 60.0f)} * kPushStep, ForceMode::Impulse);
  Invoke("DeadBodyShake", Random::Global().Range(0.5f, 1.0f));
}

void Player::PlaySound(const ClipPtr& clip) {
  if (AudioSource* src = audioSource.get(); src && clip) src->PlayOneShot(clip);
}

void Player::PuchAudio() {
  if (puchAudios.empty()) return;
  if (AudioSource* src = audioSource.get()) src->PlayOneShot(Random::Global().Pick(puchAudios), 0.5f);
}

bool Player::IsArmLimb(const GameObject* limb, const PlayerBody& pb) {
  for (const Ref<GameObject>& arm : {pb.leftArm, pb.rightArm, pb.leftForearm, pb.rightForearm})
    if (arm.get() == limb) return true;
  return false;
}

// ---------------------------------------------------------------- per frame

void Player::Aim() {
  Weapon* w = weapon.get();
  PlayerBody* pb = body.get();
  GameObject* pivot = pb ? pb->gunPivot.get() : nullptr;
  // When not shooting, the pivot simply keeps its last angle.
  if (!w || !pivot || !onShoot || (lastPointerPos.x == 0 && lastPointerPos.y == 0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  // With the camera at z = -10 the depth is 10, which puts the point on the z = 0 plane where Move
  // keeps the player.
  float depth = -cam->transform().position().z;
  Vec3 point = cam->ScreenToWorld(lastPointerPos.xy(), depth);
  Vec3 p = pivot->transform().position();
  float angle = AimAngle(point.xy(), p.xy(), w->offset.y);
  // A hair of tolerance keeps "straight down" (-90°) inside despite rounding.
  if (angle > kAimUp + 1e-3f || angle < kAimDown - 1e-3f) return;
  pivot->transform().SetRotation(angle);
}

float Player::AimAngle(Vec2 target, Vec2 pivot, float muzzleOffsetY) {
  // Subtracting the muzzle offset aims the barrel line rather than the pivot at the target. Pivot
  // (0, 0), offset 0.2 and target (3, 3.2) give atan2(3, 3), which is 45 degrees.
  return std::atan2(target.y - pivot.y - muzzleOffsetY, target.x - pivot.x) * 180.0f / 3.14159265f;
}

void Player::Move() {
  PlayerBody* pb = body.get();
  Animator* a = pb ? pb->animator.get() : nullptr;
  // A kick roots the player: the walk animation is zeroed and the position is left alone.
  if (a && a->IsInState(kKickState, 0)) {
    a->SetFloat("xInput", 0);
    a->SetFloat("yInput", 0);
    return;
  }
  if (isPlacingItem) return;
  const GameContext* game = campaignGame ? campaignGame.get() : GameContext::Find();
  // While storyState is above 0 the controls are not read, and the xInput and yInput already held
  // go on driving the walk.
  if (!game || game->storyState <= 0) {
    xInput = 0;
    yInput = 0;
    float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    if (VirtualJoystick* stick = joystick.get()) {
      if (stick->Horizontal() != 0) xInput = stick->Horizontal() + h;
      if (stick->Vertical() != 0) yInput = stick->Vertical();
    }
    // Applied after the stick, so an axis that is not zero overrides it.
    if (h != 0) xInput = h;
    if (v != 0) yInput = v;
  }
  Vec3 pos = transform().position();
  // Only outward input is cancelled, so a player past an edge can still walk back in.
  if (pos.x > MaxMoveX && xInput > 0) xInput = 0;
  if (pos.x < MinMoveX && xInput < 0) xInput = 0;
  if (a) {
    a->SetFloat("xInput", xInput);
    a->SetFloat("yInput", yInput);
  }
  float dt = Time::deltaTime();
  float s = EffectiveSpeed();
  // Walking along the street is three times as fast as changing lanes: at speed 5, full input and
  // a frame of 0.02 s, x moves 0.12 and y moves 0.04.
  pos.x += dt * s * xInput * 1.2f;
  pos.y += dt * s * yInput * 0.4f;
  pos.z = 0;
  // Keep to the street: between the first and the last lane.
  if (!Ground::groundColliders.empty()) {
    float top = -1e9f, bottom = 1e9f;
    for (const Ref<GameObject>& strip : Ground::groundColliders)
      if (GameObject* g = strip.get()) {
        top = std::max(top, g->transform().position().y);
        bottom = std::min(bottom, g->transform().position().y);
      }
    // If no strip in the list is alive, top stays at -1e9 and bottom at 1e9; this test then skips
    // the clamp, which is undefined when its lower bound exceeds the upper.
    if (top >= bottom) pos.y = std::clamp(pos.y, bottom, top);
  }
  transform().SetPosition(pos);
}

float Player::EffectiveSpeed() const {
  // At speed 5, walking left gives 4, and three zombies in contact bring that down to 1. The floor
  // of 0.1 keeps a crowd from making the speed negative, which would reverse the walk.
  float a = xInput < 0 ? speed * 0.8f : speed;
  if (zombieContactCount > 0) a = std::max(a - static_cast<float>(zombieContactCount), 0.1f);
  return a;
}

void Player::HoldWeapon() {
  PlayerBody* pb = body.get();
  if (!pb) return;
  // Runs from LateUpdate, after Aim and Move, so the hands follow this frame's gun angle and
  // position.
  GameObject* leftIK = pb->leftHandIK.get();
  GameObject* rightIK = pb->rightHandIK.get();
  auto put = [](GameObject* target, GameObject* at) {
    if (target && at) target->transform().SetPosition(at->transform().position().xy());
  };
  Weapon* w = weapon.get();
  MeleeWeapon* m = meleeWeapon.get();
  // A melee weapon counts as in hand only while it hangs from the pivot (not stowed for placing).
  if (m && m->gameObject()->parent() != pb->meleeWeaponPivot.get()) m = nullptr;
  if (w) {
    put(leftIK, releaseLeftHand ? pb->leftHandJoint.get() : w->leftHandHandler.get());
    if (releaseRightHand) {
      put(rightIK, pb->rightHandJoint.get());
    } else {
      put(rightIK, w->rightHandHandler.get());
      float k = changingWeapon ? 2 * speed : strength;
      Transform& t = w->transform();
      // Turns the gun by a fraction of the angle still left, so it slows as it nears level. With k
      // = 6 and a frame of 0.02 s the fraction is 0.12, and -45 becomes -39.6. SlerpAngle caps the
      // fraction at 1, so a long frame cannot overshoot.
      t.SetLocalRotation(SlerpAngle(t.localRotation(), 0, k * Time::deltaTime()));
      if (GameObject* pivot = pb->gunPivot.get()) t.SetPosition(pivot->transform().position().xy());
    }
  } else if (m) {
    put(leftIK, releaseLeftHand ? pb->leftHandJoint.get() : m->leftHandHandle.get());
    put(rightIK, releaseRightHand ? pb->rightHandJoint.get() : m->rightHandHandle.get());
  } else {
    // Empty hands rest (or follow the throwing and placing clips).
    put(leftIK, pb->leftHandJoint.get());
    put(rightIK, pb->rightHandJoint.get());
  }
  if (GameObject* hand = pb->rightHand.get()) {
    if (!w || releaseRightHand) {
      hand->transform().SetLocalRotation(-20);
    } else if (GameObject* grip = w->rightHandHandler.get()) {
      hand->transform().SetRotation(grip->transform().rotation() + 90);
    }
  }
  // m is null here when the melee weapon is stowed, so this resets one still hanging from the
  // pivot, unless the tool being placed is throwable.
  if (m && isPlacingItem) {
    Tool* tool = placingTool.get();
    if (!tool || !tool->isThrowable()) {
      m->transform().SetLocalPosition({0, 0, 0});
      m->transform().SetLocalRotation(0);
    }
  }
  // Solve the arms now so the hands sit on the grips in this frame's picture.
  for (const Ref<TwoBoneIK>& ik : pb->armSolvers)
    if (TwoBoneIK* s = ik.get(); s && s->isActiveAndEnabled()) s->Solve();
}

// ---------------------------------------------------------------- lanes

void Player::OnTriggerEnter(Collider* other) {
  if (isDead || !other || !Ground::IsLaneStrip(*other->gameObject())) return;
  FollowLane(other->gameObject()->layer());
}

void Player::TrackLane() {
  // The lane under the player is the nearest strip.
  const float y = transform().position().y;
  // Judged by height each frame, so the lane is also right when no trigger was entered, as at the
  // start. On a tie the strip listed first wins.
  GameObject* lane = nullptr;
  for (const Ref<GameObject>& strip : Ground::groundColliders) {
    GameObject* g = strip.get();
    if (g &&
        (!lane || std::fabs(g->transform().position().y - y) < std::fabs(lane->transform().position().y - y)))
      lane = g;
  }
  if (!lane) return;
  // Bodies use the layer groundTotal above their lane's: with a groundTotal of 4, lane layer 12
  // means body layer 16. The comparison below limits FollowLane to real changes.
  int bodyLayer = lane->layer() + Ground::groundTotal;
  if (bodyLayer != groundLayer) FollowLane(lane->layer());
}

void Player::FollowLane(int laneLayer) {
  const int bodyLayer = laneLayer + Ground::groundTotal;
  for (Weapon* w : {primaryWeapon.get(), secondaryWeapon.get()}) {
    if (!w) continue;
    // Shells get their own offset on top of the body layer, held within 24 to 31: body layer 16
    // with a colliderLayer of 4 makes 20, which is raised to 24.
    if (BulletShell* shell = w->bulletShell.get())
      shell->gameObject()->SetLayer(std::clamp(bodyLayer + shell->colliderLayer, 24, 31));
    if (Magazine* mag = w->magazine.get()) mag->gameObject()->SetLayer(bodyLayer);
  }
  // Remembered for TrackLane's comparison and for Die, which moves the limbs to this layer.
  groundLayer = bodyLayer;
}
