/*
 * Turns two JSON lists of weapon records into drawings and templates. Both texts go through one
 * shared reader, which drops records it cannot name and fills a tuning struct from each of the
 * rest; a callback then registers the drawing and, under the weapon's path, a factory that hands
 * the tuning to the matching builder. The returned paths list the firearms before the melee
 * weapons.
 */
#include "weapons/WeaponTemplates.h"

#include <set>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"
#include "weapons/FirearmBuilder.h"
#include "weapons/GunSounds.h"
#include "weapons/MeleeBuilder.h"
#include "weapons/WeaponArt.h"

using namespace engine;

namespace {

// Reads a JSON array of records of type Tuning and hands each named one to
// `add`; a bad field logs and keeps its default, so the weapon still works.
template <class Tuning, class Add>
void ReadList(const std::string& text, const char* file, Add add) {
  Json doc;
  std::string error;
  if (!ParseJson(text, doc, &error) || !doc.is_array()) {
    Log::Info(std::string("weapons: weapons/") + file + " is not a JSON array (" +
              (error.empty() ? std::string("it holds ") + JsonExcerpt(doc) : error) + "); none of it loads");
    return;
  }
  // Names are tracked per list, so a gun and a melee weapon may share one; their path prefixes
  // keep them apart.
  std::set<std::string> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    const std::string entry = std::string("weapons: weapons/") + file + " entry " + std::to_string(i);
    const std::string name = JsonFields(doc[i], entry).QuietText("name");
    if (name.empty()) {
      Log::Info(entry +
                (doc[i].is_object() ? " has no name" : " is " + JsonExcerpt(doc[i]) + ", not a weapon") +
                "; skipped");
      continue;
    }
    // insert reports false for a name already present, so the first record wins.
    if (!seen.insert(name).second) {
      Log::Info(std::string("weapons: weapons/") + file + " lists \"" + Excerpt(name) +
                "\" twice; the second is skipped");
      continue;
    }
    // A fresh tuning per entry, so a field left out does not inherit the previous weapon's value.
    Tuning tuning;
    JsonFields(doc[i], std::string("weapons: weapons/") + file + " \"" + Excerpt(name) + "\"").Read(tuning);
    add(tuning);
  }
}

std::string ReadAsset(const char* path) {
  std::optional<std::string> text = Assets::ReadText(path);
  if (!text) Log::Info(std::string("weapons: ") + path + " could not be read; those weapons are missing");
  // An empty array parses cleanly, so ReadList adds nothing and logs no second message.
  return text ? *text : std::string("[]");  // said why; none of those weapons
}

}  // namespace

std::vector<std::string> WeaponTemplates::Register() {
  return RegisterFromText(ReadAsset("weapons/firearms.json"), ReadAsset("weapons/melee.json"));
}

std::vector<std::string> WeaponTemplates::RegisterFromText(const std::string& firearms,
                                                           const std::string& melee) {
  WeaponArt::Register();
  GunSounds::Register();
  std::vector<std::string> paths;
  ReadList<FirearmTuning>(firearms, "firearms.json", [&](const FirearmTuning& tuning) {
    WeaponArt::RegisterGun(tuning.name, tuning.art, tuning.tint, tuning.length);
    std::string path = "Weapons/" + tuning.name;
    // Captured by value: the referenced tuning is a local of ReadList's loop and is gone after
    // this pass.
    Templates::Register(path, [tuning] { return FirearmBuilder::Build(tuning); });
    paths.push_back(std::move(path));
  });
  ReadList<MeleeTuning>(melee, "melee.json", [&](const MeleeTuning& tuning) {
    WeaponArt::RegisterMelee(tuning.name, tuning.art, tuning.length);
    std::string path = "Melee/" + tuning.name;
    Templates::Register(path, [tuning] { return MeleeBuilder::Build(tuning); });
    paths.push_back(std::move(path));
  });
  return paths;
}
