#include "creatures/Zombie.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/DamageProfile.h"
#include "creatures/ToolLink.h"
#include "creatures/Vomit.h"
#include "creatures/ZombieTrap.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "state/DO.h"
#include "state/Difficulty.h"
#include "state/GameEvents.h"
#include "state/Item.h"
#include "world/GameContext.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {
constexpr float kHeavyHealth = 500;        // base health above this: always "knockback", never legless
constexpr float kWalkLevelDistance = 5;    // farther than this it walks at its own height
constexpr float kAttractReachX = 2;        // at the attractor within this horizontal distance...
constexpr float kAttractReachY = 0.5f;     // ...and this vertical one
constexpr float kVoiceRange = 15;          // voice fades out over this distance, world units
constexpr float kCrawlerRestSpeed = 0.3f;  // a crawler slower than this starts moving again
constexpr float kVomitRange = 8;           // vomits only at a player closer than this
constexpr float kVomitFirstDelay = 10;     // shortest vomit period, seconds
constexpr float kKnockRest = 0.3f;         // hit and kick immunity after a knock-down, seconds
constexpr float kMaxWakeDelay = 10;        // longest rest after a knock-down, seconds
// Longest a standing zombie may stay unable to move (the longest rest, a
// get-up clip and room for a few knock-downs in a row) before the watchdog
// gets it up, seconds.
constexpr float kMaxStill = 15;
constexpr float kIdleMove = 0.5f;        // walking this far from where it was counts as activity
constexpr float kRemoveAfterDeath = 15;  // the corpse object goes this long after death
constexpr float kDropForce = 50, kDropTorque = 200;
constexpr float kDropPhysicsLife = 3, kDropLife = 20;
constexpr float kBiteEffectLife = 3;

double Now() {
  return Time::time();
}
}  // namespace

void Zombie::RemapRefs(const CloneMap& map) {
  map.Remap(body);
  map.Remap(animalTrap);
  map.Remap(rb);
  map.Remap(col);
  map.Remap(animator);
  map.Remap(attackTarget);
  map.Remap(player);
  map.Remap(contactedPlayerObject);
  map.Remap(dropWhenDown);
  map.Remap(tmpTarget);
}

const MessageTable<Zombie>& Zombie::Messages() {
  static const MessageTable<Zombie> table{
      {"Attack", &Zombie::Attack},
      {"Wakeup", &Zombie::Wakeup},
      {"Vomit", &Zombie::Vomit},
      {"CanMove", &Zombie::CanMove},
      {"CannotMove", &Zombie::CannotMove},
      {"CanAttack", &Zombie::CanAttack},
      {"CannotAttack", &Zombie::CannotAttack},
      {"CanWeaponKnockBack", &Zombie::CanWeaponKnockBack},
      {"CannotWeaponKnockBack", &Zombie::CannotWeaponKnockBack},
      {"SetRest", &Zombie::SetRest},
      {"DropItem", &Zombie::DropItem},
      // Clips name sounds of the library.
      {"PlayAudio", [](Zombie& x, const MessageArg& a) { x.PlayAudio(AudioLibrary::Get(a.stringValue)); }},
      {"Speak", [](Zombie& x, const MessageArg& a) { x.Speak(AudioLibrary::Get(a.stringValue)); }},
      {"PlayVomit",
       [](Zombie& x, const MessageArg&) {
         // The vomit clip starts the stream.
         if (ParticleEmitter* ps = x.body ? x.body->vomitPs.get() : nullptr) ps->Play();
       }},
  };
  return table;
}

// ---- start-up ----

void Zombie::Start() {
  GameContext* game = GameContext::Find();
  if (game) {
    game->zombies.emplace_back(this);
    registered_ = true;
  }
  if (!animator) animator = Ref<Animator>(gameObject()->GetComponentInChildren<Animator>());
  if (!rb) rb = Ref<Rigidbody>(gameObject()->GetComponent<Rigidbody>());
  if (!col) col = Ref<Collider>(gameObject()->GetComponent<Collider>());
  Random& random = Random::Global();
  randomSeed = random.Value();
  Body* b = body.get();
  if (!b) return;
  b->health = health;
  b->speed = speed * random.Range(1.0f, std::max(1.0f, speedDeviation));
  if (game) {
    const float d = float(game->day);
    b->health *= std::max(1.0f, 1 + (d - Difficulty::healthRampFromDay) / Difficulty::healthRampDays);
    damage *= std::max(1.0f, 1 + (d - Difficulty::biteRampFromDay) / Difficulty::biteRampDays);
  }
  PlayerLink* p = player.get();
  const bool campaign = game && !game->isPlayground;
  if (p && campaign) {
    const int savedDay = DO::Campaign().day;
    if (savedDay >= Difficulty::speedBonusFromDay)
      b->speed +=
          std::min(float(savedDay - Difficulty::speedBonusBaseDay) / Difficulty::speedBonusDaysPerUnit,
                   Difficulty::speedBonusMax);
  }
  realSpeed = b->speed;
  activeAt = float(Now());
  activeFrom_ = transform().position().xy();
  if (Animator* a = animator.get()) {
    a->SetFloat("random", random.Value());
    a->SetFloat("randomSpeed", random.Range(0.8f, 1.0f));
    a->SetFloat("speed", b->speed);
  }
  if (p)
    if (AudioSource* source = b->audioSource.get()) source->volume = 0;
  if (ParticleEmitter* ps = b->vomitPs.get()) {
    if (vomitChance == 0) {
      Destroy(ps->gameObject());
      b->vomitPs.Reset();
    } else {
      if (::Vomit* v = ps->gameObject()->GetComponent<::Vomit>()) v->body = body;
      if (vomitChance > 0 && p) ScheduleVomit();
    }
  }
}

// Draws the next delay between 10 seconds and 1 / vomitChance, sorting the two because either can
// be the larger. A chance of 0.05 gives 10 to 20 seconds, 0.5 gives 2 to 10. Callers must make
// sure that vomitChance is above zero.
void Zombie::ScheduleVomit() {
  const float longest = std::max(kVomitFirstDelay, 1 / vomitChance);
  const float shortest = std::min(kVomitFirstDelay, 1 / vomitChance);
  Invoke("Vomit", Random::Global().Range(shortest, longest));
}

// ---- every physics step ----

void Zombie::FixedUpdate() {
  Body* b = body.get();
  if (!b || b->isDead || dead) return;
  if (!isStandable && isDog) {
    b->Die();
    return;
  }
  Rigidbody* r = rb.get();
  const float vx = r ? r->velocity().x : 0;
  if (Animator* a = animator.get()) {
    a->SetFloat("velocity", std::fabs(vx));
    a->SetBool("isFlummoxing", IsStunned());
    // The walk keeps step with the live speed: slowed on spikes, it visibly plods.
    a->SetFloat("speed", b->speed);
  }
  if (IsStunned()) {
    // Dazed, it steers no more; but what it coasts into still stops it.
    HoldAtBarricade();
    return;
  }

  PlayerLink* p = player.get();
  GetUpIfStuck(p);
  WatchIdle(p);
  if (dead) return;
  if (p) {
    playerDistance = (p->transform().position().xy() - transform().position().xy()).Length();
    if (AudioSource* source = b->audioSource.get())
      source->volume = std::clamp((kVoiceRange - playerDistance) / kVoiceRange, 0.0f, 1.0f);
    if (std::fabs(vx) < kCrawlerRestSpeed && !isStandable && !isResting) CanMove();
    if (isMoveable && !isTouchPlayer && !IsTrapped()) {
      Steer();
      HoldAtBarricade();
    }
  }
  if (isTouchPlayer && p && p->isDead) {
    SetAnimBool("isPlayerDead", true);
    gameObject()->SetLayer(ProjectLayers::kZombieStill);
  }
  // Contact upkeep: tools come into reach and go out of it as it walks from row to
  // row, and a destroyed target gives way to the next thing it still touches.
  KeepToolsInReach();
  if (!attackTarget) {
    auto firstAlive = std::find_if(contactedPlayerObject.begin(), contactedPlayerObject.end(),
                                   [](const Ref<GameObject>& o) { return bool(o); });
    if (firstAlive != contactedPlayerObject.end()) attackTarget = *firstAlive;
    contactedPlayerObject.erase(contactedPlayerObject.begin(), firstAlive);
  }
  if (!attackTarget && isAttackable) CannotAttack();
}

// The clips call CanMove once a knocked-down zombie is up. Should a rule of the
// state machine leave it lying or standing without that call (a vomit that cuts
// its get-up short), the wave would wait on it for ever: it gets up here.
void Zombie::GetUpIfStuck(const PlayerLink* p) {
  // Crawlers, trapped zombies and those touching a dead player may stay still for as long as they
  // like. For the rest the limit is strict: unable to move since second 100, a zombie is got up on
  // the first step after second 115.
  if (isMoveable || !isStandable || IsTrapped() || (isTouchPlayer && p && p->isDead)) return;
  const float still = static_cast<float>(Time::time()) - cannotMoveSince;
  if (still <= kMaxStill) return;
  std::string state = "an unnamed state";
  if (Animator* a = animator.get()) state = "state " + std::string(a->GetCurrentStateInfo().name);
  Log::Info("zombie " + gameObject()->name() + ": unable to move for " +
            std::to_string(static_cast<int>(still)) + " s in " + state +
            (isResting ? ", still resting" : "") + "; the watchdog gets it up");
  Wakeup();
  CanMove();
}

// Whatever holds a zombie for good (a rule that leaves it standing without a bite,
// a barricade it cannot reach the row of), the wave must not wait on it for ever:
// one that has neither walked a little way nor bitten anything for kIdleFree
// seconds is freed, and one still idle kIdleLeave seconds on leaves the street.
void Zombie::WatchIdle(const PlayerLink* p) {
  const float now = float(Now());
  const Vec2 at = transform().position().xy();
  // A zombie with no player to go for, or over a dead one, or held in a trap (which holds
  // it by rule until a kick), waits as it should.
  if (!p || p->isDead || IsTrapped() || (at - activeFrom_).Length() > kIdleMove) {
    activeAt = now;
    activeFrom_ = at;
    freed_ = false;
    return;
  }
  const float idle = now - activeAt;
  if (idle > kIdleLeave) {
    Log::Info("zombie " + gameObject()->name() + ": idle for " + std::to_string(static_cast<int>(idle)) +
              " s after being freed; it leaves the street");
    Leave();
  } else if (idle > kIdleFree && !freed_) {
    Free(idle);
  }
}

// Freed: up on its feet and moving, no barricade holding it, and biting whatever it
// still touches and reaches.
void Zombie::Free(float idle) {
  freed_ = true;
  Log::Info("zombie " + gameObject()->name() + ": idle for " + std::to_string(static_cast<int>(idle)) +
            " s (" + (isTouchPlayer ? "touching the player" : "not touching the player") +
            (touchedTools_.empty() ? "" : ", at a tool") + (isAttackable ? ", attackable" : "") +
            "); the watchdog frees it");
  touchedTools_.clear();
  // A touch of the player that no contact stands behind any more is dropped.
  const bool touching =
      std::any_of(contactedPlayerObject.begin(), contactedPlayerObject.end(),
                  [](const Ref<GameObject>& o) { return o && o->GetComponent<PlayerLink>(); });
  if (isTouchPlayer && !touching) {
    isTouchPlayer = false;
    SetAnimBool("isTouchPlayer", false);
  }
  Wakeup();
  if (isStandable) CanMove();
  auto live = std::find_if(contactedPlayerObject.begin(), contactedPlayerObject.end(),
                           [](const Ref<GameObject>& o) { return bool(o); });
  if (live != contactedPlayerObject.end()) {
    attackTarget = *live;
    CanAttack();
  }
}

// Relies on FixedUpdate having checked the body and the player, as both are used here without a
// test.
void Zombie::Steer() {
  Rigidbody* r = rb.get();
  PlayerLink* p = player.get();
  const Vec3 at = transform().position();
  GameObject* attractor = tmpTarget.get();
  bool setVelocity = true;
  if (!attractor) {
    targetPos = p->transform().position();
    // Farther away it aims at its own height and so walks level; closer in it also heads for the
    // player's height.
    if ((targetPos.xy() - at.xy()).Length() > kWalkLevelDistance) targetPos.y = at.y;
    SetAnimBool("isAttract", false);
  } else {
    targetPos = attractor->transform().position();
    // Both distances must be within reach to count as arrived. From then on no new velocity is
    // set, but the facing below is still updated.
    const bool arrived =
        std::fabs(targetPos.x - at.x) < kAttractReachX && std::fabs(targetPos.y - at.y) < kAttractReachY;
    SetAnimBool("isAttract", arrived);
    setVelocity = !arrived;
  }
  if (setVelocity && r) {
    const Vec2 to = targetPos.xy() - at.xy();
    // Dividing by the length makes the speed independent of the distance: an offset of (3, 4) has
    // length 5, so at speed 1 the velocity is (0.6, 0.8). The threshold avoids a division by zero
    // on top of the target.
    const float length = to.Length();
    r->SetVelocity(length > 0.00001f ? to * (body->speed / length) : Vec2{0, 0});
  }
  // At scale +1 the figure faces left; mirrored it faces right.
  Vec3 scale = transform().localScale();
  const float facing = targetPos.x > at.x ? -1.0f : 1.0f;
  // Only the sign changes, so the figure keeps its size: 1.2 becomes -1.2 when it turns right.
  // Vomit reads this sign to tell which way the zombie faces.
  if (scale.x != facing * std::fabs(scale.x)) {
    scale.x = facing * std::fabs(scale.x);
    transform().SetLocalScale(scale);
  }
}

// ---- contacts with the player and placed tools ----

void Zombie::OnCollisionEnter(const Collision& c) {
  ContactBegins(c.gameObject);
}
void Zombie::OnCollisionExit(const Collision& c) {
  ContactEnds(c.gameObject);
}
void Zombie::OnTriggerEnter(Collider* other) {
  ContactBegins(other ? other->gameObject() : nullptr);
}
void Zombie::OnTriggerExit(Collider* other) {
  ContactEnds(other ? other->gameObject() : nullptr);
}

// A placed tool on another row is out of reach: the zombie walks past it.
bool Zombie::Meets(GameObject* other) const {
  const ToolLink* tool = ToolLink::PlacedOf(other);
  return !tool || tool->OnRowOf(transform().position().y);
}

int Zombie::LaneLayer() const {
  const Body* b = body.get();
  const GameObject* chest = b ? b->chest.get() : nullptr;
  if (!chest) return -1;
  // Accepts groundTotal layers counted from kFirstGround. If those were 3 and 20, layers 20 to 22
  // would pass and any other would give -1.
  const int ground = Ground::GroundLayerOfBody(chest->layer());
  return ground >= ProjectLayers::kFirstGround && ground < ProjectLayers::kFirstGround + Ground::groundTotal
             ? ground
             : -1;
}

// A barricade it touches is in its way when its path crosses the barricade on the
// barricade's row (it walks on that row, or heads for a point on it: the player
// behind the barricade, whatever lane the zombie came on) and leads across it from
// the side it came at it. A zombie whose way leads back out is not held.
const Zombie::ToolTouch* Zombie::BarricadeInTheWay() const {
  const Vec3 at = transform().position();
  for (const ToolTouch& touch : touchedTools_) {
    const ToolLink* tool = ToolLink::PlacedOf(touch.tool.get());
    if (!tool || !tool->blocksLane) continue;
    if (!tool->OnRowOf(at.y) && !tool->OnRowOf(targetPos.y)) continue;
    if ((targetPos.x - at.x) * touch.side < 0) return &touch;
  }
  return nullptr;
}

// At a barricade: no step across it, though it still walks along it to its row, and a
// push back the way it came still carries.
void Zombie::HoldAtBarricade() {
  const ToolTouch* barricade = BarricadeInTheWay();
  Rigidbody* r = rb.get();
  if (!barricade || !r) return;
  Vec2 v = r->velocity();
  if (v.x * barricade->side < 0) {
    v.x = 0;
    r->SetVelocity(v);
  }
}

void Zombie::KeepToolsInReach() {
  for (size_t i = 0; i < touchedTools_.size(); ++i) {
    GameObject* tool = touchedTools_[i].tool.get();
    if (!tool) continue;
    const bool listed = std::find(contactedPlayerObject.begin(), contactedPlayerObject.end(), tool) !=
                        contactedPlayerObject.end();
    const bool reach = Meets(tool);
    if (reach && !listed)
      Touch(tool);
    else if (!reach && listed)
      Untouch(tool);
  }
}

void Zombie::ContactBegins(GameObject* other) {
  if (dead || !other || !other->CompareTag("Player")) return;
  if (const ToolLink* tool = ToolLink::PlacedOf(other)) {
    // Kept on any row: it may walk onto the tool's row while it still touches it.
    const float side = transform().position().x >= tool->transform().position().x ? 1.0f : -1.0f;
    touchedTools_.push_back({Ref<GameObject>(other), side});
    if (!Meets(other)) return;
  }
  Touch(other);
}

void Zombie::Touch(GameObject* other) {
  contactedPlayerObject.emplace_back(other);
  attackTarget = Ref<GameObject>(other);
  CanAttack();
  if (PlayerLink* p = other->GetComponent<PlayerLink>()) {
    Wakeup();
    isTouchPlayer = true;
    p->zombieContactCount += 1;
    SetAnimBool("isTouchPlayer", true);
  }
}

void Zombie::ContactEnds(GameObject* other) {
  if (dead || !other || !other->CompareTag("Player")) return;
  auto touch = std::find_if(touchedTools_.begin(), touchedTools_.end(),
                            [other](const ToolTouch& t) { return t.tool.get() == other; });
  if (touch != touchedTools_.end()) touchedTools_.erase(touch);
  auto it = std::find(contactedPlayerObject.begin(), contactedPlayerObject.end(), other);
  if (it == contactedPlayerObject.end() && ToolLink::PlacedOf(other)) return;  // out of its reach
  Untouch(other);
}

void Zombie::Untouch(GameObject* other) {
  auto it = std::find(contactedPlayerObject.begin(), contactedPlayerObject.end(), other);
  if (it != contactedPlayerObject.end()) contactedPlayerObject.erase(it);
  // Still touching something it reaches (the player, when a barricade beside it goes):
  // that is bitten next.
  auto next = std::find_if(contactedPlayerObject.begin(), contactedPlayerObject.end(),
                           [](const Ref<GameObject>& o) { return bool(o); });
  if (next != contactedPlayerObject.end()) {
    attackTarget = *next;
    CanAttack();
  } else {
    attackTarget = Ref<GameObject>(other);
    CannotAttack();
  }
  if (PlayerLink* p = other->GetComponent<PlayerLink>()) {
    isTouchPlayer = false;
    p->zombieContactCount -= 1;
    SetAnimBool("isTouchPlayer", false);
  }
}

// A zombie that dies or leaves while it touches the player no longer counts among the
// zombies upon the player (its contacts end only after it is gone from the game).
void Zombie::ReleaseContacts() {
  for (const Ref<GameObject>& ref : contactedPlayerObject)
    if (GameObject* o = ref.get())
      if (PlayerLink* p = o->GetComponent<PlayerLink>()) p->zombieContactCount -= 1;
  contactedPlayerObject.clear();
  touchedTools_.clear();
  isTouchPlayer = false;
}

void Zombie::Attack() {
  GameObject* target = attackTarget.get();
  if (Now() < attackAt || !target || !isAttackable) return;
  attackAt = float(Now() + attackSleep);
  activeAt = float(Now());
  Body* b = body.get();
  // The player or one of its parts; anything else may be a placed tool.
  PlayerLink* p = target->GetComponentInParent<PlayerLink>();
  if (!p) {
    if (Meets(target)) ToolLink::HurtIfPlaced(target, damage);
    return;
  }
  if (!b) return;
  if (!b->bitAudios.empty()) b->Speak(Random::Global().Pick(b->bitAudios));
  p->lastHurtBy = StripClone(gameObject()->name());
  p->Hurt(damage);

  GameObject* mouth = b->mouth.get();
  if (p->Armor() <= 0 && mouth)
    if (const GameObject* effect = b->bitEffect.get())
      if (GameObject* splash =
              Instantiate(effect, mouth->transform().position(), mouth->transform().rotation())) {
        GameObject* chest = b->chest.get();
        const int groundLayer = (chest ? chest->layer() : 0) - Ground::groundTotal;
        if (groundLayer >= 0 && groundLayer < 32)
          for (ParticleEmitter* ps : splash->GetComponentsInChildren<ParticleEmitter>(true))
            ps->collision.collidesWith = 1u << groundLayer;
        Destroy(splash, kBiteEffectLife);
      }

  // A protective suit bites back.
  const float backlash = p->BacklashDamage();
  if (backlash > 0 && p->BacklashChance() >= Random::Global().Value()) {
    GameObject* chestObject = b->gameObject()->FindDeep("ChestRb");
    BodyPart* chest = chestObject ? chestObject->GetComponent<BodyPart>() : nullptr;
    if (chest) {
      const Vec2 at = chestObject->transform().position().xy();
      GameObject* from = p->BodyObject();
      Vec2 away = from ? at - from->transform().position().xy() : Vec2{1, 0};
      const float length = away.Length();
      away = length > 0 ? away * (1 / length) : Vec2{1, 0};
      chest->Struck(backlash, at, away * float(Random::Global().Range(100, 500)));
    }
  }
}

// ---- hits and knock-downs ----

void Zombie::Struck(BodyPart* bodyPart, const DamageProfile& weapon, Vec3, Vec2) {
  // During the short immunity after a knock-down a hit is ignored completely: no reflex, no roll
  // and no push. The same goes for parts whose knockbackChance is zero.
  if (!bodyPart || bodyPart->knockbackChance == 0 || Now() < knockbackRestTime) return;
  Random& random = Random::Global();
  const std::string& limb = bodyPart->gameObject()->name();
  if (isMoveable) {
    if (limb == "HeadRb" && random.Value() > 0.3f) SetAnimTrigger("protectHead");
    if (limb == "ChestRb" && random.Value() > 0.5f) SetAnimTrigger("protectChest");
  }
  std::string animation;
  if (isWeaponKnockbackable && !IsTrapped()) {
    const float roll = random.Range(0.0f, 2.0f);
    // The roll is spread evenly over 0 to 2, so half the sum is the chance. A stoppingPower of
    // 700, a damageShare of 0.2 and a knockbackChance of 0.3 add up to 1.5, or three hits in four;
    // a sum above 2 always succeeds.
    if (roll < weapon.stoppingPower / 700 + bodyPart->damageShare + bodyPart->knockbackChance) {
      // Compares the brain's own health value, not the body's remaining health, so damage booked
      // on the body does not make a heavy zombie count as light.
      if (health > kHeavyHealth) {
        animation = "knockback";
      } else if (limb == "CalfRb") {
        animation = "fallDownFront";
        if (bodyPart->damageShare > 0.1f) CannotStandUp();
      } else if (limb == "ChestRb") {
        static const char* const kChest[] = {"kneelDown", "knockback", "fallDownBack"};
        animation = kChest[random.Range(0, 3)];
      } else if (limb == "HeadRb") {
        animation = random.Range(0, 2) == 0 ? "kneelDown" : "fallDownBack";
      } else {
        animation = "kneelDown";
      }
      SetAnimTrigger(animation);
    }
  }
  float power = weapon.stoppingPower;
  const float vx = rb ? rb->velocity().x : 0;
  // Without a knock-down, only movement to the left changes the push: at a vx of -1 it is five
  // times as strong, at -0.1 half as strong. Standing still or moving right leaves it as it is.
  if (animation.empty()) {
    if (vx < 0) power *= std::fabs(vx) * 5;
  } else {
    power *= 1.5f;
  }
  Knockback(power, animation);
}

void Zombie::Knockback(float power, const std::string& animation) {
  // Without a player there is neither a knock-down nor a push.
  if (!player) return;
  if (!animation.empty()) {
    knockbackRestTime = float(Now() + kKnockRest);
    SetAnimTrigger(animation);
    isResting = true;
    SetAnimBool("isResting", true);
    float wake = Random::Global().Value() * kMaxWakeDelay;
    GameContext* game = GameContext::Find();
    if (game && !game->isPlayground) {
      // Whole-number quotient: from day 11 on the zombie gets up at once.
      const int day = DO::Campaign().day;
      // The quotient works as a switch, not a gradual cut. With quickWakeDays at 10, day 4 gives
      // 2, limited to 1, and the drawn delay stays; day 11 gives 0. The test on day avoids a
      // division by zero.
      const int q = day > 0 ? Difficulty::quickWakeDays / day : 1;
      wake *= float(std::min(1, q));
    }
    Invoke("Wakeup", wake);
    CannotMove();
    if (Body* b = body.get())
      if (!b->hurtAudios.empty()) b->Speak(Random::Global().Pick(b->hurtAudios));
    if (animation != "knockback") DropItem();
  }
  if (Rigidbody* r = rb.get()) {
    // Clears the walking speed first, so the push starts from rest instead of being partly
    // cancelled by it.
    r->SetVelocity({0, 0});
    r->AddForce({power, 0});
  }
}

void Zombie::CannotStandUp() {
  if (!isStandable) return;
  DropItem();
  UnTrapped();
  // The cap matters for fast zombies: a realSpeed of 0.8 becomes 0.4, but 1.4 becomes 0.5 rather
  // than 0.7. Steer reads the body's speed, so it has to be written there too.
  const float crawl = std::min(realSpeed * 0.5f, 0.5f);
  realSpeed = crawl;
  if (Body* b = body.get()) b->speed = crawl;
  SetAnimTrigger("fallDownFront");
  isStandable = false;
  SetAnimBool("isStandable", false);
}

void Zombie::DropItem() {
  Random& random = Random::Global();
  for (const Ref<GameObject>& ref : dropWhenDown) {
    GameObject* item = ref.get();
    // The list is never cleared, so a later call can meet items that have been destroyed since.
    if (!item) continue;
    item->SetParent(nullptr, true);
    // Worn gear hangs on a hinge: it comes loose with the drop.
    for (HingeJoint* joint : item->GetComponents<HingeJoint>()) Destroy(joint);
    if (SpriteRenderer* sr = item->GetComponent<SpriteRenderer>()) sr->sortingOrder = -1;
    if (Rigidbody* itemRb = item->GetComponent<Rigidbody>()) {
      itemRb->SetBodyType(BodyType::Dynamic);
      itemRb->AddForce({random.Range(0.5f, 1.0f) * kDropForce, 0});
      itemRb->AddTorque(random.Range(0.5f, 1.0f) * kDropTorque);
      // Collider and rigid body go after the same delay; without its collider, a body still
      // simulated could sink through the ground. The item then lies still until it is removed at
      // 20 seconds.
      if (Collider* c = item->GetComponent<Collider>()) Destroy(c, kDropPhysicsLife);
      Destroy(itemRb, kDropPhysicsLife);
      Destroy(item, kDropLife);
    }
    if (BodyPart* part = item->GetComponent<BodyPart>()) Destroy(part);
  }
}

// ---- vomit ----

void Zombie::Vomit() {
  Body* b = body.get();
  // These exits skip the scheduling at the end, so the cycle stops for good. A player who is
  // merely out of range does not stop it: the attempt is skipped and the next one is still
  // scheduled.
  if (!b || b->isDead || !isStandable || transform().localScale().x < 0) return;
  if (playerDistance < kVomitRange) {
    SetAnimTrigger("vomit");
    if (ParticleEmitter* ps = b->vomitPs.get()) {
      ps->trigger.enabled = true;
      // Only prepares the trigger, so that entering particles are those reaching the player's
      // chest. The stream itself starts when the clip sends PlayVomit.
      ps->trigger.SetCollider(0, player ? player->ChestCollider() : nullptr);
    }
  }
  ScheduleVomit();
}

// ---- traps ----

bool Zombie::IsTrapped() const {
  return ObjectRegistry::Resolve(animalTrap.handle()) != nullptr;
}

bool Zombie::IsStunned() const {
  return Now() < flummoxUntil;
}

void Zombie::Stun(float seconds) {
  flummoxUntil = std::max(flummoxUntil, float(Now() + seconds));
}

void Zombie::Trapped(ZombieTrap* trap) {
  if (!trap) return;
  animalTrap = Ref<ZombieTrap>(trap);
  if (Rigidbody* r = rb.get()) {
    // Stopped before the switch, because a kinematic body goes on moving at the velocity it has.
    r->SetVelocity({0, 0});
    r->SetBodyType(BodyType::Kinematic);
  }
  if (Collider* c = col.get()) {
    // Read before it is overwritten, as UnTrapped puts this value back. While the collider is a
    // trigger, contacts arrive through the trigger callbacks, which feed the same two methods as
    // collisions.
    colliderWasTrigger_ = c->isTrigger();
    c->SetTrigger(true);
  }
  SetAnimBool("isTrapped", true);
}

void Zombie::UnTrapped() {
  if (!IsTrapped()) return;
  // The trap's link is cleared only if it still names this zombie, so a trap that now holds
  // another one keeps it.
  if (ZombieTrap* t = animalTrap.get(); t && t->trappedZombie == this) t->trappedZombie = nullptr;
  animalTrap.Reset();
  if (Rigidbody* r = rb.get()) {
    r->SetBodyType(BodyType::Dynamic);
    r->SetVelocity({0, 0});
  }
  if (Collider* c = col.get()) c->SetTrigger(colliderWasTrigger_);
  SetAnimBool("isTrapped", false);
}

// ---- flags ----

void Zombie::CanMove() {
  gameObject()->SetLayer(ProjectLayers::kZombie);
  isMoveable = true;
  SetAnimBool("isMoveable", true);
}

void Zombie::CannotMove() {
  // Only the change from moving to still starts the clock. Further knock-downs while it is already
  // still keep the first time, so the watchdog measures the whole spell.
  if (isMoveable) cannotMoveSince = static_cast<float>(Time::time());
  gameObject()->SetLayer(ProjectLayers::kZombieStill);
  isMoveable = false;
  SetAnimBool("isMoveable", false);
}

void Zombie::CanAttack() {
  isAttackable = true;
  SetAnimBool("isAttackable", true);
}

void Zombie::CannotAttack() {
  isAttackable = false;
  SetAnimBool("isAttackable", false);
}

void Zombie::CanWeaponKnockBack() {
  isWeaponKnockbackable = true;
  SetAnimBool("isWeaponKnockbackable", true);
}

void Zombie::CannotWeaponKnockBack() {
  isWeaponKnockbackable = false;
  SetAnimBool("isWeaponKnockbackable", false);
}

void Zombie::Wakeup() {
  Body* b = body.get();
  if (b && b->isDead) return;
  // Ends the rest but does not restore movement; that takes a separate CanMove, normally sent by
  // the clip once the zombie is up.
  isResting = false;
  SetAnimBool("isResting", false);
}

void Zombie::PlayAudio(const ClipPtr& clip) {
  Body* b = body.get();
  if (!b || b->isDead || !clip) return;
  if (AudioSource* source = b->audioSource.get()) source->PlayOneShot(clip);
}

void Zombie::Speak(const ClipPtr& clip) {
  if (Body* b = body.get(); b && !b->isDead) b->Speak(clip);
}

void Zombie::SetAnimBool(std::string_view name, bool value) {
  if (Animator* a = animator.get()) a->SetBool(name, value);
}

void Zombie::SetAnimTrigger(std::string_view name) {
  if (Animator* a = animator.get()) a->SetTrigger(name);
}

// ---- death ----

void Zombie::Unregister() {
  if (!registered_) return;
  registered_ = false;
  if (GameContext* game = GameContext::Find()) {
    auto& list = game->zombies;
    // Also sweeps out entries whose zombie no longer exists.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Zombie>& z) { return z.get() == this || !z; }),
               list.end());
  }
}

void Zombie::OnDestroy() {
  Unregister();
}

// Out of the game, once: no contacts, off the game's list, no calls to come.
bool Zombie::Depart() {
  if (dead) return false;
  ReleaseContacts();
  dead = true;
  Unregister();
  CancelInvoke();
  return true;
}

void Zombie::Die() {
  if (!Depart()) return;
  DropItem();
  GameObject* root = gameObject();
  if (Collider* c = col ? col.get() : root->GetComponent<Collider>()) Destroy(c);
  if (Rigidbody* r = rb ? rb.get() : root->GetComponent<Rigidbody>()) Destroy(r);
  if (Animator* a = animator.get()) Destroy(a);
  engine::Destroy(root, kRemoveAfterDeath);
  if (GameContext* game = GameContext::Find()) {
    ++game->zombieKillCount;
    game->Income(money);
  }
  const Body* b = body.get();
  GameEvents::Emit("zombieDied",
                   {{"kind", StripClone(root->name())}, {"money", money}, {"by", b ? b->lastHitBy : ""}});
}

void Zombie::Leave() {
  if (!Depart()) return;
  if (GameContext* game = GameContext::Find()) ++game->zombieKillCount;
  GameEvents::Emit("zombieLeft", {{"kind", StripClone(gameObject()->name())}});
  engine::Destroy(gameObject());
}
