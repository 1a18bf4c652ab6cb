#pragma once
// The playground's settings panel. It restores the sandbox settings from the
// saved playground record, lets the player change them while game time stands
// still, applies them to the live player and to the waves at once, and saves
// the record whenever it closes. Settings: the loadout (two guns, a melee
// weapon, a suit) among the items the player has ever owned; the trained
// speed, strength and kick level; unlimited ammunition; zombies per wave, the
// extra deploy distance and the rest between waves; and a weight per zombie
// kind, which decides the mix. From the panel the player also goes to the main
// menu or the campaign, or reloads the sandbox with or without its placed
// items.
//
// Widgets are built by the playground screen (PlaygroundPanel) and handed in
// through the fields below. The panel object ("canvas") is a modal panel:
// shown, it has the pointer and the keys, and Escape closes it.
//
// Lifecycle: Awake makes it the live panel (Instance) and the answer to the
// "Menu" key; Start (after the game controller's) runs Init, which fills the
// widgets, applies the record and closes the panel, saving it; on the
// player's first visit ("PlaygroundVisited" unset) a line over the street
// says how to open the panel, and the panel greets with what the sandbox
// offers. OnDestroy lets go of both.
//
// Every lock says what opens it: a zombie kind the day it comes in the
// campaign, an item its purchase in the shop (and the day it is sold from,
// when the player has not reached that day yet).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class CampaignGame;
class Player;
namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

class PlaygroundSetting : public engine::ComponentT<PlaygroundSetting> {
 public:
  /// The live panel, or null outside the playground.
  static inline PlaygroundSetting* Instance = nullptr;

  /// Zombies per wave above which `tooManyWarning` shows.
  static constexpr int kManyZombies = 30;
  /// The range of each zombie kind's weight.
  static constexpr int kMaxWeight = 10;

  engine::Ref<Player> player;              // the sandbox's player; its campaignGame is the controller
  engine::Ref<engine::GameObject> canvas;  // the panel; active means shown
  engine::Ref<engine::Slider> speedSlider, strengthSlider, kickSlider;
  engine::Ref<engine::Text> speedText, strengthText, kickText;
  engine::Ref<engine::Toggle> unlimitedAmmoToggle;
  engine::Ref<engine::Slider> totalZombieSlider, zombieDistanceSlider, waveIntervalSlider;
  engine::Ref<engine::Text> totalZombieText, zombieDistanceText, waveIntervalText;
  engine::Ref<engine::GameObject> tooManyWarning;  // shown above kManyZombies zombies per wave
  /// The four loadout slots; each holds the picture of its item as its first child.
  engine::Ref<engine::GameObject> primaryWeaponSlot, secondaryWeaponSlot, meleeWeaponSlot, suitSlot;
  /// Parent of the item entries; its parent is the item list panel.
  engine::Ref<engine::GameObject> itemList;
  /// The item list panel, shown while a slot's list is open (default: the parent of `itemList`).
  engine::Ref<engine::GameObject> itemListPanel;
  /// One item entry: children "Text", "Button" (holds the picture) and "Locked" (hidden).
  engine::Ref<engine::GameObject> itemViewPrefab;
  engine::Ref<engine::GameObject> zombieList;        // parent of the zombie rows
  engine::Ref<engine::GameObject> zombieViewPrefab;  // one row: children "Text" and "Slider"
  /// Added to the in-game item bar when it is nearly empty; its first child is a button.
  engine::Ref<engine::GameObject> toolsTipsPrefab;

  /// Zombie kind → weight, in list order (the kinds, then names met only in the record).
  std::vector<std::pair<std::string, int>> zombiesWeight;
  /// The slot whose item list is open: "Primary", "Secondary", "Melee" or "Suit".
  std::string onSelectWeapoSlot;

  void Awake() override;
  void Start() override;
  /// The pad's Start, which arrives as the Escape key's state rather than as a
  /// key press the panels see, closes the list or the panel as Escape does.
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Shows the panel: cancels any placing, sends "OpenPaus", stops game time.
  void Open();
  /// Saves, puts the zombie mix into the pool, hides the panel and lets time run.
  void Close();
  void Apply() { Close(); }
  /// The panel is shown.
  bool IsOpen() const;

  /// Clears the street of zombies, counts them as killed, starts the rest before
  /// the next wave, applies the mix and closes.
  void RefreshWave();
  /// Closes and reloads the sandbox with its placed items.
  void RefreshMap();
  /// Forgets the placed items and reloads the sandbox without them.
  void ClearMap();
  /// Back to the main menu.
  void Exit();
  /// Into the campaign, at the screen its record stands on.
  void GotoCampaign();
  /// The screen GotoCampaign goes to for a campaign's two day flags.
  static std::string CampaignScreen(bool dayFinish, bool dayShoppingFinish);

  /// Opens the item list for "Primary", "Secondary", "Melee" or "Suit".
  void OpenItemList(const std::string& slot);
  void CloseItemList();
  /// Chooses the item of an unlocked entry for the open slot.
  void SelectItem(const std::string& itemName);

  void UpdateSpeed(float value);
  void UpdateStrength(float value);
  void UpdateKickTotal(int value);
  void UpdateUnlimitedAmmo(bool value);
  void UpdateTotalZombie(int value);
  void UpdateZombieDistance(int value);
  void UpdateWaveInterval(int value);

  void ChangePlayerPrimaryWeapon(const std::string& item);
  void ChangePlayerSecondaryWeapon(const std::string& item);
  void ChangePlayerMeleeWeapon(const std::string& item);
  void ChangePlayerSuit(const std::string& item);

  void SetItemList();
  void SetZombieList();
  void SetZombieSeed();
  void SavePlayground();
  void SettingCheck();
  void Init();

  /// The weight of `kind` (0 when it has none).
  int WeightOf(const std::string& kind) const;
  void SetWeight(const std::string& kind, int weight);
  /// The label of a setting: the localised term, then the value in the accent colour, then `tail`.
  static std::string Label(const std::string& term, const std::string& value, const std::string& tail);
  /// The term and the day of what opens a locked item for a player who reached `reachedDay`:
  /// "UnlockBuyFromDay" before the day it is sold from, else "UnlockBuyOnce".
  static std::pair<std::string, int> ItemLock(int buyableAfterDay, int reachedDay);
  /// The preference that marks the first visit as made.
  static constexpr const char* kVisitedKey = "PlaygroundVisited";
  /// How long the first visit's line over the street stays, game seconds.
  static constexpr float kWelcomeSeconds = 10;

 private:
  CampaignGame* Game() const;
  engine::GameObject* ListPanel() const;
  void Equip();
  /// Marks the visit made, puts the welcome into the panel's hint and a line over the street.
  void FirstVisit();
  static constexpr int kWelcomeSortingOrder = 12;  // over the HUD, under the panel
  bool started_ = false;
  std::uint64_t openedFrame_ = 0;  // the frame Open ran in: its key press is not a second one
};
