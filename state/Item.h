#pragma once
// The catalogue entry that every buyable or placeable thing carries.
// Catalogue objects live under the template folder "Items/"; an object's
// name is its item name ("M686", "Roadblock", ...).
#include <string>

#include "engine/base/JsonRecord.h"
#include "engine/scene/Component.h"

enum class ItemType { Weapon = 0, MeleeWeapon = 1, Suit = 2, Tool = 3, Service = 4, Pet = 5, Gold = 6 };
DL_JSON_ENUM(ItemType, ItemType::Weapon, ItemType::Gold)

class Item : public engine::ComponentT<Item> {
 public:
  std::string title;          // display name when the localisation has none; for Gold: the gold pieces
  int cost = 0;               // price in campaign money
  int buyableAfterDay = 0;    // first day the shop offers it; also sorts the shop
  int unbuyableAfterDay = 0;  // not 0: no longer offered after this day
  bool showable = true;       // listed by the shop at all
  float weight = 0;           // carried weight of a weapon (slows the player)
  ItemType type = ItemType::Tool;
  bool turretUsable = false;  // a firearm the turret can carry
  std::string prefab;         // template path of the object made in the world ("" for services)
  std::string requireItem;    // upgrades: the item name it replaces ("" for none)
  std::string description;    // description when the localisation has none
  int limit = 0;              // not 0: not offered while this many stand placed
  int quantity = 1;           // units added per purchase
  int inGamePriority = 0;     // item bar order, higher first

  /// The item name: the object's name without "(Clone)".
  std::string ItemName() const;
  /// Localised "Item/<name>", else `title`.
  std::string Title() const;
  /// Localised "Item/<name>Desc", else `description`.
  std::string Description() const;

  template <class V>
  void Visit(V& v) {
    v("title", title);
    v("cost", cost, 0, 100000000);
    v("buyableAfterDay", buyableAfterDay, 0, 100000);
    v("unbuyableAfterDay", unbuyableAfterDay, 0, 100000);
    v("showable", showable);
    v("weight", weight, 0.f, 1000.f);
    v("type", type);
    v("turretUsable", turretUsable);
    v("prefab", prefab);
    v("requireItem", requireItem);
    v("description", description);
    v("limit", limit, 0, 1000);
    v("quantity", quantity, 1, 1000);
    v("inGamePriority", inGamePriority, -100000, 100000);
  }
};

/// Strips a trailing "(Clone)" (and any repeats) from an object name.
std::string StripClone(std::string name);
