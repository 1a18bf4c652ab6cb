/*
 * Makes the box reachable from other code by registering the manager as a world service in Awake;
 * ShowCarzyBox then stores the follow-up before it activates the panel.
 */
#include "screens/CrazyBoxManager.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "screens/CrazyBox.h"

using namespace engine;

CrazyBoxManager* CrazyBoxManager::instance() {
  return World::HasCurrent() ? World::Current().FindService<CrazyBoxManager>() : nullptr;
}

void CrazyBoxManager::Awake() {
  World::Current().AddService(this);
  // A panel assigned beforehand wins over the first child.
  if (!carzyBoxPanel && !gameObject()->children().empty())
    carzyBoxPanel = Ref<GameObject>(gameObject()->children()[0]);
}

void CrazyBoxManager::RemapRefs(const CloneMap& map) {
  map.Remap(carzyBoxPanel);
}

void CrazyBoxManager::ShowCarzyBox(std::function<void()> action) {
  CrazyBox::OnClickFinish() = std::move(action);
  if (GameObject* panel = carzyBoxPanel.get()) panel->SetActive(true);
}
