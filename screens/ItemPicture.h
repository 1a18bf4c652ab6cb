#pragma once
// The one way a screen shows an item in a UI slot or list entry: a copy of the
// item's catalogue object ("Items/<name>") becomes the holder's first child,
// scaled by 60 (the catalogue objects are drawn at world size), with a
// rectangle over its holder that shows the item's icon (BetweenArt::IconOf).
// The shop, the preparation screen and the playground's settings panel all
// put their pictures in this way.
#include <string>

class Item;
namespace engine {
class GameObject;
}

struct ItemPicture {
  /// How much a copy is scaled against the catalogue object, on every axis.
  static constexpr float kScale = 60;

  /// Replaces the picture in `holder` with one of the catalogue item `itemName`.
  /// The holder's first child (the picture before) leaves the holder at once.
  /// Returns the copy's Item; null, with the holder left empty, for a name that is
  /// not in the catalogue ("" and "Init" mean no item).
  static Item* SetItemToSlot(engine::GameObject* holder, const std::string& itemName);
  /// Puts `copy` (an object carrying an Item) into `holder` as its picture: the
  /// holder's earlier first child goes; null `copy` only empties the holder.
  static void Place(engine::GameObject* holder, engine::GameObject* copy);
  /// Removes the picture shown in `holder`, if any.
  static void Clear(engine::GameObject* holder);
};
