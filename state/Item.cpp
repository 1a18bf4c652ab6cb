/*
 * Derives an item's name from its game object and uses it as the key for the localised texts, with
 * the component's own strings as the fallback.
 */
#include "state/Item.h"

#include "engine/base/Localization.h"
#include "engine/scene/GameObject.h"

std::string StripClone(std::string name) {
  static const std::string kClone = "(Clone)";
  // The length test comes first because the unsigned subtraction would wrap on a short name.
  // "Axe(Clone)(Clone)" takes two rounds to become "Axe".
  while (name.size() >= kClone.size() &&
         name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
    name.erase(name.size() - kClone.size());
  return name;
}

std::string Item::ItemName() const {
  return StripClone(gameObject() ? gameObject()->name() : std::string());
}

std::string Item::Title() const {
  std::string text;
  if (engine::Localization::Global().TryGet("Item/" + ItemName(), text)) return text;
  return title;
}

std::string Item::Description() const {
  std::string text;
  if (engine::Localization::Global().TryGet("Item/" + ItemName() + "Desc", text)) return text;
  return description;
}
