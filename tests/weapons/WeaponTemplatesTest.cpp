/*
 * Checks that the weapon templates built from the data files match the item catalogue and work
 * once instantiated. Two tests walk the catalogue and inspect the registered templates without
 * spawning them; two more put a clone in the player's hand, fire one shot at a ragdoll and look at
 * limb hits, health or the objects left behind. These four depend on SetUp having registered the
 * templates. The last test feeds malformed text to the registration and reads back the log and the
 * resulting templates.
 */
#include <gtest/gtest.h>

#include <map>

#include "WeaponFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "state/Item.h"
#include "tools/ToolTemplates.h"
#include "weapons/FirearmTuning.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponTemplates.h"

namespace weapons_test {
namespace {

class WeaponTemplatesTest : public WeaponFixture {
 protected:
  void SetUp() override {
    // The base range seeds Random and builds the player that the firing tests hang their guns on.
    WeaponFixture::SetUp();
    ToolTemplates::Register();
    WeaponTemplates::Register();
  }
  // Every catalogue entry of the given type, name -> template path.
  static std::map<std::string, std::string> Catalogue(ItemType type) {
    std::map<std::string, std::string> out;
    Json doc;
    ParseJson(*Assets::ReadText("items/catalogue.json"), doc, nullptr);
    for (const Json& entry : doc) {
      Item item;
      // Entries that FromJson refuses are dropped silently, which is why the callers demand a
      // minimum size: with an empty map their loops would pass without checking anything.
      if (FromJson(entry, item, nullptr) && item.type == type)
        out[entry["name"].get<std::string>()] = item.prefab;
    }
    return out;
  }
  // Gives the time of the first event with this function name, or -1 if the clip has none, so a
  // missing event sorts before every real time.
  static float EventTime(const AnimState& state, const std::string& function) {
    for (const AnimEvent& e : state.clip->events)
      if (e.function == function) return e.time;
    return -1;
  }
};

TEST_F(WeaponTemplatesTest, EveryCatalogueFirearmHasAGunWithItsAnimations) {
  const auto guns = Catalogue(ItemType::Weapon);
  ASSERT_GE(guns.size(), 20u);
  for (const auto& [name, prefab] : guns) {
    SCOPED_TRACE(name);
    const GameObject* t = Templates::Has(prefab) ? Templates::Get(prefab) : nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), name);
    const Weapon* w = t->GetComponent<Weapon>();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(t->Find("Body/PutbackPos"), nullptr);
    EXPECT_TRUE(w->bulletFire);
    EXPECT_TRUE(w->magazine || w->magazinePos);
    const Animator* a = t->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller());
    const AnimLayer& layer = a->controller()->layers.at(0);
    // The states are looked up by the catalogue name, so renaming an entry without renaming its
    // animator states fails here. Only reload is used as an index below, hence the ASSERT for it
    // and a mere EXPECT for cock.
    const int reload = layer.FindState("Magazine" + name), cock = layer.FindState("Cock" + name);
    ASSERT_GE(reload, 0);
    EXPECT_GE(cock, 0);
    // The reload's events come in the order the gun expects.
    const AnimState& r = layer.states[size_t(reload)];
    const float released = EventTime(r, "MagazineReleased"), stop = EventTime(r, "StopAnimator");
    const float changed = EventTime(r, "MagazineChanged"), cocked = EventTime(r, "Cocked");
    // A missing MagazineChanged or Cocked reads as -1 and fails its comparison with the event
    // before it. StopAnimator needs this check of its own, while a reload without MagazineReleased
    // still passes.
    ASSERT_GE(stop, 0);
    EXPECT_LT(released, stop);
    EXPECT_LT(stop, changed);
    EXPECT_LT(changed, cocked);
  }
}

TEST_F(WeaponTemplatesTest, EveryCatalogueMeleeWeaponHasASwing) {
  const auto blades = Catalogue(ItemType::MeleeWeapon);
  ASSERT_GE(blades.size(), 5u);
  for (const auto& [name, prefab] : blades) {
    SCOPED_TRACE(name);
    const GameObject* t = Templates::Has(prefab) ? Templates::Get(prefab) : nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetComponent<MeleeWeapon>(), nullptr);
    const Animator* a = t->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller());
    EXPECT_GE(a->controller()->layers.at(0).FindState("Change"), 0);
    EXPECT_GE(a->controller()->FindParameter("attack"), 0);
    EXPECT_NE(t->Find("Body/Hit"), nullptr);
  }
}

TEST_F(WeaponTemplatesTest, CatalogueGunsShootInTheWorld) {
  struct Case {
    const char* gun;
    int limbsHit;  // of a row of four limbs of resistance 100
  };
  // The limbs stand at x = 1, 1.5, 2 and 2.5. The Kar98k has to pass through all four with one
  // shot, and the other two have to stop in the first.
  for (const Case& c : {Case{"Glock17", 1}, Case{"Kar98k", 4}, Case{"SuperShorty", 1}}) {
    SCOPED_TRACE(c.gun);
    Body* row = Ragdoll(
        {1, 0},
        {{"ChestRb", {0, 0}}, {"LeftThighRb", {0.5f, 0}}, {"RightThighRb", {1, 0}}, {"CalfRb", {1.5f, 0}}});
    GameObject* gun =
        Templates::Instantiate(*Templates::Get(std::string("Weapons/") + c.gun), player->gameObject());
    gun->SetName(c.gun);
    Weapon* w = gun->GetComponent<Weapon>();
    w->player = Ref<Player>(player);
    player->weapon = Ref<Weapon>(w);
    EXPECT_EQ(w->ammo, w->capacity);
    // No frame has run since the gun was placed, so the physics is brought up to date by hand
    // before the shot.
    Physics::SyncTransforms();
    w->OpenFire();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(w->ammo, w->capacity - 1);
    int hit = 0;
    // Counts limbs, not hits: a limb struck several times by one shot still adds 1.
    for (auto& part : row->bodyParts) hit += part && part->hitCount > 0;
    EXPECT_EQ(hit, c.limbsHit);
    Destroy(gun);
    Destroy(row->gameObject());
    // The frame lets the destruction take effect, so the next gun does not fire into this row.
    engine.Frame(1.0f / 60);
  }
}

TEST_F(WeaponTemplatesTest, CatalogueLaunchersHitWithTheirProjectiles) {
  struct Case {
    const char* gun;
    const char* leftBehind;  // what the projectile leaves where it hits
  };
  for (const Case& c : {Case{"HuntingBow", "Arrow(Clone)"}, Case{"M79", "ShellExplosion(Clone)"},
                        Case{"RPG7", "Explosion(Clone)"}}) {
    SCOPED_TRACE(c.gun);
    // A tough limb: the arrow (penetration 150 x 1.2 at strength 2) stops in it.
    Body* target = Ragdoll({3, 0}, {{"ChestRb", {0, 0}, {0.3f, 2}, 200}});
    GameObject* gun =
        Templates::Instantiate(*Templates::Get(std::string("Weapons/") + c.gun), player->gameObject());
    gun->SetName(c.gun);
    Weapon* w = gun->GetComponent<Weapon>();
    w->player = Ref<Player>(player);
    player->weapon = Ref<Weapon>(w);
    engine.Frame(1.0f / 60);
    w->OpenFire();
    engine.RunGameSeconds(0.6);
    // The name is a char pointer, so it is wrapped in a string to compare text and not addresses.
    if (std::string(c.gun) == "HuntingBow") {
      // Ragdoll starts a body at 10000 health, so the difference is this arrow's damage. Its
      // penetration of 150 x 1.2 = 180 stays below the limb's resistance of 200.
      EXPECT_FLOAT_EQ(10000 - target->health, 60);  // 50 x (1 + 2 x 0.1)
      const GameObject* chest = target->gameObject()->FindDeep("ChestRb");
      EXPECT_NE(chest->FindDeep("Arrow(Clone)"), nullptr);  // stuck in the chest
    } else {
      // LiveCount compares whole names of active objects, so the "(Clone)" suffix is needed. A
      // count of 1 also means the blast is still there 0.6 seconds after the shot.
      EXPECT_EQ(LiveCount(c.leftBehind), 1);
    }
    Destroy(gun);
    Destroy(target->gameObject());
    engine.RunGameSeconds(7);
  }
}

TEST_F(WeaponTemplatesTest, BadFieldsKeepTheirDefaultsAndNamelessEntriesAreSkipped) {
  Log::Capture log;
  const auto paths = WeaponTemplates::RegisterFromText(
      R"([{"name": "Good", "capacity": 5}, {"name": "Bad", "capacity": "many", "rpm": 1e30, "damage": -3},
          {"capacity": 3}, {"name": "Good"}, 7])",
      R"({"not": "a list"})");
  // One bad field costs only that field, so "Bad" is still registered. The nameless entry, the
  // repeated "Good" and the bare 7 give no path, nor does the melee text.
  EXPECT_EQ(paths, (std::vector<std::string>{"Weapons/Good", "Weapons/Bad"}));
  EXPECT_TRUE(
      log.Contains(R"(firearms.json "Bad": "capacity" is "many", not a whole number in 1..1000; using 30)"));
  EXPECT_TRUE(log.Contains(R"("rpm" is 1e+30)"));
  EXPECT_TRUE(log.Contains(R"("damage" is -3)"));
  EXPECT_TRUE(log.Contains("has no name"));
  // Entries are counted from 0, so the fifth one is entry 4.
  EXPECT_TRUE(log.Contains("entry 4 is 7, not a weapon"));
  EXPECT_TRUE(log.Contains("twice"));
  EXPECT_TRUE(log.Contains("melee.json is not a JSON array"));
  ASSERT_TRUE(Templates::Has("Weapons/Good"));
  // The first "Good" wins: its 5 would be lost if the later entry without a capacity replaced it.
  EXPECT_EQ(Templates::Get("Weapons/Good")->GetComponent<Weapon>()->capacity, 5);
  const Weapon* bad = Templates::Get("Weapons/Bad")->GetComponent<Weapon>();
  const FirearmTuning defaults;
  EXPECT_EQ(bad->capacity, defaults.capacity);
  EXPECT_EQ(bad->rpm, defaults.rpm);
  EXPECT_EQ(bad->damage, defaults.damage);
}

}  // namespace
}  // namespace weapons_test
