#include "creatures/ZombieAttractor.h"

#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"

using namespace engine;

void ZombieAttractor::Start() {
  InvokeRepeating("AttractZombies", attractInterval, attractInterval);
}

bool ZombieAttractor::OnMessage(std::string_view name, const MessageArg& arg) {
  if (name == "AttractZombies") {
    AttractZombies();
    return true;
  }
  return Component::OnMessage(name, arg);
}

void ZombieAttractor::AttractZombies() {
  CampaignGame* game = CampaignGame::Instance;
  if (!game) return;
  for (const Ref<Zombie>& ref : game->zombies) {
    Zombie* z = ref.get();
    if (!z || z->isDog != forDog) continue;
    if (!forHuman && !z->isDog) continue;
    if (!(z->randomSeed < attractChance)) continue;
    if (z->tmpTarget) continue;
    z->tmpTarget = Ref<GameObject>(gameObject());
  }
}
