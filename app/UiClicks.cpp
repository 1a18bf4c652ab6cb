/*
 * Finds buttons by object name and presses them, either by walking down from a given object or by
 * scanning the world's buttons. Lookups return only interactable buttons, and the named presses
 * hand their result, null included, to the one Press that tests it and fires.
 */
#include "app/UiClicks.h"

#include "engine/scene/GameObject.h"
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

}  // namespace

Button* UiClicks::Find(std::string_view name, const GameObject* under) {
  if (under) return Search(under, name);
  for (Button* b : GameObject::FindObjectsOfType<Button>())
    if (b->gameObject()->name() == name && b->IsInteractable()) return b;
  return nullptr;
}

Button* UiClicks::FindIn(std::string_view parentName, std::string_view name) {
  // Several parents may share a name (two "Close" boxes): try each shown one.
  for (Button* b : GameObject::FindObjectsOfType<Button>()) {
    if (b->gameObject()->name() != name || !b->IsInteractable()) continue;
    // Any ancestor may match, not just the direct parent; the button's own name does not count.
    for (const GameObject* p = b->gameObject()->parent(); p; p = p->parent())
      if (p->name() == parentName) return b;
  }
  return nullptr;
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
