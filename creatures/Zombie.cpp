#include "creatures/Zombie.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "state/GameEvents.h"
#include "state/Item.h"

using namespace engine;

void Zombie::RemapRefs(const CloneMap& map) {
  map.Remap(body);
  map.Remap(rb);
  map.Remap(player);
}

void Zombie::Start() {
  if (Body* b = body.get()) {
    b->health = health;
    b->speed = realSpeed = speed;
  }
  if (CampaignGame* game = CampaignGame::Instance) {
    game->zombies.emplace_back(this);
    registered_ = true;
  }
}

void Zombie::FixedUpdate() {
  if (dead) return;
  Player* p = player.get();
  Rigidbody* r = rb.get();
  if (!r) return;
  float s = body ? body->speed : speed;
  if (p) {
    Vec2 to = p->transform().position().xy() - transform().position().xy();
    playerDistance = to.Length();
    r->SetVelocity({to.x < 0 ? -s : (to.x > 0.3f ? s : 0.0f), 0});
  } else {
    r->SetVelocity({-s, 0});
  }
}

void Zombie::Unregister() {
  if (!registered_) return;
  registered_ = false;
  if (CampaignGame* game = CampaignGame::Instance) {
    auto& list = game->zombies;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Zombie>& z) { return z.get() == this || !z; }),
               list.end());
  }
}

void Zombie::OnDestroy() { Unregister(); }

void Zombie::Die() {
  if (dead) return;
  dead = true;
  Unregister();
  ++CampaignGame::zombieKillCount;
  CampaignGame::Income(money);
  GameEvents::Emit("zombieDied", {{"kind", StripClone(gameObject()->name())}, {"money", money}});
  if (Rigidbody* r = rb.get()) r->SetVelocity({0, 0});
  engine::Destroy(gameObject(), 15.0f);
}

// Knock-back reactions to hits arrive with the full brain; a hit only books damage for now.
void Zombie::Struck(BodyPart*, const Weapon&, Vec3, Vec2) {}

// The crawling animation arrives with the full brain; for now the flag is all.
void Zombie::CannotStandUp() { isStandable = false; }
