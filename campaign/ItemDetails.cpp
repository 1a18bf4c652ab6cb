/*
 * Builds the rich-text details and the short summary of a catalogue item. Text writes the head and
 * then adds lines by item type, while Summary covers only guns and melee weapons. Both take their
 * combat figures from components on the item's template, so an item without one shows less or
 * nothing. Labels are localization terms looked up on each call, so a finished text does not
 * follow a later change of language.
 */
#include "campaign/ItemDetails.h"

#include "campaign/LastInput.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Localization.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/PlayerBody.h"
#include "state/Item.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {
std::string L(std::string_view term) {
  return Localization::Global().Get(term);
}

// The results are localization terms, not display text. The return after the switch catches a
// value outside the listed types.
const char* TypeTerm(ItemType t) {
  switch (t) {
    case ItemType::Weapon:
      return "Weapon";
    case ItemType::MeleeWeapon:
      return "MeleeWeapon";
    case ItemType::Suit:
      return "Suit";
    case ItemType::Tool:
      return "Tool";
    case ItemType::Service:
      return "Service";
    case ItemType::Pet:
      return "Pet";
    case ItemType::Gold:
      return "Gold";
  }
  return "Tool";
}

const GameObject* Prefab(const Item& item) {
  return item.prefab.empty() || !Templates::Has(item.prefab) ? nullptr : Templates::Get(item.prefab);
}
}  // namespace

std::string ItemDetails::Plain(float v) {
  return FloatText(v);
}

// The label is a term and is translated here, but value and unit must come as finished text:
// "Weight", "3", "KG" ends in "3KG". The closing newline lets callers simply join lines.
std::string ItemDetails::Line(const std::string& labelTerm, const std::string& value,
                              const std::string& unit) {
  return "<color=#777>" + L(labelTerm) + ":</color> " + value + unit + "\n";
}

std::string ItemDetails::Text(const Item& item) {
  std::string s = "<size=30><color=#AAA>" + item.Title() + "</color></size>\n" + item.Description() +
                  "\n\n<color=#777>" + L("ItemType") + ":</color> " + L(TypeTerm(item.type)) + "\n";
  switch (item.type) {
    case ItemType::Weapon:
      s += FirearmLines(item);
      break;
    case ItemType::MeleeWeapon:
      s += MeleeLines(item);
      break;
    case ItemType::Suit:
      s += SuitLines(item);
      break;
    case ItemType::Tool:
      // A limit of 0 stands for no limit and is shown as a word; a limit of 3 shows "3".
      s += Line("QuotaInMap", item.limit == 0 ? L("Unlimited") : std::to_string(item.limit));
      break;
    default:
      break;  // services, pets and gold packs show the head only
  }
  return s;
}

std::string ItemDetails::Summary(const Item& item) {
  const GameObject* prefab = Prefab(item);
  if (!prefab) return {};
  Localization::Params p;
  if (const Weapon* w =
          item.type == ItemType::Weapon ? prefab->GetComponentInChildren<Weapon>(true) : nullptr) {
    p["DAMAGE"] = Plain(w->damage);
    // A gun that fires once a press says so in place of its rate and rounds: a card holds two lines.
    if (FiresOncePerPress(*w)) {
      p["HINT"] = OncePerPressHint();
      return Localization::Global().Localize("GunSummaryPerPress", p);
    }
    p["MAG"] = std::to_string(w->capacity);
    // With fewer than two rounds there is no rate between shots to show, so a dash stands in;
    // FirearmLines writes "N/A" for the same case.
    p["RATE"] = w->capacity < 2 ? "-" : FormatNumber(w->rpm, "n0");
    return Localization::Global().Localize("GunSummary", p);
  }
  if (const MeleeWeapon* m =
          item.type == ItemType::MeleeWeapon ? prefab->GetComponentInChildren<MeleeWeapon>(true) : nullptr) {
    p["DAMAGE"] = Plain(m->damage);
    return Localization::Global().Localize("MeleeSummary", p);
  }
  return {};
}

// The order matters: charge steps win over the automatic flag, and that wins over the rest. A
// self-cocking gun with a capacity of 1 still counts as "Manual", while one with 2 is "SemiAuto".
const char* ItemDetails::FireMode(const Weapon& w) {
  if (!w.chargeConfigs.empty()) return "SemiAuto";
  if (w.automatic) return "FullAuto";
  return w.autoCocking && w.capacity >= 2 ? "SemiAuto" : "Manual";
}

// Not the same as FireMode's "SemiAuto": a gun with charge steps gets that term there but is
// excluded here.
bool ItemDetails::FiresOncePerPress(const Weapon& w) {
  return !w.automatic && w.chargeConfigs.empty();
}

// LastInput supplies the term at each call, so the hint should be fetched when it is shown and not
// kept.
std::string ItemDetails::OncePerPressHint() {
  return L(LastInput::Term("OncePerPress"));
}

std::string ItemDetails::FirearmLines(const Item& item) {
  std::string s = Line("Weight", Plain(item.weight), "KG");
  const GameObject* prefab = Prefab(item);
  const Weapon* w = prefab ? prefab->GetComponentInChildren<Weapon>(true) : nullptr;
  // The weight comes from the catalogue entry, so it is shown even when the template or its Weapon
  // is missing.
  if (!w) return s;
  const bool charged = !w->chargeConfigs.empty();
  const Weapon::ChargeConfig* last = charged ? &w->chargeConfigs.back() : nullptr;
  s += Line("FiringMode", L(FireMode(*w)));
  // Charge steps make a range from the base value to the last step, and bursts are appended: base
  // 10, last step 40 and a burst of 3 read "10 - 40 x 3".
  std::string damage = Plain(w->damage);
  if (last) damage += " - " + Plain(last->damage);
  if (w->burstCount >= 1) damage += " x " + std::to_string(w->burstCount);
  s += Line("Damage", damage);
  s += Line("RateOfFire", w->capacity < 2 ? "N/A" : FormatNumber(w->rpm, "n0"));
  s += Line("MagazineSize", std::to_string(w->capacity));
  s += Line("Penetration", Plain(w->penetration) + (last ? " - " + Plain(last->penetration) : ""));
  s += Line("StoppingPower", Plain(w->stoppingPower) + (last ? " - " + Plain(last->stoppingPower) : ""));
  s += Line("SupportTurret", L(item.turretUsable ? "Support" : "NotSupport"));
  return s;
}

std::string ItemDetails::MeleeLines(const Item& item) {
  std::string s = Line("Weight", Plain(item.weight), "KG");
  const GameObject* prefab = Prefab(item);
  const MeleeWeapon* m = prefab ? prefab->GetComponentInChildren<MeleeWeapon>(true) : nullptr;
  if (!m) return s;
  return s + Line("Damage", Plain(m->damage)) + Line("Range", Plain(m->range), "m") +
         Line("KnockbackPower", Plain(m->knockbackPower)) +
         Line("Decapitation", FormatNumber(m->decapitationChance, "P0"));
}

std::string ItemDetails::SuitLines(const Item& item) {
  const GameObject* prefab = Prefab(item);
  // The PlayerBody is looked for on the template's first child only; if it is not there, the suit
  // gets no lines at all.
  const GameObject* first = prefab && !prefab->children().empty() ? prefab->children()[0] : nullptr;
  const PlayerBody* body = first ? first->GetComponent<PlayerBody>() : nullptr;
  if (!body) return "";
  // Adds the plus sign for gains only: 5 becomes "+5", while 0 stays bare and a negative value
  // brings its own minus.
  auto signed_ = [](float v) { return (v > 0 ? "+" : "") + Plain(v); };
  return Line("Armor", FormatNumber(body->armor, "n0")) + Line("Strength", signed_(body->strength)) +
         Line("Speed", signed_(body->speed)) +
         Line("ChemicalProtection", FormatNumber(body->vomitResistance, "P0"));
}
