/*
 * Awake registers the canvas as a service of the current world, which is how instance finds it
 * later. ShowNineBoxPanel stores the close action before it activates the panel, so the action is
 * in place once the panel can be closed.
 */
#include "screens/NineBoxCanvas.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "screens/NineBoxPanel.h"

using namespace engine;

NineBoxCanvas* NineBoxCanvas::instance() {
  return World::HasCurrent() ? World::Current().FindService<NineBoxCanvas>() : nullptr;
}

void NineBoxCanvas::Awake() {
  World::Current().AddService(this);
  // A panel assigned beforehand is kept.
  if (!nineBoxPanel && !gameObject()->children().empty())
    nineBoxPanel = Ref<GameObject>(gameObject()->children()[0]);
}

void NineBoxCanvas::RemapRefs(const CloneMap& map) {
  map.Remap(nineBoxPanel);
}

void NineBoxCanvas::ShowNineBoxPanel(std::function<void()> action) {
  NineBoxPanel::closeNineBoxPanel() = std::move(action);
  if (GameObject* panel = nineBoxPanel.get()) panel->SetActive(true);
}
