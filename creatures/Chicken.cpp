/*
 * Runs a hen that strolls, lays and dies, with the walking itself left to a StrollController.
 * Laying is a loop: ScheduleLaying books DropEggStart after a random pause, that fires the
 * animation trigger, the clip calls DropEggEnd, and DropEggEnd books the next round. isDropEgg
 * marks the time between the two and makes FixedUpdate hold the stroller. A wild hen enters the
 * loop through CheckAndDeploy, called at wave starts. Die ends it for good through dead_, which
 * DropEggStart and DropEggEnd test first.
 */
#include "creatures/Chicken.h"

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/StrollController.h"
#include "creatures/GoldenEgg.h"
#include "creatures/Pet.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "world/GameContext.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {
constexpr float kCorpseLife = 15;  // a dead chicken lies this long, seconds
}

void Chicken::RemapRefs(const CloneMap& map) {
  map.Remap(rb);
  map.Remap(animator);
  map.Remap(sc);
  map.Remap(audioSource);
  map.Remap(body);
}

const MessageTable<Chicken>& Chicken::Messages() {
  static const MessageTable<Chicken> table{
      {"DropEggStart", &Chicken::DropEggStart},
      {"DropEggEnd", &Chicken::DropEggEnd},
      {"CheckAndDeploy", &Chicken::CheckAndDeploy},
  };
  return table;
}

void Chicken::Start() {
  if (!isPet) {
    if (GameContext* game = GameContext::Find()) {
      // The listener holds a Ref instead of a bare pointer, so a wave that starts after the hen is
      // gone finds null and does nothing.
      Ref<Chicken> self(this);
      waveListener_ = game->onWaveStart.Add([self] {
        if (Chicken* c = self.get()) c->CheckAndDeploy();
      });
    }
    // The rest of Start still runs for the hidden hen, so her lanes, facing scale and death
    // listener are ready when CheckAndDeploy shows her.
    gameObject()->SetActive(false);
  }
  if (StrollController* stroller = sc.get()) {
    // She strolls on the street's lanes, the lowest as well as the highest.
    const Ground::Band band = Pet::WalkBand();
    stroller->minBorder.y = band.bottom;
    stroller->maxBorder.y = band.top;
    if (PlayerLink* p = PlayerLink::Find()) stroller->followTarget = Ref<GameObject>(p->gameObject());
    // The stroller picked its first destination before it knew whom to follow: pick again now.
    if (stroller->enabled()) {
      stroller->CancelInvoke("SetDestination");
      stroller->SetDestination();
    }
  }
  const Vec3 scale = transform().localScale();
  defaultScale = Vec2{scale.x, scale.y};
  if (Body* b = body.get()) {
    Ref<Chicken> self(this);
    dieListener_ = b->onDie.Add([self] {
      if (Chicken* c = self.get()) c->Die();
    });
  }
  isDropEgg = false;
  // A hidden wild hen lays nothing: her first laying is scheduled when she turns up.
  if (isPet) ScheduleLaying();
}

void Chicken::OnDestroy() {
  StopListening();
}

void Chicken::StopListening() {
  // Handle 0 means not registered: a pet does not register at all, and a wild hen that died has
  // already been removed by Die.
  if (waveListener_ == 0) return;
  if (GameContext* game = GameContext::Find()) game->onWaveStart.Remove(waveListener_);
  waveListener_ = 0;
}

void Chicken::ScheduleLaying() {
  Invoke("DropEggStart",
         Random::Global().Range(minLayEggInterval, std::max(minLayEggInterval, maxLayEggInterval)));
}

void Chicken::CheckAndDeploy() {
  GameContext* game = GameContext::Find();
  if (dead_ || gameObject()->activeSelf()) return;
  // The day's chance is split over its waves: 0.4 with 4 waves gives 0.1 at each start. Without a
  // game, or with waveTotal 0, it counts one wave, which avoids dividing by zero.
  const int waves = game && game->waveTotal > 0 ? game->waveTotal : 1;
  const float p = deployChance.Evaluate(static_cast<float>(DO::Campaign().day)) / static_cast<float>(waves);
  if (p <= 0 || !(Random::Global().Value() < p)) return;
  if (StrollController* stroller = sc.get()) stroller->pause = false;
  gameObject()->SetActive(true);
  if (PlayerLink* player = PlayerLink::Find())
    transform().SetPosition(player->transform().position() + Vec3{kArrivalAhead, 0, 0});
  // She waited without voice or stroll (so that she drew no random numbers from the day): wake them.
  if (Body* b = body.get(); b && !b->enabled()) {
    if (b->voiceAudios.empty()) b->voiceAudios = b->hurtAudios;
    if (!b->voiceAudio && !b->voiceAudios.empty()) b->voiceAudio = Random::Global().Pick(b->voiceAudios);
    b->SetEnabled(true);
  }
  if (StrollController* stroller = sc.get()) stroller->SetEnabled(true);
  ScheduleLaying();
  GameEvents::Emit("chickenArrived", {{"day", DO::Campaign().day}});
}

void Chicken::Update() {
  if (dead_) return;
  if (Body* b = body.get(); b && b->health <= 0) b->Die();
}

void Chicken::FixedUpdate() {
  if (dead_) return;
  StrollController* stroller = sc.get();
  if (isDropEgg) {
    if (stroller) stroller->pause = true;
  } else {
    if (stroller) stroller->pause = false;
    const Vec2 v = rb ? rb->velocity() : Vec2{};
    Vec3 scale = transform().localScale();
    // Her starting scale is the one for walking left: walking right mirrors it, and with no
    // sideways speed she keeps the facing she had.
    if (v.x > 0) scale.x = -defaultScale.x;
    if (v.x < 0) scale.x = defaultScale.x;
    transform().SetLocalScale(scale);
    if (Animator* a = animator.get()) a->SetFloat("speed", v.Length());
  }
  // The limb walks across the lanes: bullets and kicks meet it on the lane it stands on.
  if (Body* b = body.get())
    if (GameObject* lane = Ground::LaneAtOrBelow(transform().position().y))
      if (BodyPart* part = b->bodyParts.empty() ? nullptr : b->bodyParts.front().get();
          part && part->gameObject()->layer() != Ground::BodyLayerOf(*lane))
        b->SetColliderLayer(lane->layer());
}

void Chicken::DropEggStart() {
  if (dead_) return;
  GameContext* game = GameContext::Find();
  // During a cleared wave or while hidden, a new pause is drawn and the loop goes on; returning
  // without it would end her laying for good.
  if ((game && game->isWaveCleared) || !gameObject()->activeInHierarchy()) {
    ScheduleLaying();  // put off, not dropped
    return;
  }
  isDropEgg = true;
  if (Animator* a = animator.get()) a->SetTrigger("dropEgg");
}

void Chicken::DropEggEnd() {
  // A clip event that comes with no laying under way is ignored, so it can neither drop an egg nor
  // book a second loop.
  if (dead_ || !isDropEgg) return;
  isDropEgg = false;
  const Vec3 at = transform().position();
  AudioSource* src = audioSource.get();
  // With maxLayEgg 3 the first three layings give eggs, the fourth and later ones droppings.
  if (layEggCount < maxLayEgg) {
    if (src && layEggAudio) src->PlayOneShot(layEggAudio);
    GameObject* laid = Instantiate(egg.get(), at);
    ++layEggCount;
    const GoldenEgg* golden = laid ? laid->GetComponent<GoldenEgg>() : nullptr;
    GameEvents::Emit("eggLaid", {{"gold", golden ? golden->gold : 0}, {"count", layEggCount}});
  } else {
    if (src && layShitAudio) src->PlayOneShot(layShitAudio);
    Instantiate(shit.get(), at);
  }
  ScheduleLaying();
}

void Chicken::Die() {
  if (dead_) return;
  // Set before anything else, so a second death report returns at once and leaves one burst of
  // feathers and one event.
  dead_ = true;
  Instantiate(diePs.get(), transform().position());
  // The corpse outlives this call by 15 s, so the wave listener goes now; OnDestroy then finds
  // handle 0.
  if (!isPet) StopListening();
  CancelInvoke();
  isDropEgg = false;
  if (StrollController* stroller = sc.get()) stroller->SetEnabled(false);
  if (Rigidbody* r = rb.get()) r->SetVelocity({0, 0});
  if (Animator* a = animator.get()) engine::Destroy(a);  // the limb falls as a ragdoll now
  GameEvents::Emit("chickenDied", {{"pet", isPet}});
  engine::Destroy(gameObject(), kCorpseLife);
}
