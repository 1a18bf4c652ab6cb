/*
 * Builds a small panel with three readings and rewrites them on every physics step. Health comes
 * from the campaign state, so it shows even without a player; armour and ammunition come from the
 * player's current body and weapon and fall back to "--" when there is none.
 */
#include "campaign/Smartwatch.h"

#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "state/DO.h"
#include "weapons/Weapon.h"
#include "world/UiFactory.h"

using namespace engine;

std::string Smartwatch::Percent(double ratio) {
  return std::to_string(std::lround(ratio * 100)) + "%";
}

std::string Smartwatch::Share(float part, float whole) {
  // Written as a negation so that NaN is caught along with zero and negative values. For valid
  // input, 45 of 60 gives "75%" above a small "45/60".
  if (!(whole > 0)) return "--";
  return Percent(part / whole) + "\n<size=20>" + std::to_string(std::lround(part)) + "/" +
         std::to_string(std::lround(whole)) + "</size>";
}

Smartwatch* Smartwatch::Build(GameObject* canvas) {
  using TA = TextAnchor;
  // A round-cornered watch face under the item bar: three readings side by side.
  GameObject* panel = UiFactory::Panel(canvas, "Smartwatch", TA::UpperLeft, {24, 196}, {460, 150},
                                       Color{0.03f, 0.05f, 0.07f, 0.92f});
  auto* watch = panel->AddComponent<Smartwatch>();
  struct Reading {
    const char* name;
    const char* term;
    float x;
    Ref<Text>* into;
  };
  // The columns are 124 wide and start 128 apart, which leaves a gap of 4. Each entry also points
  // at the component field that receives its value text.
  for (Reading r : {Reading{"Health", "WatchHealth", 14, &watch->healthText},
                    Reading{"Armor", "WatchArmor", 142, &watch->armorText},
                    Reading{"Capacity", "WatchAmmo", 270, &watch->capacityText}}) {
    UiFactory::Label(panel, std::string(r.name) + "Label", "", 18, Color::FromHex("#777777"), TA::UpperCenter,
                     TA::UpperLeft, {r.x, 10}, {124, 24}, r.term);
    Text* value = UiFactory::Label(panel, std::string(r.name) + "Text", "--", 34, Color::FromHex("#7CFFB2"),
                                   TA::UpperCenter, TA::UpperLeft, {r.x, 40}, {124, 90});
    // Needed for the size tags that Share puts into the armour and ammunition texts.
    value->richText = true;
    *r.into = Ref<Text>(value);
  }
  // The close handler holds a Ref and tests it, so it does nothing once the panel is gone.
  Ref<GameObject> self(panel);
  UiFactory::MakeButton(panel, "Close", "CloseMark", TA::UpperRight, {-6, 6}, {40, 40}, [self] {
    if (self) self->SetActive(false);
  });
  panel->SetActive(false);
  return watch;
}

void Smartwatch::FixedUpdate() {
  if (Text* t = healthText.get()) t->text = Percent(DO::Campaign().playerHealth / 100.0);
  const Player* player = Player::Find();
  const PlayerBody* suit = player ? player->body.get() : nullptr;
  if (Text* t = armorText.get()) t->text = suit ? Share(suit->armor, suit->baseArmor) : "--";
  const Weapon* gun = player ? player->weapon.get() : nullptr;
  if (Text* t = capacityText.get())
    t->text = gun ? Share(static_cast<float>(gun->ammo), static_cast<float>(gun->capacity)) : "--";
}

void Smartwatch::RemapRefs(const CloneMap& map) {
  map.Remap(healthText);
  map.Remap(armorText);
  map.Remap(capacityText);
}
