#pragma once
// One item placed on the ground, kept in the campaign or playground record.
#include <string>

#include "engine/base/Vec2.h"

struct StageItem {
  std::string name;          // item name of the placed item
  engine::Vec2 pos;          // where it stands, world units
  std::string usedItemName;  // an item it carries (the turret's gun); "" otherwise

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("pos", pos);
    v("usedItemName", usedItemName);
  }
  bool operator==(const StageItem&) const = default;
};
