/*
 * Gathers the Item of each template under "Items/" into one process-wide list, sorted for the item
 * bar, which FindItem then searches by name.
 */
#include "state/ItemCache.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"

using namespace engine;

ItemCache::Entries& ItemCache::cache() {
  static Entries entries;
  return entries;
}

void ItemCache::LoadItemCache() {
  Entries& entries = cache();
  // An empty list counts as not loaded, so a load that found no items is tried again on the next
  // call.
  if (!entries.empty()) return;
  Entries items;
  for (const std::string& path : Templates::ListFolder("Items/")) {
    const GameObject* t = Templates::Get(path);
    if (Item* item = t ? t->GetComponent<Item>() : nullptr) items.emplace_back(t->name(), Ref<Item>(item));
  }
  // Stable, so items of equal priority keep the order in which ListFolder gave them.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a.second->inGamePriority > b.second->inGamePriority;
  });
  entries = std::move(items);
}

Item* ItemCache::FindItem(const std::string& name) {
  for (auto& [n, item] : cache())
    if (n == name) return item.get();
  return nullptr;
}
