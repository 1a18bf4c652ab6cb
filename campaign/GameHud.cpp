#include "campaign/GameHud.h"

#include <algorithm>

#include "campaign/ItemBar.h"
#include "campaign/ItemDetails.h"
#include "campaign/LastInput.h"
#include "campaign/MoneyPopup.h"
#include "engine/base/Localization.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "state/DO.h"
#include "state/Item.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "world/UiFactory.h"

using namespace engine;

namespace {
constexpr int kPopupSlots = 4;
constexpr float kPopupSpacing = 44;  // canvas units between one pop-up and the next below it
// Top of the first pop-up: in the right-hand column where the zombies come from, clear of the
// pause button, the story's Skip and a full item bar even when it has risen.
constexpr float kPopupY = 186 + MoneyPopup::kRise;
}  // namespace

void GameHud::SetDeployCounter(int shown, int total) {
  if (Text* t = deployButtonCount.get())
    t->text = std::to_string(shown) + "/" + (total > 0 ? std::to_string(total) : std::string("\u221E"));
}

void GameHud::SetRestProgress(float fraction) {
  deployProgressAnchorMax = {fraction, 1};
  if (GameObject* fill = deployButtonProgressRect.get())
    if (auto* rt = fill->GetComponent<RectTransform>()) rt->anchorMax = deployProgressAnchorMax;
}

void GameHud::SetDayText(const std::string& text) {
  if (Text* t = dayText.get()) t->text = text;
}

void GameHud::SetStats(const std::string& text) {
  if (Text* t = statsText.get()) t->text = text;
}

std::string GameHud::WeaponHint(const Weapon* gun) {
  if (!gun) return {};
  Localization& loc = Localization::Global();
  // An empty magazine waits for the player: say how to reload on the device in hand.
  if (gun->ammo <= 0 && !gun->UnlimitedAmmo() && !gun->onReload)
    return loc.Localize(LastInput::Term("ReloadHint"));
  if (ItemDetails::FiresOncePerPress(*gun))
    return loc.Get(ItemDetails::FireMode(*gun)) + " \u00B7 " + ItemDetails::OncePerPressHint();
  return {};
}

std::string GameHud::AmmoLabel(int ammo, int capacity, bool unlimited) {
  if (unlimited) return "\u221E";
  // A negative count shows as 0: -1 of 30 reads "0/30".
  return std::to_string(std::max(ammo, 0)) + "/" + std::to_string(std::max(capacity, 0));
}

void GameHud::PopMoney(int money) {
  Text* anchor = deployButtonCount.get();
  GameObject* canvas = dayText ? dayText->gameObject()->parent() : nullptr;
  if (money <= 0 || !anchor || !canvas) return;
  // A few at once stand one under the other, each in a place of its own (the first free one), never on
  // top of each other, and away from the wave counter and the item bar.
  bool taken[kPopupSlots] = {};
  for (GameObject* child : canvas->children())
    if (auto* p = child->GetComponent<MoneyPopup>();
        p && !child->destroyPending() && p->slot >= 0 && p->slot < kPopupSlots)
      taken[p->slot] = true;
  int slot = 0;
  while (slot < kPopupSlots && taken[slot]) ++slot;
  if (slot == kPopupSlots) return;
  const float y = kPopupY + static_cast<float>(slot) * kPopupSpacing;
  Text* t = UiFactory::Label(canvas, "MoneyPopup", "+$" + std::to_string(money), 26, UiFactory::kAccent,
                             TextAnchor::MiddleRight, TextAnchor::UpperRight, {-24, y}, {140, 36});
  t->bold = true;
  t->raycastTarget = false;
  auto* pop = t->gameObject()->AddComponent<MoneyPopup>();
  pop->startY = y;
  pop->slot = slot;
}

void GameHud::Update() {
  if (Text* coins = coinAmount.get(); coins && coins->gameObject()->activeInHierarchy())
    coins->text = std::to_string(DO::Player().gold);

  Player* player = Player::Find();
  // The dead hold nothing: the weapon panel and the health bar leave the game-over panel alone.
  const bool alive = player && !player->isDead;
  for (Image* part : {weaponIcon.get(), healthFill.get()})
    if (GameObject* panel = part ? part->gameObject()->parent() : nullptr;
        panel && panel->activeSelf() != alive)
      panel->SetActive(alive);
  if (!alive) return;
  const Weapon* gun = player ? player->weapon.get() : nullptr;
  const MeleeWeapon* blade = player && !gun ? player->meleeWeapon.get() : nullptr;
  const GameObject* held = gun ? gun->gameObject() : blade ? blade->gameObject() : nullptr;
  if (Image* icon = weaponIcon.get()) {
    const std::string name = held ? StripClone(held->name()) : std::string();
    const std::string sprite = name.empty() ? std::string() : ItemBar::IconOf(ItemBar::PrefabOf(name));
    icon->sprite = sprite;
    icon->gameObject()->SetActive(!sprite.empty());
  }
  if (Text* t = ammoText.get()) {
    // Magazines never run out; what counts is what is left in this one.
    t->text = gun ? AmmoLabel(gun->ammo, gun->capacity, gun->UnlimitedAmmo()) : std::string();
  }
  if (Text* t = weaponHint.get()) {
    LastInput::Note();
    const std::string hint = WeaponHint(gun);
    if (t->text != hint) t->text = hint;
  }
  if (Image* fill = reloadFill.get()) {
    const float progress = gun ? gun->ReloadProgress() : 1.0f;
    fill->fillAmount = progress;
    fill->gameObject()->SetActive(progress < 1.0f);
  }
  if (Image* fill = healthFill.get())
    fill->fillAmount = std::clamp(DO::Campaign().playerHealth / 100.0f, 0.0f, 1.0f);
}

void GameHud::RemapRefs(const CloneMap& map) {
  map.Remap(deployButtonProgressRect);
  map.Remap(deployButtonCount);
  map.Remap(dayText);
  map.Remap(statsText);
  map.Remap(coinAmount);
  map.Remap(weaponIcon);
  map.Remap(ammoText);
  map.Remap(weaponHint);
  map.Remap(reloadFill);
  map.Remap(healthFill);
}
