// The loaders of designer data from outside text (a damaged install, a
// modder's file). The first byte picks the loader, the rest is the file:
// 0 an animator controller (anim/*.json), 1 the zombie kinds, 2 the
// firearms, 3 the melee weapons, 4 a language table.
//
// Properties: loading never crashes, throws or hangs; every zombie kind that
// loads has a name of its own and numbers the game can run with; every
// weapon that loads is registered once under its name and builds with its
// numbers inside their ranges; every state of a controller has a clip.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "creatures/ZombieKinds.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Localization.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTemplates.h"

namespace {

bool Within(float v, float lo, float hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

void Controller(const std::string& text) {
  engine::Json doc;
  if (!engine::ParseJson(text, doc, nullptr)) return;
  const auto ctl = engine::AnimatorController::FromJson(doc, "fuzz");
  if (!ctl) return;
  for (const engine::AnimLayer& layer : ctl->layers)
    for (const engine::AnimState& state : layer.states)
      FUZZ_CHECK(state.clip != nullptr, "state " + state.name + " has no clip");
}

void Kinds(const std::string& text) {
  std::set<std::string> names;
  for (const ZombieKind& k : ZombieKinds::FromText(text, "kinds.json")) {
    FUZZ_CHECK(!k.name.empty(), "a kind without a name");
    FUZZ_CHECK(names.insert(k.name).second, "the kind " + k.name + " loaded twice");
    FUZZ_CHECK(Within(k.health, 1, 1e6f) && Within(k.speed, 0.01f, 20) && Within(k.attackSleep, 0.01f, 60) &&
                   Within(k.animSpeed, 0.01f, 10) && Within(k.scale, 0.3f, 3) && Within(k.damage, 0, 1e4f),
               k.name + ": a number the game cannot run with");
  }
}

void Weapons(const std::string& text, bool melee) {
  const std::vector<std::string> paths =
      melee ? WeaponTemplates::RegisterFromText("[]", text) : WeaponTemplates::RegisterFromText(text, "[]");
  FUZZ_CHECK(std::set<std::string>(paths.begin(), paths.end()).size() == paths.size(),
             "a weapon registered twice");
  for (const std::string& path : paths) {
    const engine::GameObject* t = engine::Templates::Get(path);
    FUZZ_CHECK(t != nullptr, "no template for " + path);
    if (melee) {
      const MeleeWeapon* w = t->GetComponentInChildren<MeleeWeapon>();
      FUZZ_CHECK(w != nullptr, path + " carries no MeleeWeapon");
      FUZZ_CHECK(Within(w->damage, 0, 1e4f), path + ": damage out of range");
    } else {
      const Weapon* w = t->GetComponentInChildren<Weapon>();
      FUZZ_CHECK(w != nullptr, path + " carries no Weapon");
      FUZZ_CHECK(
          Within(w->rpm, 1, 6000) && w->capacity >= 1 && w->capacity <= 1000 && Within(w->damage, 0, 1e4f),
          path + ": a number the game cannot run with");
    }
  }
  // Each input starts afresh, so a long run stays small.
  engine::Templates::Reset();
  engine::SpriteLibrary::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      Controller(text);
      break;
    case 1:
      Kinds(text);
      break;
    case 2:
      Weapons(text, false);
      break;
    case 3:
      Weapons(text, true);
      break;
    default:
      engine::Localization::Global().LoadLanguage("xx", text);
      engine::Localization::Global().Reset();
      break;
  }
  engine::Log::Flush();
  return 0;
}
