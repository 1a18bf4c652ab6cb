#pragma once
// The preparation screen before each day after the first: the loadout for the
// coming day (two gun slots, melee weapon, suit and pet) chosen from what the
// campaign owns, the day's tip, and the start of the day, which saves the
// campaign and loads the game screen at once. Only the loadout fields change.
//
// Lifecycle: Awake starts an empty unavailable list; Start picks the tip,
// leaves out weapons mounted on placed tools, builds the list and refreshes
// the slots.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Alert;
class Item;
namespace engine {
class Canvas;
}

class CampaignPrepare : public engine::ComponentT<CampaignPrepare> {
 public:
  engine::Ref<engine::GameObject> itemListView;      // parent of the list entries
  engine::Ref<engine::GameObject> itemViewTemplate;  // one entry: "Pic", "Name", "Button"
  /// The list panel; shown and hidden through its canvas.
  engine::Ref<engine::GameObject> itemListCanvas;
  engine::Ref<engine::GameObject> dayCanvasGameObject;  // the day overlay, shown when the day starts
  engine::Ref<engine::GameObject> onSelectItemView;     // the slot whose list is open
  /// The five slots, named "PrimaryWeapon", "SecondaryWeapon", "MeleeWeapon", "CombatSuit", "Pet",
  /// each with "Pic" and "Name".
  engine::Ref<engine::GameObject> primaryWeaponItemView, secondaryWeaponItemView, meleeWeaponItemView,
      suitItemView, petItemView;
  engine::Ref<Alert> alert;
  engine::Ref<engine::GameObject> tips;       // one child per day tip, in day order
  engine::Ref<engine::GameObject> dayTips;    // the tip shown on this visit
  std::vector<std::string> unavailableItems;  // weapons mounted on placed tools

  void Awake() override { unavailableItems.clear(); }
  void Start() override;
  /// The operations it answers by name.
  static const engine::MessageTable<CampaignPrepare>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void OpenItemList(engine::GameObject* itemView);
  void CloseItemList();
  void Unequip();
  void Equip(engine::GameObject* item);
  void Finish();
  void GameStart();
  void UpdateItemView(const std::string& itemName, engine::GameObject* itemView);
  /// Puts an item's picture into `holder` (replacing its first child); nullptr for no item.
  Item* AddItemPic(const std::string& itemName, engine::GameObject* holder);

  /// The list panel is shown.
  bool listOpen() const;

 private:
  void SetListShown(bool shown);
  void RefreshSlots(bool withPet);
};
