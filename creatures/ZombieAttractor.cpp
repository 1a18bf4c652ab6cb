/*
 * Offers its own object as walking target to the zombies on the game's list, in rounds repeated by
 * name through the message table.
 */
#include "creatures/ZombieAttractor.h"

#include "creatures/Zombie.h"
#include "world/GameContext.h"

using namespace engine;

void ZombieAttractor::Start() {
  InvokeRepeating("AttractZombies", attractInterval, attractInterval);
}

const MessageTable<ZombieAttractor>& ZombieAttractor::Messages() {
  static const MessageTable<ZombieAttractor> table{
      {"AttractZombies", &ZombieAttractor::AttractZombies},
  };
  return table;
}

void ZombieAttractor::AttractZombies() {
  GameContext* game = GameContext::Find();
  if (!game) return;
  for (const Ref<Zombie>& ref : game->zombies) {
    Zombie* z = ref.get();
    if (!z || z->isDog != forDog) continue;
    // With forDog set only dogs get this far; with both flags off, no zombie is drawn.
    if (!forHuman && !z->isDog) continue;
    if (!(z->randomSeed < attractChance)) continue;
    if (z->tmpTarget) continue;
    z->tmpTarget = Ref<GameObject>(gameObject());
  }
}
