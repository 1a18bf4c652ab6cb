#pragma once
// The loaded item catalogue: every buyable or placeable item, name → the Item of its
// catalogue object under "Items/", in bar order (highest in-game priority
// first). Loaded once per process when the first game screen asks for it;
// Reset forgets it (tests, a new set of templates).
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

class Item;

class ItemCache {
 public:
  using Entries = std::vector<std::pair<std::string, engine::Ref<Item>>>;

  /// Loads the catalogue unless it is loaded already.
  static void LoadItemCache();
  /// The catalogue entry named `name`, or null for an unknown name.
  static Item* FindItem(const std::string& name);
  /// The loaded entries, in bar order (empty before LoadItemCache).
  static const Entries& itemCache() { return cache(); }
  /// Forgets the catalogue; the next LoadItemCache reads it again.
  static void Reset() { cache().clear(); }

 private:
  static Entries& cache();
};
