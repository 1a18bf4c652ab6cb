/*
 * Holds a table from catalogue tool names to checks, and walks the shop's catalogue against it.
 * Tool and weapon templates are registered first, because the checks look up built templates and
 * read their components. Each catalogue entry that parses as a tool must have a template and a row
 * in the table, and that row's check then runs on the template itself, without spawning it into a
 * world. A final count ties the two lists together. The drone is looked up separately, since it
 * lives among the pets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/base/JsonUtil.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"
#include "tools/AnimalTrap.h"
#include "tools/Drone.h"
#include "tools/ExplosiveDevice.h"
#include "tools/GroundSaw.h"
#include "tools/SpikeBarrier.h"
#include "tools/Tool.h"
#include "tools/ToolTemplates.h"
#include "tools/Turret.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTemplates.h"

using namespace engine;

namespace {

// Every tool the shop sells is built with the part that does what its text says.
TEST(ToolCatalogueTest, EveryCatalogueToolBuildsWithItsWorkingPart) {
  ToolTemplates::Register();
  WeaponTemplates::Register();
  using Check = std::function<bool(const GameObject&, const Tool&)>;
  const Check thrown = [](const GameObject&, const Tool& t) {
    return t.thrownObject && t.thrownObject->GetComponent<ThownObject>();
  };
  // A barricade needs health above zero as well as the damageable flag, so a template with its
  // health left at 0 fails here.
  const Check barricade = [](const GameObject&, const Tool& t) {
    return t.blocksLane && t.damageable && t.health > 0;
  };
  const Check byName = [](const GameObject&, const Tool&) { return true; };  // read by name elsewhere
  const std::map<std::string, Check> parts = {
      {"Grenade", thrown},
      {"StunGrenade", thrown},
      {"DuckGrenade", thrown},
      {"Molotov", thrown},
      {"Banana", thrown},
      {"Cellphone", thrown},
      {"AirSupport", thrown},
      {"Roadblock", barricade},
      {"SteelBarrier", barricade},
      {"ExplosiveBarrel",
       [&](const GameObject& o, const Tool& t) {
         // Captures `barricade` by reference, which holds because the table and the lambda live in
         // the same test body.
         return barricade(o, t) && o.GetComponentInChildren<ExplosiveDevice>(true);
       }},
      {"ClaymoreMine",
       [](const GameObject& o, const Tool&) { return o.GetComponentInChildren<ExplosiveDevice>(true); }},
      {"SpikeBarrier",
       [](const GameObject& o, const Tool&) { return o.GetComponent<SpikeBarrier>() != nullptr; }},
      {"GroundSaw",
       [](const GameObject& o, const Tool&) {
         const GroundSaw* saw = o.GetComponent<GroundSaw>();
         return saw && saw->weapon && saw->tool;
       }},
      {"AnimalTrap",
       [](const GameObject& o, const Tool&) {
         const AnimalTrap* trap = o.GetComponentInChildren<AnimalTrap>(true);
         return trap && trap->col && trap->open && trap->close && trap->tool;
       }},
      {"Turret",
       [&](const GameObject& o, const Tool& t) {
         const Turret* turret = o.GetComponentInChildren<Turret>(true);
         return barricade(o, t) && turret && turret->joint && turret->ammoBox && turret->fireTrigger &&
                turret->overheatPs && turret->tool;
       }},
      {"CheckPoint", byName},  // the day starts at the furthest one (the item bar)
      {"Milk", byName},        // the tiger sits by it
      {"Smartwatch", byName},  // its bar button opens the watch
  };
  Json doc;
  ASSERT_TRUE(ParseJson(*Assets::ReadText("items/catalogue.json"), doc, nullptr));
  int tools = 0;
  for (const Json& entry : doc) {
    Item item;
    // An entry that does not parse as an Item is passed over here without a failure of its own; if
    // the table has a row for it, the count at the end comes up short.
    if (!FromJson(entry, item, nullptr) || item.type != ItemType::Tool) continue;
    ++tools;
    const std::string name = entry["name"].get<std::string>();
    SCOPED_TRACE(name);
    const GameObject* t = Templates::Has(item.prefab) ? Templates::Get(item.prefab) : nullptr;
    // A fatal check inside the loop ends the whole test, so the entries after a missing template
    // are not looked at in that run.
    ASSERT_NE(t, nullptr);
    const Tool* tool = t->GetComponent<Tool>();
    // The Smartwatch may have a template with no Tool on it. In that case `tool` is null and its
    // row is only looked up, not run.
    if (name != "Smartwatch") {
      ASSERT_NE(tool, nullptr);
    }
    auto part = parts.find(name);
    ASSERT_NE(part, parts.end()) << "a new catalogue tool: say here what makes it work";
    if (tool) {
      EXPECT_TRUE(part->second(*t, *tool));
    }
  }
  // The lookup above catches a catalogue tool without a row; this catches the reverse, a row whose
  // tool has left the catalogue. A name listed twice in the catalogue would also break the match.
  EXPECT_EQ(tools, static_cast<int>(parts.size()));

  // The drone is a pet, but a machine of ours: a drone with a real gun.
  const GameObject* drone = Templates::Get("Pets/Drone");
  ASSERT_NE(drone, nullptr);
  const Drone* d = drone->GetComponent<Drone>();
  ASSERT_NE(d, nullptr);
  // Checked before the next line, which dereferences what Get returns for the same name.
  ASSERT_TRUE(Templates::Has(d->weaponTemplate));
  EXPECT_NE(Templates::Get(d->weaponTemplate)->GetComponent<Weapon>(), nullptr);
  EXPECT_NE(drone->Find("Body"), nullptr);  // what the playground's pet switch hides
}

}  // namespace
