#include "creatures/ToolLink.h"

#include "engine/scene/GameObject.h"

using namespace engine;

void ToolLink::HurtIfPlaced(GameObject* target, float damage) {
  if (ToolLink* tool = target ? target->GetComponentInParent<ToolLink>() : nullptr)
    if (tool->placed) tool->Hurt(damage);
}
