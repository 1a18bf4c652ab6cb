/*
 * Finds the placed tool at or above a touched object, so hitting a child part still hurts the
 * tool.
 */
#include "creatures/ToolLink.h"

#include "engine/scene/GameObject.h"

using namespace engine;

ToolLink* ToolLink::PlacedOf(GameObject* target) {
  ToolLink* tool = target ? target->GetComponentInParent<ToolLink>() : nullptr;
  return tool && tool->placed ? tool : nullptr;
}

void ToolLink::HurtIfPlaced(GameObject* target, float damage) {
  if (ToolLink* tool = PlacedOf(target)) tool->Hurt(damage);
}
