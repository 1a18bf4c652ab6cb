/*
 * Runs a gun from trigger pull to reload. For a gun held by a player, Update calls Fire or
 * ReloadStep, with onReload choosing between them. Fire checks trigger, cocking, ammunition and
 * rate, sends the damage as a projectile or rays, and leaves recoil, cocking and cases to
 * AfterShot. Reload starts an animation whose events come back by name through Messages, while
 * ReloadStep moves the hand between those events. MagazineChanged refills the gun, but only Cocked
 * ends a normal reload and lets it fire again.
 */
#include "weapons/Weapon.h"

#include <algorithm>

#include "bodies/BodyPart.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "state/DO.h"
#include "weapons/Bow.h"
#include "weapons/BulletFire.h"
#include "weapons/BulletShell.h"
#include "weapons/FlamethowerFire.h"
#include "weapons/Magazine.h"
#include "world/GameContext.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"
#include "world/SuitRig.h"

using namespace engine;

namespace {
constexpr float kLastRoundClipDelay = 0.15f;  // seconds from the last shot to the clip flying out
constexpr float kTraceLife = 0.02f;           // seconds a bullet trace is drawn
constexpr float kTraceStartShare = 0.2f;      // a trace starts up to this share of the ray ahead
constexpr float kPelletDistance = 20;         // pellet fan: offsets i - n/2 at this distance
// The cap is reached at recoil 3, since 3 / 60 = 0.05.
constexpr float kRecoilKickPer = 60, kRecoilKickMax = 0.05f;       // backward kick: recoil / 60, at most 0.05
constexpr float kHandSlowZone = 0.2f, kHandSlowFactor = 1.0f / 8;  // the hand slows near the magazine
constexpr float kHandReach = 0.05f;         // the hand has arrived within this distance
constexpr float kDroppedMagazineLife = 15;  // seconds a dropped magazine lies on the road
constexpr int kBigMagazine = 50;            // above this, cases are skipped when the game runs slow
constexpr float kSlowFrameRate = 20;

double Now() {
  return Time::time();
}

// Returns the target itself once it is within one step, so the hand cannot overshoot. From (0, 0)
// towards (3, 4) with step 1 the result is (0.6, 0.8).
Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float len = d.Length();
  return len <= step || len == 0 ? to : from + d * (step / len);
}
}  // namespace

void Weapon::RemapRefs(const CloneMap& map) {
  map.Remap(player);
  map.Remap(animator);
  map.Remap(rightHandHandler);
  map.Remap(leftHandHandler);
  map.Remap(magazineHandler);
  map.Remap(bulletFire);
  map.Remap(bulletLine);
  map.Remap(bulletShell);
  map.Remap(magazineWell);
  map.Remap(magazinePos);
  map.Remap(audioSource);
  map.Remap(bulletClip);
  map.Remap(projectileObject);
  map.Remap(launcherSmoke);
  map.Remap(magazine);
  map.Remap(dropMagazine);
}

const MessageTable<Weapon>& Weapon::Messages() {
  static const MessageTable<Weapon> table{
      {"TakeMagazion",
       [](Weapon& x, const MessageArg& a) {
         // An event without an object, or with one that is not a GameObject, falls back to the
         // gun's own reloading hand.
         auto* hand = dynamic_cast<GameObject*>(a.objectValue);
         x.TakeMagazion(hand ? hand : x.ReloadHand());
       }},
      {"MagazineReleased", &Weapon::MagazineReleased},
      {"MagazineChanged", &Weapon::MagazineChanged},
      {"Cocked", &Weapon::Cocked},
      {"StopAnimator", &Weapon::StopAnimator},
      {"BulletOut", &Weapon::BulletOut},
      {"BulletClipOut", &Weapon::BulletClipOut},
      {"PlayAudio", [](Weapon& x, const MessageArg& a) { x.PlayAudio(AudioLibrary::Get(a.stringValue)); }},
      {"PlayAnimation", [](Weapon& x, const MessageArg& a) { x.PlayAnimation(a.stringValue); }},
  };
  return table;
}

// ---- set-up ----

void Weapon::Awake() {
  // Settled before the tools return below, because ShotRaycast and BulletOut consult it for tools
  // as well.
  if (const BulletFire* muzzleFx = bulletFire.get())
    muzzle = muzzleFx->IsLaser()    ? MuzzleKind::Laser
             : muzzleFx->IsStream() ? MuzzleKind::Stream
                                    : MuzzleKind::Flash;
  if (isTools) return;
  cocked = true;
  ammo = capacity;
  newMagazineChanged = true;
  // The first child of the seat is taken as the loaded magazine, so its place among the children
  // matters.
  if (const GameObject* seat = magazinePos.get(); seat && !seat->children().empty())
    magazine = Ref<Magazine>(seat->children().front()->GetComponent<Magazine>());
  // A plain sum of two local positions: a muzzle at (0.5, 0.1) in a Body at (0.1, 0) gives (0.6,
  // 0.1). Rotation and scale play no part.
  offset = {};
  if (BulletFire* muzzleFx = bulletFire.get()) offset = muzzleFx->transform().localPosition().xy();
  if (const GameObject* body = gameObject()->Find("Body")) offset += body->transform().localPosition().xy();
  if (BulletFire* muzzleFx = bulletFire.get(); muzzleFx && muzzleFx->IsStream()) muzzleFx->StopPs();
}

// The rate is set once, at the start: speed 0 plays at 0.5, speed 2 at 1. Controllers without a
// "speed" parameter are left alone.
void Weapon::Start() {
  // Trained players reload and cock faster.
  if (const PlayerLink* owner = player.get())
    if (Animator* a = animator.get(); a && a->ParameterId("speed") >= 0)
      a->SetFloat("speed", owner->speed * 0.25f + 0.5f);
}

void Weapon::Update() {
  if (!IsPlayerGun()) return;
  if (!onReload)
    Fire();
  else
    ReloadStep();
}

// ---- firing ----

void Weapon::OpenFire() {
  // Recorded even during a reload, when the sounds and the fireSince clock are left untouched.
  onFire = true;
  if (onReload) return;
  if (warmupAudio) {
    if (AudioSource* source = audioSource.get()) {
      source->loop = false;
      source->clip = warmupAudio;
      source->Play();
    }
    // A time in the future holds Fire back: a 1.2 s clip started at time 10 allows the first shot
    // at 11.2. Charging time is counted from the same moment.
    fireSince = Now() + warmupAudio->length();  // the first shot waits for the spin-up
  } else if (fireLoopAudio) {
    fireSince = Now();
  }
}

void Weapon::Fire() {
  const double now = Now();
  if (now < fireSince) return;
  const bool playerGun = IsPlayerGun();
  if (playerGun) {
    // Stop clears onFire, so an empty gun passes here once per trigger pull rather than on every
    // frame.
    if (ammo == 0 && onFire) {
      Stop();
      return;
    }
    const PlayerLink* owner = player.get();
    if (!cocked || !owner->controllable || !onFire) return;
  }
  // At 600 rpm shots are at least 60 / 600 = 0.1 s apart.
  if (now < lastFireAt + 60.0 / rpm) return;

  // A charging gun sends no damage here; Stop does that on release. Each stage whose duration has
  // been reached overwrites the gun's values once, so the stages must be listed by rising duration
  // for the strongest reached to remain in force. The rest of Fire, ammunition use included, still
  // runs at the rpm pace while the charge builds.
  if (!chargeConfigs.empty()) {
    const double held = now - fireSince;
    for (ChargeConfig& stage : chargeConfigs) {
      if (stage.hasApplied || stage.duration > held) continue;
      damage = stage.damage;
      penetration = stage.penetration;
      stoppingPower = stage.stoppingPower;
      recoil = stage.recoil;
      _chargeShakePower = stage.shakePower;
      fireAudio = stage.fireAudio;
      stage.callback.Invoke();
      stage.hasApplied = true;
    }
    if (chargeConfigs.back().duration <= held) {
      Stop();  // fully charged: the shot goes off by itself
      return;
    }
  } else {
    SendDamage();
  }

  if (AudioSource* source = audioSource.get()) {
    if (fireLoopAudio) {
      // The loop is started only when it is not already playing, otherwise each shot would restart
      // it from the beginning.
      if (source->clip != fireLoopAudio || !source->isPlaying()) {
        source->clip = fireLoopAudio;
        source->loop = true;
        source->Play();
      }
    } else if (lastAmmoAudio && ammo == 1) {
      // The count is still the one before this shot, so 1 means the last round is leaving now.
      source->PlayOneShot(lastAmmoAudio);
      Invoke("BulletClipOut", kLastRoundClipDelay);
    } else if (fireAudio) {
      source->PlayOneShot(fireAudio);
    }
  }
  if (ParticleEmitter* smoke = launcherSmoke.get()) smoke->Play();
  lastFireAt = now;
  // Comes after the choice of sound, which needs the old count, and before AfterShot, which needs
  // the rounds left.
  if (!UnlimitedAmmo()) ammo -= 1;

  if (BulletFire* muzzleFx = bulletFire.get()) {
    if (muzzleFx->IsLaser()) {
      // Laser and stream stay on until Stop switches them off; a flash is a fresh copy for each
      // shot.
      muzzleFx->gameObject()->SetActive(true);
    } else if (muzzleFx->IsStream()) {
      muzzleFx->StartPs();
    } else {
      const Transform& at = muzzleFx->transform();
      if (GameObject* flash = Templates::Instantiate(*muzzleFx->gameObject(), at.position(), at.rotation()))
        flash->SetActive(true);
    }
  }
  if (playerGun)
    AfterShot();
  else {
    // A gun without a player, or a tool, has no cocking animation to wait for, so it is ready
    // again at once and drops its case directly.
    cocked = true;
    BulletOut();
  }
}

void Weapon::AfterShot() {
  player->changingWeapon = false;
  if (recoil != 0) Recoil();
  if (shakePower > 0) {
    shake.strength = shakePower;
    CameraShaker::ShakeAll(shake);
  }
  // Clearing onFire here is what limits a gun that is not automatic to one shot per OpenFire.
  if (!automatic) Stop();
  if (!autoCocking) {
    if (ammo > 0) {
      // Fire is blocked until the animation's Cocked event. After the last round nothing is
      // cocked, as the reload will do it.
      cocked = false;
      PlayAnimation("Cock" + BaseName());  // its events eject the case and call Cocked
    }
    return;
  }
  if (ammo > 0) cocked = true;
  if (!isBulletStay) BulletOut();
}

void Weapon::Recoil() {
  // A hand-edited record may hold no strength at all; it then counts as 1.
  const float strength = DO::Campaign().playerStrength > 0 ? DO::Campaign().playerStrength : 1;
  // Recoil 10 draws from -2 to 10 degrees; a strength of 2 halves that to -1 to 5.
  const float r = Random::Global().Range(-recoil / 5, recoil);  // mostly muzzle-up
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() + r / strength);
  Vec3 p = t.localPosition();
  p.x -= std::min(recoil / kRecoilKickPer, kRecoilKickMax);
  t.SetLocalPosition(p);
}

// The steps only rise through a reload: half a second on the way gives 0.5 * 0.45 = 0.225, the
// wait is capped at 0.45, then come 0.5 with the magazine in hand, 0.8 at the handler and 1 when
// done.
float Weapon::ReloadProgress() const {
  if (!onReload) return 1;
  if (newMagazineReady) return 0.8f;
  if (newMagazinePickedUp) return 0.5f;
  // On the way to the magazine: the hand usually gets there within a second.
  return std::clamp(static_cast<float>(Now() - lastRealodAt), 0.0f, 1.0f) * 0.45f;
}

// Applies only to the gun its owner currently holds, and only in the playground. It stops the
// count from falling but does not fill an empty gun.
bool Weapon::UnlimitedAmmo() const {
  const PlayerLink* owner = player.get();
  return owner && !isTools && owner->Holds(this) && owner->IsPlayground() && DO::Playground().unlimitedAmmo;
}

GameObject* Weapon::MuzzleObject() const {
  BulletFire* muzzleFx = bulletFire.get();
  return muzzleFx ? muzzleFx->gameObject() : gameObject();
}

void Weapon::SendDamage() {
  const Transform& muzzleAt = MuzzleObject()->transform();
  if (const GameObject* shell = projectileObject.get()) {
    // A projectile placed in the gun leaves from where it sits; a loose template leaves the muzzle.
    const Vec3 from = shell->world() ? shell->transform().position() : muzzleAt.position();
    GameObject* copy = Templates::Instantiate(*shell, from, transform().rotation());
    if (copy) {
      // A flame carries the damage of the gun that threw it.
      if (FlamethowerFire* flame = copy->GetComponent<FlamethowerFire>(); flame && !flame->weapon)
        flame->weapon = Ref<Weapon>(this);
      copy->SetActive(true);
      if (Rigidbody* body = copy->GetComponent<Rigidbody>())
        body->SetVelocity(transform().right() * projectileForce);
    }
    const BulletFire* muzzleFx = bulletFire.get();
    // Hides the magazine that stands for the loaded projectile; Reload shows it again. A stream
    // gun keeps its magazine in view.
    if (!(muzzleFx && muzzleFx->IsStream()))
      if (Magazine* loaded = magazine.get())
        loaded->gameObject()->SetActive(false);  // the loaded round has left
    return;
  }
  if (burstCount <= 0) {
    ShotRaycast(muzzleAt.right(), kShotLength);
    return;
  }
  const int n = burstCount;
  // Five pellets get offsets -2 to 2 at distance 20, so the outermost leave about 5.7 degrees off
  // the axis; four get -2 to 1.
  for (int i = 0; i < n; ++i)
    ShotRaycast(muzzleAt.TransformDirection(Vec2{kPelletDistance, float(i - n / 2)}).Normalized(),
                kShotLength);
}

// Each limb is struck first and then takes its resistance from the budget: with penetration 10 and
// resistance 6 the first limb leaves 4, the second leaves -2 and ends the ray there. The hits must
// therefore come in order along the ray. Even with penetration 0 the first limb is struck.
void Weapon::ShotRaycast(Vec2 direction, float length) {
  const Vec2 origin = MuzzleObject()->transform().position().xy();
  const std::vector<RaycastHit> hits =
      Physics::RaycastAll(origin, direction, length, uint32_t(Ground::shootableLayerMask));
  Vec2 end = origin + direction * length;
  float budget = penetration;
  for (const RaycastHit& hit : hits) {
    GameObject* limb = hit.collider ? hit.collider->gameObject() : nullptr;
    // A body that died earlier on this ray is already "Ground" and no longer stops it.
    if (!limb || !limb->CompareTag("Body")) continue;
    BodyPart* part = limb->GetComponent<BodyPart>();
    if (!part) continue;
    part->Struck(this, Vec3(direction), hit.point);
    budget -= part->resistance;
    if (budget <= 0) {
      end = hit.point;
      break;
    }
  }
  const GameObject* line = bulletLine.get();
  if (!line || muzzle == MuzzleKind::Laser || muzzle == MuzzleKind::Stream) return;
  if (GameObject* trace = Templates::Instantiate(*line, Vec3(origin), 0)) {
    trace->SetActive(true);
    if (LineRenderer* r = trace->GetComponent<LineRenderer>()) {
      const Vec2 start = origin + direction * (length * Random::Global().Range(0.0f, kTraceStartShare));
      r->useWorldSpace = true;
      r->SetPositions({Vec3(start), Vec3(end)});
      // Damage 60 draws a trace 60 / 600 + 0.02 = 0.12 wide.
      r->startWidth = r->endWidth = damage / 600 + 0.02f;
    }
    Destroy(trace, kTraceLife);
  }
}

// Does nothing unless the gun is firing. The flag is cleared before OnStopFire is invoked, so a
// listener that calls Stop again returns at once.
void Weapon::Stop() {
  if (!onFire) return;
  AudioSource* source = audioSource.get();
  if (source) source->loop = false;
  onFire = false;
  if (fireLoopAudio && source) source->Stop();

  // Releases the charge: letting go before the first stage is reached sends nothing. Clearing the
  // stage marks afterwards lets the next hold apply them anew.
  if (!chargeConfigs.empty() && !onReload && chargeConfigs.front().hasApplied &&
      chargeConfigs.front().damage > 0) {
    if (source && fireAudio) source->PlayOneShot(fireAudio);
    SendDamage();
    // Works on a copy, so the gun's own shake preset keeps its strength.
    ShakePreset charged = shake;
    charged.strength = _chargeShakePower;
    CameraShaker::ShakeAll(charged);
    for (ChargeConfig& stage : chargeConfigs) stage.hasApplied = false;
    lastFireAt = Now();
  }
  if (source) {
    if (sleepAudio && !onReload) {
      source->clip = sleepAudio;
      source->Play();
    } else {
      source->clip = nullptr;
    }
  }
  if (BulletFire* muzzleFx = bulletFire.get()) {
    if (muzzleFx->IsLaser()) muzzleFx->gameObject()->SetActive(false);
    if (muzzleFx->IsStream()) muzzleFx->StopPs();
  }
  OnStopFire.Invoke();
}

// ---- reloading ----

GameObject* Weapon::ReloadHand() const {
  return rightHandReload ? rightHandHandler.get() : leftHandHandler.get();
}

void Weapon::Reload() {
  PlayerLink* owner = player.get();
  if (!owner || isTools || onReload || owner->isPlacingItem) return;
  newMagazineChanged = false;
  // Must precede onReload = true: Stop skips both the charged shot and sleepAudio during a reload.
  Stop();
  onReload = true;

  Magazine* mag = magazine.get();
  GameObject* seat = magazinePos.get();
  if (seat && mag) {
    const std::string& keep = mag->gameObject()->name();
    // Clears the seat of everything not named like the magazine. The loop walks a copy of the
    // list, so removals cannot disturb it.
    for (GameObject* child : std::vector<GameObject*>(seat->children()))
      if (child->name() != keep) Destroy(child);
  }
  if (!isBulletStay && seat && mag) {
    // The old magazine stays visible in the gun until the animation lets it fall.
    const Transform& was = mag->transform();
    GameObject* copy = Templates::Instantiate(*mag->gameObject(), seat);
    if (copy) {
      // The pose has to be read here, before the real magazine moves to the suit's holder below.
      copy->transform().SetLocalPositionAndRotation(was.localPosition(), was.localRotation());
      copy->SetActive(true);
      dropMagazine = Ref<Magazine>(copy->GetComponent<Magazine>());
    }
  }
  if (mag) {
    const SuitRig* suit = owner->Suit();
    if (GameObject* holder = suit ? suit->magazineHolder.get() : nullptr) {
      mag->gameObject()->SetParent(holder, false);
      mag->transform().SetLocalPosition(Vec3{});
    }
    // The real magazine waits unseen at the holder for the hand to fetch it; TakeMagazion makes it
    // visible again.
    if (SpriteRenderer* r = mag->sr.get()) r->color.a = 0;
  }
  PlayAnimation("Magazine" + BaseName());
  cocked = newMagazinePickedUp = newMagazineReady = false;
  // Undoes the hiding done by SendDamage when the last projectile left.
  if (projectileObject && mag) mag->gameObject()->SetActive(true);
  // Starts the clock for both ReloadProgress and the watchdog in ReloadStep.
  lastRealodAt = Now();
}

void Weapon::ReloadStep() {
  GameObject* hand = ReloadHand();
  const PlayerLink* owner = player.get();
  // TakeMagazion and MagazineChanged put the magazine back in its seat and fill the gun; onReload
  // must then be false, or the Reload call would return without doing anything.
  if (!newMagazinePickedUp && Now() - lastRealodAt > kReloadWatchdog) {
    // The hand never reached the magazine: force the reload through and start afresh.
    TakeMagazion(hand);
    MagazineChanged();
    cocked = true;
    onReload = false;
    if (owner->onShoot) OpenFire();
    Reload();
    return;
  }
  Animator* anim = animator.get();
  // Such a gun has no hand path to follow, so the animator is kept running and the magazine counts
  // as picked up at once.
  if (noReloadPosition) {
    TakeMagazion(hand);
    if (anim) anim->SetEnabled(true);
  } else if (!cocked && hand) {
    // Speed 3 and a frame of 0.02 s give a step of 0.08 units, cut to 0.01 within 0.2 of the
    // magazine.
    const float step = (owner->speed + 1) * Time::deltaTime();
    const Vec2 at = hand->transform().position().xy();
    if (!newMagazinePickedUp) {
      if (const Magazine* mag = magazine.get()) {
        const Vec2 target = mag->transform().position().xy();
        const float slow = Distance(at, target) < kHandSlowZone ? kHandSlowFactor : 1;
        const Vec2 next = MoveTowards(at, target, step * slow);
        hand->transform().SetPosition(next);
        if (Distance(next, target) < kHandReach) TakeMagazion(hand);
      }
    } else if (!newMagazineReady) {
      if (const GameObject* target = magazineHandler.get()) {
        const Vec2 to = target->transform().position().xy();
        const Vec2 next = MoveTowards(at, to, step);
        hand->transform().SetPosition(next);
        if (Distance(next, to) < kHandReach) newMagazineReady = true;
      } else {
        newMagazineReady = true;  // nowhere to bring it: the animation carries on at once
      }
    }
  }
  // Resumes the animation that StopAnimator halted while the hand was moved by code.
  if (newMagazineReady && anim) anim->SetEnabled(true);
}

void Weapon::TakeMagazion(GameObject* hand) {
  Magazine* mag = magazine.get();
  // Once the new magazine is seated, a late event must not pull it out again; a gun with a Bow
  // component is exempt.
  if (!mag || (newMagazineChanged && !gameObject()->GetComponent<Bow>())) return;
  // The hand jumps onto the magazine before becoming its parent, closing whatever gap is left,
  // which may be large when the watchdog forces the pick-up.
  if (hand) hand->transform().SetPosition(mag->transform().position().xy());
  newMagazinePickedUp = true;
  if (SpriteRenderer* r = mag->sr.get()) r->color = Color::White;
  if (hand) {
    mag->gameObject()->SetParent(hand, true);
    mag->transform().SetLocalRotation(0);
  }
}

void Weapon::MagazineChanged() {
  newMagazineChanged = true;
  if (Magazine* mag = magazine.get()) {
    if (GameObject* seat = magazinePos.get()) mag->gameObject()->SetParent(seat, false);
    // The magazine has been a child of the holder and the hand, so its position, turn and scale
    // are reset to fit the seat exactly.
    mag->transform().SetLocalPositionAndRotation(Vec3{}, 0);
    mag->transform().SetLocalScale(Vec3{1, 1, 1});
    if (SpriteRenderer* r = mag->sr.get()) r->color = Color::White;
  }
  ammo = capacity;
}

// Ends a reload as well as the cocking between two shots. If the trigger is still held, OpenFire
// sets onFire again, which Stop had cleared.
void Weapon::Cocked() {
  cocked = true;
  onReload = false;
  if (const PlayerLink* owner = player.get(); owner && owner->onShoot) OpenFire();
}

// Does nothing when Reload made no falling copy, as for guns with isBulletStay.
void Weapon::MagazineReleased() {
  Magazine* drop = dropMagazine.get();
  if (!drop) return;
  // From here on the copy's first contact counts as its landing; Magazine ignores contacts while
  // the body is kinematic.
  if (Rigidbody* body = drop->rb.get()) body->SetBodyType(BodyType::Dynamic);
  drop->transform().SetLocalRotation(float(Random::Global().Range(5, 15)));
  drop->transform().SetLocalScale(Vec3{1, 1, 1});
  Destroy(drop->gameObject(), kDroppedMagazineLife);
}

void Weapon::StopAnimator() {
  if (Animator* a = animator.get()) a->SetEnabled(false);
}

void Weapon::EjectCopy(const BulletShell* shell) const {
  if (!shell) return;
  const Transform& at = shell->transform();
  if (GameObject* copy = Templates::Instantiate(*shell->gameObject(), at.position(), at.rotation()))
    copy->SetActive(true);
}

void Weapon::BulletOut() {
  if (muzzle == MuzzleKind::Laser || muzzle == MuzzleKind::Stream || !chargeConfigs.empty()) return;
  const GameContext* game = GameContext::Find();
  // A gun with capacity 100 drops no cases at 15 frames per second, while one with 30 still does.
  if (capacity > kBigMagazine && game && game->framerate < kSlowFrameRate) return;
  const BulletShell* shell = bulletShell.get();
  if (!isBulletStay) {
    EjectCopy(shell);
    return;
  }
  // The cases stayed in the gun while it fired, so they all fall together: a capacity of 6 drops
  // 6, however many rounds were used.
  for (int i = 0; i < capacity; ++i) EjectCopy(shell);
}

void Weapon::BulletClipOut() {
  EjectCopy(bulletClip.get());
}

void Weapon::PlayAudio(const ClipPtr& clip) {
  if (AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

void Weapon::PlayAnimation(std::string_view state) {
  Animator* a = animator.get();
  if (!a) return;
  // StopAnimator may have left the animator off, so it is switched on before the state is played.
  a->SetEnabled(true);
  a->Play(state);
}

// ---- queries ----

std::string_view Weapon::FireMode() const {
  // Charging stages take precedence over the automatic flag; further down, a self-cocking gun that
  // holds a single round counts as "Manual".
  if (!chargeConfigs.empty()) return "SemiAuto";
  if (automatic) return "FullAuto";
  if (autoCocking && capacity > 1) return "SemiAuto";
  return "Manual";
}

bool Weapon::IsPlayerGun() const {
  return !isTools && player;
}

// Animation states are named after the plain gun, so a copy called "M1911(Clone)" must yield
// "M1911" for "CockM1911" to be found. Repeated suffixes are removed too.
std::string Weapon::BaseName() const {
  std::string name = gameObject()->name();
  constexpr std::string_view kClone = "(Clone)";
  for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
  return name;
}
