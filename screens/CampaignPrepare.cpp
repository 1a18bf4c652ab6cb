/*
 * Lets the player choose the loadout for the coming day and then starts that day. Start reads the
 * campaign model, shows one tip, fills the item list and draws the slots. Opening a slot filters
 * that same list by item type and remembers the slot, and Equip or Unequip then writes the choice
 * for the remembered slot into the model. The slots are redrawn from the model after each change,
 * so the views hold no loadout of their own. The choices stay in memory until Finish checks for a
 * weapon, saves the campaign and loads the game screen.
 */
#include "screens/CampaignPrepare.h"

#include <algorithm>

#include "campaign/Alert.h"
#include "campaign/ItemDetails.h"
#include "engine/base/Localization.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/ItemPicture.h"
#include "state/DO.h"
#include "state/Item.h"

using namespace engine;

namespace {
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
Text* TextAt(GameObject* root, std::string_view path) {
  GameObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<Text>() : nullptr;
}
std::string L(std::string_view term) {
  return Localization::Global().Get(term);
}
// An item card's name, with a weapon's damage, rate and magazine under it.
std::string CardText(const Item* item, const std::string& name) {
  // With no item the given name serves as the text term, so an emptied slot shows the localized
  // name of its own view, such as "Pet".
  if (!item) return L(name);
  const std::string summary = ItemDetails::Summary(*item);
  return summary.empty() ? item->Title()
                         : item->Title() + "\n<size=14><color=#AAA>" + summary + "</color></size>";
}

}  // namespace

// Passes every reference field of the class through the clone map. A reference added to the header
// needs a line here too, or it is left out of the remapping.
void CampaignPrepare::RemapRefs(const CloneMap& map) {
  map.Remap(itemListView);
  map.Remap(itemViewTemplate);
  map.Remap(itemListCanvas);
  map.Remap(dayCanvasGameObject);
  map.Remap(onSelectItemView);
  map.Remap(primaryWeaponItemView);
  map.Remap(secondaryWeaponItemView);
  map.Remap(meleeWeaponItemView);
  map.Remap(suitItemView);
  map.Remap(petItemView);
  map.Remap(alert);
  map.Remap(tips);
  map.Remap(dayTips);
}

const MessageTable<CampaignPrepare>& CampaignPrepare::Messages() {
  static const MessageTable<CampaignPrepare> table{
      {"CloseItemList", &CampaignPrepare::CloseItemList},
      {"Unequip", &CampaignPrepare::Unequip},
      {"Finish", &CampaignPrepare::Finish},
      {"GameStart", &CampaignPrepare::GameStart},
  };
  return table;
}

void CampaignPrepare::Start() {
  // This is a live reference, so the pet chosen further down changes the campaign itself.
  CampaignModel& c = DO::Campaign();
  // The day's tip; days past the last tip keep showing the last one.
  if (GameObject* all = tips.get()) {
    const auto& children = all->children();
    const int n = static_cast<int>(children.size());
    if (n > 0) {
      // With five tips, day 1 gives index 0, day 5 gives index 4, and day 6 falls back to index 4.
      // A day below 1 also gets the last tip.
      const int index = c.day - 1 >= 0 && c.day - 1 < n ? c.day - 1 : n - 1;
      // Every tip goes dark first, so exactly one is visible whatever state the screen was built
      // in.
      for (GameObject* tip : children) tip->SetActive(false);
      dayTips = Ref<GameObject>(children[index]);
      children[index]->SetActive(true);
    }
  }
  for (const StageItem& s : c.stageItems)
    if (!s.usedItemName.empty()) unavailableItems.push_back(s.usedItemName);

  GameObject* list = itemListView.get();
  GameObject* templ = itemViewTemplate.get();
  if (list && templ) {
    // The exclusion works by name, so a mounted weapon hides each entry of that name. Other
    // duplicates are kept and get one entry per copy, and names without an item template are
    // skipped.
    for (const std::string& name : c.availableItems) {
      if (name.empty() ||
          std::find(unavailableItems.begin(), unavailableItems.end(), name) != unavailableItems.end())
        continue;
      if (!Templates::Has("Items/" + name)) continue;
      GameObject* entry = Templates::Instantiate(*templ, list);
      if (!entry) continue;
      // The name is more than a label: Equip reads it back as the item to wear, and CardText falls
      // back on it, so it must be set before both.
      entry->SetName(name);
      entry->SetActive(true);
      Item* item = AddItemPic(name, entry->Find("Pic"));
      // "Init" marks a pet that has not been chosen yet. The first owned pet in list order
      // replaces it, after which the test fails for the later pets.
      if (item && c.pet == "Init" && item->type == ItemType::Pet) c.pet = name;
      if (Text* t = TextAt(entry, "Name")) t->text = CardText(item, entry->name());
    }
    // The template shares the parent with its copies, so it is skipped here and again in
    // OpenItemList.
    for (GameObject* entry : list->children()) {
      if (entry == templ) continue;
      GameObject* buttonObject = entry->Find("Button");
      Button* b = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
      if (!b) continue;
      Ref<CampaignPrepare> self(this);
      Ref<GameObject> entryRef(entry);
      // The click holds references and tests them, so it does nothing when the screen or the entry
      // no longer exists.
      b->onClick.AddListener([self, entryRef] {
        if (self && entryRef) self->Equip(entryRef.get());
      });
    }
  }
  // A pet still at "Init" here means that none was found in the list. That marker is no item name,
  // so the pet slot keeps the look it was built with.
  RefreshSlots(c.pet != "Init");
  Show(dayCanvasGameObject.get(), false);
}

Item* CampaignPrepare::AddItemPic(const std::string& itemName, GameObject* holder) {
  return ItemPicture::SetItemToSlot(holder, itemName);
}

void CampaignPrepare::UpdateItemView(const std::string& itemName, GameObject* itemView) {
  if (!itemView) return;
  Item* item = AddItemPic(itemName, itemView->Find("Pic"));
  // The text comes from the item that AddItemPic has just placed, so the picture must be set
  // first.
  if (Text* t = TextAt(itemView, "Name")) t->text = CardText(item, itemView->name());
}

void CampaignPrepare::RefreshSlots(bool withPet) {
  const CampaignModel& c = DO::Campaign();
  UpdateItemView(c.primaryWeapon, primaryWeaponItemView.get());
  UpdateItemView(c.secondaryWeapon, secondaryWeaponItemView.get());
  UpdateItemView(c.meleeWeapon, meleeWeaponItemView.get());
  UpdateItemView(c.suit, suitItemView.get());
  if (withPet) UpdateItemView(c.pet, petItemView.get());
}

void CampaignPrepare::SetListShown(bool shown) {
  GameObject* panel = itemListCanvas.get();
  if (Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr) canvas->SetEnabled(shown);
}

// Reads the flag that SetListShown writes, so there is no second record of the open state to keep
// in step.
bool CampaignPrepare::listOpen() const {
  GameObject* panel = itemListCanvas.get();
  Canvas* canvas = panel ? panel->GetComponent<Canvas>() : nullptr;
  return canvas && canvas->enabled();
}

// Picks the item type from the slot's name, hides the entries of other types and places the key
// focus. An unknown slot name still opens the list, with the entries left as the previous opening
// filtered them.
void CampaignPrepare::OpenItemList(GameObject* itemView) {
  if (!itemView) return;
  const std::string& slot = itemView->name();
  bool known = true;
  ItemType type = ItemType::Weapon;
  if (slot == "PrimaryWeapon" || slot == "SecondaryWeapon")
    type = ItemType::Weapon;
  else if (slot == "MeleeWeapon")
    type = ItemType::MeleeWeapon;
  else if (slot == "CombatSuit")
    type = ItemType::Suit;
  else if (slot == "Pet")
    type = ItemType::Pet;
  else
    known = false;
  if (known && itemListView) {
    // The keys' focus starts on what the slot holds now, else on the first item offered.
    const CampaignModel& c = DO::Campaign();
    const std::string held = slot == "PrimaryWeapon"     ? c.primaryWeapon
                             : slot == "SecondaryWeapon" ? c.secondaryWeapon
                             : slot == "MeleeWeapon"     ? c.meleeWeapon
                             : slot == "CombatSuit"      ? c.suit
                                                         : c.pet;
    Button* firstShown = nullptr;
    bool heldFound = false;
    for (GameObject* entry : itemListView->children()) {
      if (entry == itemViewTemplate.get()) continue;
      // An earlier opening for another slot may have hidden this entry, so each one is switched on
      // again before the type test.
      entry->SetActive(true);
      GameObject* pic = entry->Find("Pic");
      // The item sits on the picture that Start placed as the first child of "Pic". An entry
      // without one has no type to compare and stays visible.
      GameObject* first = pic && !pic->children().empty() ? pic->children()[0] : nullptr;
      Item* item = first ? first->GetComponent<Item>() : nullptr;
      if (item && item->type != type) entry->SetActive(false);
      GameObject* press = entry->Find("Button");
      Button* button = press ? press->GetComponent<Button>() : nullptr;
      if (!button) continue;
      // Only the first visible copy of the held item counts, so duplicates cannot claim the focus
      // twice.
      const bool isHeld =
          entry->activeSelf() && !heldFound && item && !held.empty() && item->ItemName() == held;
      // Written for false as well, which clears the focus left by an earlier opening.
      button->startFocus = isHeld;
      heldFound = heldFound || isHeld;
      if (entry->activeSelf() && !firstShown) firstShown = button;
    }
    if (firstShown && !heldFound) firstShown->startFocus = true;
  }
  // Equip and Unequip act on this reference, so it has to be set before either can run for the
  // slot.
  onSelectItemView = Ref<GameObject>(itemView);
  SetListShown(true);
}

void CampaignPrepare::CloseItemList() {
  SetListShown(false);
}

void CampaignPrepare::Equip(GameObject* item) {
  if (!item) return;
  CampaignModel& c = DO::Campaign();
  const std::string name = StripClone(item->name());
  GameObject* slot = onSelectItemView.get();
  // The null test comes first in each branch, because with no slot open a null pointer would
  // otherwise match a view that is unset.
  if (slot && slot == primaryWeaponItemView.get()) {
    c.primaryWeapon = name;
    // A gun sits in one slot at a time and is moved, not swapped. With A as primary and B as
    // secondary, putting A in the secondary slot leaves the primary empty, while B stays among the
    // available items.
    if (c.secondaryWeapon == name) c.secondaryWeapon.clear();
  } else if (slot && slot == secondaryWeaponItemView.get()) {
    c.secondaryWeapon = name;
    if (c.primaryWeapon == name) c.primaryWeapon.clear();
  } else if (slot && slot == meleeWeaponItemView.get()) {
    c.meleeWeapon = name;
  } else if (slot && slot == suitItemView.get()) {
    c.suit = name;
  } else if (slot && slot == petItemView.get()) {
    c.pet = name;
  }
  RefreshSlots(c.pet != "Init");
  SetListShown(false);
}

void CampaignPrepare::Unequip() {
  CampaignModel& c = DO::Campaign();
  GameObject* slot = onSelectItemView.get();
  if (!slot) return;
  // The suit can be exchanged but not taken off. The early return leaves the list open so that
  // another one can be picked.
  if (slot == suitItemView.get()) {
    if (Alert* a = alert.get()) a->Show(L("UnequipSuitAlert"));
    return;
  }
  // An emptied pet slot holds an empty string and not "Init", so the automatic pick in Start does
  // not fill it again.
  if (slot == primaryWeaponItemView.get())
    c.primaryWeapon.clear();
  else if (slot == secondaryWeaponItemView.get())
    c.secondaryWeapon.clear();
  else if (slot == meleeWeaponItemView.get())
    c.meleeWeapon.clear();
  else if (slot == petItemView.get())
    c.pet.clear();
  RefreshSlots(true);
  SetListShown(false);
}

void CampaignPrepare::Finish() {
  const CampaignModel& c = DO::Campaign();
  // The joined names are empty only when all three weapon slots are. Suit and pet do not count,
  // and a refusal saves nothing.
  if ((c.primaryWeapon + c.secondaryWeapon + c.meleeWeapon).empty()) {
    if (Alert* a = alert.get()) a->Show(L("NoWeaponAlert"));
    return;
  }
  // The save comes before the screen change, since nothing earlier on this screen has stored the
  // loadout.
  DO::SaveCampaign();
  Show(dayCanvasGameObject.get(), true);
  GameStart();
}

void CampaignPrepare::GameStart() {
  Screens::Current().Load("CampaignGame");
}
