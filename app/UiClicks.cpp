#include "app/UiClicks.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Depth-first, with the start object itself tested before its children. An inactive object ends
// its whole branch.
Button* Search(const GameObject* o, std::string_view name) {
  if (!o->activeInHierarchy()) return nullptr;
  // A matching name without a usable button does not end the search; the children are still tried.
  if (o->name() == name)
    if (Button* b = o->GetComponent<Button>(); b && b->IsInteractable()) return b;
  for (GameObject* child : o->children())
    if (Button* b = Search(child, name)) return b;
  return nullptr;
}

// The first button (in the world's order) on an active object named `name` that can be
// pressed and, when `parentName` is given, lies under an object of that name. Objects of
// other names are passed over on their name alone: the built-in player looks for its
// buttons every frame, and most objects of a day are not buttons.
Button* FirstNamed(std::string_view name, const std::string_view* parentName) {
  Button* found = nullptr;
  World::Current().ForEachActive([&](GameObject* o) {
    if (o->name() != name) return true;
    for (auto& c : o->components()) {
      auto* b = dynamic_cast<Button*>(c.get());
      if (!b || !c->isActiveAndEnabled() || !b->IsInteractable()) continue;
      if (parentName) {
        const GameObject* p = o->parent();
        while (p && p->name() != *parentName) p = p->parent();
        if (!p) continue;
      }
      found = b;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace

Button* UiClicks::Find(std::string_view name, const GameObject* under) {
  if (under) return Search(under, name);
  return FirstNamed(name, nullptr);
}

Button* UiClicks::FindIn(std::string_view parentName, std::string_view name) {
  // Several parents may share a name (two "Close" boxes): the first shown one with the button.
  return FirstNamed(name, &parentName);
}

bool UiClicks::Press(Button* button) {
  if (!button || !button->IsInteractable()) return false;
  button->Press();
  return true;
}

bool UiClicks::Press(std::string_view name, const GameObject* under) {
  return Press(Find(name, under));
}

bool UiClicks::PressIn(std::string_view parentName, std::string_view name) {
  return Press(FindIn(parentName, name));
}

bool UiClicks::Shown(const GameObject* object) {
  return object && object->activeInHierarchy();
}
