#include "creatures/ToolLink.h"

#include "engine/scene/GameObject.h"

#if __has_include("tools/Tool.h")
#include "tools/Tool.h"
#define DL_ZOMBIES_HAVE_TOOL 1
#endif
#if __has_include("tools/AnimalTrap.h")
#include "tools/AnimalTrap.h"
#define DL_ZOMBIES_HAVE_TRAP 1
#endif

using namespace engine;

void ToolLink::HurtIfPlaced(GameObject* target, float damage) {
#ifdef DL_ZOMBIES_HAVE_TOOL
  if (Tool* tool = target ? target->GetComponentInParent<Tool>() : nullptr)
    if (tool->placed) tool->Hurt(damage);
#else
  (void)target;
  (void)damage;
#endif
}

void ToolLink::ReleaseTrap(const Ref<AnimalTrap>& trap, Zombie* zombie) {
#ifdef DL_ZOMBIES_HAVE_TRAP
  if (AnimalTrap* t = trap.get(); t && t->trappedZombie == zombie) t->trappedZombie = nullptr;
#else
  (void)trap;
  (void)zombie;
#endif
}

Ref<AnimalTrap> ToolLink::RefTo(AnimalTrap* trap) {
#ifdef DL_ZOMBIES_HAVE_TRAP
  return Ref<AnimalTrap>(trap);
#else
  (void)trap;  // no traps in this build
  return {};
#endif
}
