#pragma once
// The in-game item bar of a running game and the placing of tools, on behalf
// of CampaignGame (which keeps the fields and the public operations): one
// button per owned tool kind with its units left, one per pet to switch it on
// or off; choosing a tool puts its ghost in front of the player, confirming
// places it (a stage record) or has the player throw it. Placed items of the
// current mode are rebuilt when a game starts.
//
// All functions run on the main thread from CampaignGame's hooks and buttons.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Vec3.h"

class CampaignGame;
class Tool;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ItemBar {
 public:
  /// A usable button's background, and the one of a used-up tool or a switched-off pet.
  static constexpr engine::Color kUsable{0, 0, 0, 1};
  static constexpr engine::Color kEmpty{1, 0, 0, 1};
  /// Where a fresh ghost waits, out of sight, until the next physics step.
  static constexpr engine::Vec3 kGhostParking{-100, 100, 0};
  /// The ghost's offset from the player while it is being placed, world units.
  static constexpr float kGhostOffsetX = 0.2f, kGhostOffsetY = 0.1f;

  /// Builds the bar's panels and the button template on `canvas` and wires them into `game`.
  static void BuildHud(CampaignGame& game, engine::GameObject* canvas);

  /// Set-up at the start of a game: the bar with its pets, then the placed items
  /// and the start at the furthest checkpoint.
  static void SetUp(CampaignGame& game);
  /// One button per owned tool kind and pet, in catalogue order.
  static void Build(CampaignGame& game);
  /// Instantiates every stage record of the current mode and marks it placed;
  /// moves the player forward to the furthest checkpoint.
  static void RebuildStageItems(CampaignGame& game);

  static void Choose(CampaignGame& game, engine::GameObject* button);
  static void Confirm(CampaignGame& game);
  static void Cancel(CampaignGame& game);
  /// A picked-up throwable: in a campaign day its button is usable again with one left.
  static void PickedUp(CampaignGame& game, const std::string& itemName);
  static void SwitchPetState(CampaignGame& game, engine::GameObject* pet, engine::Image* buttonImage);
  /// Every physics step: the ghost stands just in front of the player.
  static void FollowPlayer(CampaignGame& game);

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
  static void ShowBar(CampaignGame& game, bool bar);
  static void PlayFail(CampaignGame& game);
  static engine::GameObject* MakeButton(CampaignGame& game, const std::string& name);
  static void SetCount(engine::GameObject* button, const std::string& text);
};
