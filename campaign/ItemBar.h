#pragma once
// The in-game item bar of a running game and the placing of tools: one button
// per owned tool kind with its units left, one per pet to switch it on or off;
// choosing a tool puts its ghost in front of the player, confirming places it
// (a stage record) or has the player throw it. Placed items of the current
// mode are rebuilt when a game starts. A component of its own beside the
// controller, which keeps the operations' names (ChoosePlaceTools, ...) and
// hands them here; `controller` is the game whose player and mode it serves.
//
// All functions run on the main thread from the controller's hooks and buttons.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

class CampaignGame;
class Tool;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ItemBar : public engine::ComponentT<ItemBar> {
 public:
  engine::Ref<CampaignGame> controller;          // the game it serves (set when the game wakes)
  engine::Ref<engine::GameObject> itemListView;  // the bar; its children are the item buttons, in bar order
  engine::Ref<engine::GameObject>
      itemButtonView;                          // button template: children "Image", "Count", "HotKey/Text"
  bool itemShowHotKey = true;                  // throwables get number labels 1..9
  engine::Ref<engine::GameObject> smartwatch;  // the smartwatch panel, shown by its bar button
  engine::Ref<engine::GameObject> toolsView;   // the bar panel, hidden while a tool is being placed
  engine::Ref<engine::GameObject> toolsConfirmView;           // the confirm/cancel panel shown while placing
  engine::Ref<engine::GameObject> placingToolItemButtonView;  // the button of the tool being placed
  std::string placeToolFailAudio = "UI/Refuse";       // clip played when a tool cannot be chosen or placed
  std::vector<engine::Ref<engine::GameObject>> pets;  // pet objects created for the bar

  /// A usable button's background, and the one of a used-up tool or a switched-off pet.
  static constexpr engine::Color kUsable{0, 0, 0, 1};
  static constexpr engine::Color kEmpty{1, 0, 0, 1};
  /// Where a fresh ghost waits, out of sight, until the next physics step.
  static constexpr engine::Vec3 kGhostParking{-100, 100, 0};
  /// The ghost's offset from the player while it is being placed, world units.
  static constexpr float kGhostOffsetX = 0.2f, kGhostOffsetY = 0.1f;
  /// A ghost blocked this long without a break (game seconds) goes back to the bar, with the
  /// refusal sound, so Place and Cancel do not stand in for the bar through a whole fight.
  static constexpr float kBlockedGiveUpSeconds = 3;

  void RemapRefs(const engine::CloneMap& map) override;

  /// Builds the bar's panels and the button template on `canvas`.
  void BuildHud(engine::GameObject* canvas);

  /// Set-up at the start of a game: the bar with its pets, then the placed items
  /// and the start at the furthest checkpoint.
  void SetUp();
  /// One button per owned tool kind and pet, in catalogue order.
  void Build();
  /// Instantiates every stage record of the current mode and marks it placed;
  /// moves the player forward to the furthest checkpoint.
  void RebuildStageItems();

  void Choose(engine::GameObject* button);
  void Confirm();
  void Cancel();
  /// A picked-up throwable: in a campaign day its button is usable again with one left.
  void PickedUp(const std::string& itemName);
  void SwitchPetState(engine::GameObject* pet, engine::Image* buttonImage);
  /// Every physics step: the ghost stands just in front of the player; one blocked for
  /// kBlockedGiveUpSeconds is put back.
  void FollowPlayer();

  /// The template the game builds for an item (its catalogue `prefab`); nullptr when unknown.
  static const engine::GameObject* PrefabOf(const std::string& itemName);
  /// The sprite an item's template shows as its icon: its child "Sprite", else
  /// "Mask/Sprite", else a gun's or blade's "Body"; "" when it shows none.
  static std::string IconOf(const engine::GameObject* prefab);
  /// The item's template carries a Tool with a thrown object.
  static bool IsThrowable(const std::string& itemName);
  /// A throwable whose thrown object is picked up again (not used up by a throw).
  static bool IsPickupable(const Tool* tool);
  /// Units of `name` in `owned`.
  static int CountOf(const std::vector<std::string>& owned, const std::string& name);
  /// The owned list of the running mode (campaign availableItems, playground reachedItems).
  static std::vector<std::string>& Owned(const CampaignGame& game);

 private:
  void ShowBar(bool bar);
  void PlayFail();
  engine::GameObject* MakeButton(const std::string& name);
  static void SetCount(engine::GameObject* button, const std::string& text);

  double blockedSince_ = -1;  // game time the ghost became blocked; -1 while it is not
};
