/*
 * Turns two JSON lists into weapon templates. Each list is parsed and filtered entry by entry, and
 * each entry that passes gets its drawing registered and a build function stored under its path.
 * Shared art and sounds are registered before either list is read, and firearms come before melee
 * weapons in the returned paths.
 */
#include "weapons/WeaponTemplates.h"

#include <set>

#include "engine/base/JsonRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"
#include "weapons/FirearmBuilder.h"
#include "weapons/GunSounds.h"
#include "weapons/MeleeBuilder.h"
#include "weapons/WeaponArt.h"

using namespace engine;

namespace {

// Reads a JSON array of records of type Tuning and hands each good one to `add`.
template <class Tuning, class Add>
void ReadList(const std::string& text, const char* file, Add add) {
  // ReadAsset turns an unreadable file into empty text after logging it, so returning quietly here
  // avoids a second, misleading message about bad JSON.
  if (text.empty()) return;
  Json doc;
  std::string error;
  if (!ParseJson(text, doc, &error) || !doc.is_array()) {
    Log::Info(std::string("weapons: ") + file + " is not a JSON array (" + error + "); none of it loads");
    return;
  }
  // Names are tracked per list, so a firearm and a melee weapon may share one; their path prefixes
  // keep them apart.
  std::set<std::string> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    Tuning tuning;
    if (!FromJson(doc[i], tuning, &error)) {
      Log::Info(std::string("weapons: ") + file + " entry " + std::to_string(i) + ": " + error + "; skipped");
      continue;
    }
    if (tuning.name.empty()) {
      Log::Info(std::string("weapons: ") + file + " entry " + std::to_string(i) + " has no name; skipped");
      continue;
    }
    // The first good entry wins. Names are recorded only after an entry has parsed, so if entry 0
    // fails to read and entry 2 has the same name, entry 2 still loads.
    if (!seen.insert(tuning.name).second) {
      Log::Info(std::string("weapons: ") + file + " lists \"" + tuning.name +
                "\" twice; the second is skipped");
      continue;
    }
    add(tuning);
  }
}

std::string ReadAsset(const char* path) {
  std::optional<std::string> text = Assets::ReadText(path);
  if (!text) Log::Info(std::string("weapons: ") + path + " could not be read; those weapons are missing");
  return text ? *text : std::string();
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
    // The tuning is captured by copy because the reference points at a loop variable in ReadList
    // that is gone once the entry is done.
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
