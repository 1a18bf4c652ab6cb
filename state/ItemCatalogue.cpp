/*
 * Reads a JSON array of items and registers a template "Items/<name>" for each usable entry. An
 * entry without a name, with a repeated name or with bad fields is counted and left out, while the
 * rest still load. The names and the count describe the last text registered.
 */
#include "state/ItemCatalogue.h"

#include <set>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"

using namespace engine;

namespace {
// A static inside the function is built on first use, so it is ready even for calls made during
// static initialisation.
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
    const std::string name = JsonFields(entry, "catalogue").QuietText("name");
    if (name.empty()) {
      Log::Info("catalogue: entry " + std::to_string(i) + " has no name; skipped");
      ++Skipped();
      continue;
    }
    // The name is claimed before the fields are checked: if the first "M686" has a bad field and
    // the second is sound, both are skipped and the count rises by 2.
    if (!seen.insert(name).second) {
      Log::Info("catalogue: \"" + Excerpt(name) + "\" is listed twice; the second entry is skipped");
      ++Skipped();
      continue;
    }
    // A throwaway item tries the fields now, so a bad entry is found at registration and not when
    // an object is built.
    Item probe;
    const JsonFields fields(entry, "catalogue: \"" + Excerpt(name) + "\"", JsonFields::OnBad::SkipEntry);
    fields.Read(probe);
    if (fields.failed()) {
      ++Skipped();
      continue;
    }
    // Captures copies of the name and the entry, because `doc` is gone by the time a template is
    // built later.
    Templates::Register("Items/" + name, [name, entry] {
      auto root = GameObject::CreateDetached(name);
      Item* item = root->AddComponent<Item>();
      JsonFields(entry, name).Read(*item);  // read once above, so it reads again
      return root;
    });
    Names().push_back(name);
  }
  return Names();
}
