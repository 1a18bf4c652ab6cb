#include "state/ItemCatalogue.h"

#include <set>

#include "engine/base/JsonRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"

using namespace engine;

namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}
int& Skipped() {
  static int skipped = 0;
  return skipped;
}

}  // namespace

const std::vector<std::string>& ItemCatalogue::names() {
  return Names();
}

int ItemCatalogue::skippedEntries() {
  return Skipped();
}

void ItemCatalogue::Reset() {
  Names().clear();
  Skipped() = 0;
}

std::vector<std::string> ItemCatalogue::Register(const std::string& assetPath) {
  std::optional<std::string> text = Assets::ReadText(assetPath);
  if (!text) {
    Log::Info("catalogue: " + assetPath + " could not be read; the game has no items");
    return {};
  }
  return RegisterFromText(*text);
}

std::vector<std::string> ItemCatalogue::RegisterFromText(const std::string& text) {
  Json doc;
  std::string error;
  Names().clear();
  Skipped() = 0;
  if (!ParseJson(text, doc, &error) || !doc.is_array()) {
    Log::Info("catalogue: not a JSON array of items (" + error + "); the game has no items");
    return {};
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& entry = doc[i];
    std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                           ? entry["name"].get<std::string>()
                           : std::string();
    if (name.empty()) {
      Log::Info("catalogue: entry " + std::to_string(i) + " has no name; skipped");
      ++Skipped();
      continue;
    }
    if (!seen.insert(name).second) {
      Log::Info("catalogue: \"" + name + "\" is listed twice; the second entry is skipped");
      ++Skipped();
      continue;
    }
    Item probe;
    if (!FromJson(entry, probe, &error)) {
      Log::Info("catalogue: \"" + name + "\": " + error + "; skipped");
      ++Skipped();
      continue;
    }
    Templates::Register("Items/" + name, [name, entry] {
      auto root = GameObject::CreateDetached(name);
      Item* item = root->AddComponent<Item>();
      FromJson(entry, *item, nullptr);  // read once above, so it reads again
      return root;
    });
    Names().push_back(name);
  }
  return Names();
}
