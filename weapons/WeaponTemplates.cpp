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

// Reads a JSON array of records of type Spec and hands each good one to `add`.
template <class Spec, class Add>
void ReadList(const std::string& text, const char* file, Add add) {
  if (text.empty()) return;
  Json doc;
  std::string error;
  if (!ParseJson(text, doc, &error) || !doc.is_array()) {
    Log::Info(std::string("weapons: ") + file + " is not a JSON array (" + error + "); none of it loads");
    return;
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    Spec spec;
    if (!FromJson(doc[i], spec, &error)) {
      Log::Info(std::string("weapons: ") + file + " entry " + std::to_string(i) + ": " + error + "; skipped");
      continue;
    }
    if (spec.name.empty()) {
      Log::Info(std::string("weapons: ") + file + " entry " + std::to_string(i) + " has no name; skipped");
      continue;
    }
    if (!seen.insert(spec.name).second) {
      Log::Info(std::string("weapons: ") + file + " lists \"" + spec.name + "\" twice; the second is skipped");
      continue;
    }
    add(spec);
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

std::vector<std::string> WeaponTemplates::RegisterFromText(const std::string& firearms, const std::string& melee) {
  WeaponArt::Register();
  GunSounds::Register();
  std::vector<std::string> paths;
  ReadList<FirearmSpec>(firearms, "firearms.json", [&](const FirearmSpec& spec) {
    WeaponArt::RegisterGun(spec.name, spec.art, spec.tint, spec.length);
    std::string path = "Weapons/" + spec.name;
    Templates::Register(path, [spec] { return FirearmBuilder::Build(spec); });
    paths.push_back(std::move(path));
  });
  ReadList<MeleeSpec>(melee, "melee.json", [&](const MeleeSpec& spec) {
    WeaponArt::RegisterMelee(spec.name, spec.art, spec.length);
    std::string path = "Melee/" + spec.name;
    Templates::Register(path, [spec] { return MeleeBuilder::Build(spec); });
    paths.push_back(std::move(path));
  });
  return paths;
}
