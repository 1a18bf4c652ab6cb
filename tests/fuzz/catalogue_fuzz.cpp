// The item catalogue from outside text (a designer's or a modder's file).
//
// Properties: registering never crashes; every registered item builds a
// template object named by the item whose Item writes back to a text that
// reads to the same entry; registration returns each name once.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "engine/base/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"
#include "state/ItemCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::vector<std::string> names = ItemCatalogue::RegisterFromText(fuzz::Text(data, size));
  FUZZ_CHECK(std::set<std::string>(names.begin(), names.end()).size() == names.size(),
             "a name registered twice");
  for (const std::string& name : names) {
    FUZZ_CHECK(!name.empty(), "an item without a name was registered");
    const engine::GameObject* t = engine::Templates::Get("Items/" + name);
    FUZZ_CHECK(t != nullptr, "no template for " + name);
    FUZZ_CHECK(t->name() == name, "the template is named " + t->name() + ", not " + name);
    const Item* item = t->GetComponent<Item>();
    FUZZ_CHECK(item != nullptr, "the template of " + name + " carries no Item");
    const std::string written = engine::ToJsonText(*item);
    Item again;
    FUZZ_CHECK(engine::FromJsonText(written, again, nullptr),
               name + ": its own text does not read: " + written);
    FUZZ_CHECK(engine::ToJsonText(again) == written, name + ": reads to another entry: " + written);
  }
  // Built templates hold the entries; drop them so a long run stays small.
  engine::Templates::ClearBuilt();
  return 0;
}
