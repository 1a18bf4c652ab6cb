/*
 * Finds the placed tool a touched object belongs to, bites it, and tests rows.
 */
#include "creatures/ToolLink.h"

#include "engine/scene/GameObject.h"
#include "world/Ground.h"

using namespace engine;

bool ToolLink::OnRowOf(float y) const {
  // The lane test comes first, so OnRow never gets -1.
  return laneLayer < 0 || Ground::OnRow(laneLayer, y);
}

ToolLink* ToolLink::PlacedOf(GameObject* target) {
  ToolLink* tool = target ? target->GetComponentInParent<ToolLink>() : nullptr;
  return tool && tool->placed ? tool : nullptr;
}

void ToolLink::HurtIfPlaced(GameObject* target, float damage) {
  if (ToolLink* tool = PlacedOf(target)) tool->Hurt(damage);
}
