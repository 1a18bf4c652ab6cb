#include "campaign/Story.h"

#include <cmath>

#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Bus.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "state/DO.h"
#include "world/SmoothFollow.h"

using namespace engine;

bool Story::ShouldPlay() {
  const CampaignModel& c = DO::Campaign();
  return c.day <= 1 && c.storyDone == 0 && Prefs::Global().GetInt(kShownKey, 0) == 0;
}

void Story::RemapRefs(const CloneMap& map) {
  map.Remap(campaignGame);
  map.Remap(startZombie);
  map.Remap(bus);
  map.Remap(busZombies);
  map.Remap(camTarget);
}

void Story::Update() {
  CampaignGame* game = campaignGame.get();
  Player* player = game ? game->player.get() : nullptr;
  if (!game || !player) return;
  const int s = game->storyState;
  if (s <= 0) return;
  // The player's own input waits; a step below may walk the player.
  player->xInput = 0;
  player->yInput = 0;
  Transform& p = player->transform();
  // The start is set on the story's first frame, even when its first steps come in one frame.
  if (s == 1 || !started_) {
    started_ = true;
    if (SmoothFollow* follow = game->camFollower.get(); follow && camTarget)
      follow->targetTransform = camTarget;
    p.SetPosition(Vec3{-15, -1.5f, 0});
    return;
  }
  if (p.position().x < -11) {
    player->xInput = 1;
    player->yInput = 0.3f;
    return;
  }
  if (s == 4) {
    player->xInput = 1;
    return;
  }
  if (s <= 2) {
    const Zombie* z = startZombie.get();
    const Body* body = z ? z->body.get() : nullptr;
    if (!z || z->dead || (body && body->isDead)) game->SetStoryState(3);
    return;
  }
  Bus* b = bus.get();
  if (s == 100) {
    const Vec3 at{p.position().x + 15, -1.7f, 0};
    if (b) {
      b->gameObject()->SetActive(true);
      b->transform().SetPosition(at);
      b->Drive(-kBusSpeed);
    }
    game->SetStoryState(101);
    return;
  }
  if (s == 101) {
    if (!b || std::fabs(b->transform().position().x - p.position().x) < kBusStopDistance) {
      if (b) b->Stop();
      // Its riders climb out at the back and come round it.
      if (GameObject* riders = busZombies.get()) {
        const float back = b ? b->transform().position().x + kBusBack : p.position().x + kBusStopDistance;
        riders->transform().SetPosition(Vec3{back, 0, 0});
        riders->SetActive(true);
      }
      game->SetStoryState(102);
    }
    return;
  }
  if (s == 103) {
    p.SetLocalScale(Vec3{-1, 1, 1});
    player->xInput = -1;
    if (PlayerBody* suit = player->body.get())
      if (Animator* a = suit->animator.get()) a->SetFloat("xInput", 1);
    return;
  }
  if (s == 200) {
    // The last line: the air strike has cleared the street, the player faces it, and the
    // bus, turned round, leaves in view ahead of the player; nobody stands behind.
    p.SetLocalScale(Vec3{1, 1, 1});
    p.SetPosition(Vec3{-2.5f, -1.5f, 0});
    if (GameObject* riders = busZombies.get()) riders->SetActive(false);
    if (b) {
      b->transform().SetLocalScale(Vec3{-1, 1, 1});
      b->transform().SetPosition(Vec3{p.position().x + kBusLastLineDistance, b->transform().position().y, 0});
      b->Drive(kBusSpeed);
    }
    game->SetStoryState(201);
  }
}
