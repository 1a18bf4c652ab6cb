#pragma once
// Builds the reward panels where a player meets them, and their art: the
// nine-box panel (after every fifth day won, on the results screen) and the
// tap-to-fill box (a chance bonus on the results screen), plus the advert
// object's asset.
namespace engine {
class GameObject;
}
class CrazyBoxManager;
class NineBoxCanvas;

class RewardPanels {
 public:
  /// Keys dealt per nine-box round.
  static constexpr int kKeys = 3;
  /// Gold a filled tap-to-fill box pays.
  static constexpr int kCrazyBoxGold = 30;
  /// Chance (0..1) that a won day's results offer the tap-to-fill box.
  static constexpr float kCrazyBoxChance = 0.25f;
  /// The nine boxes come after every this many days won.
  static constexpr int kNineBoxEvery = 5;

  /// The sprites and the "ADManager" asset (once per process; later calls do nothing new).
  static void Register();
  /// A hidden nine-box panel on its own canvas under `parent`.
  static NineBoxCanvas* BuildNineBox(engine::GameObject* parent);
  /// After a won day's income is counted: the nine boxes every `kNineBoxEvery`-th day, else
  /// now and then the tap-to-fill box (drawn from the run and the day, not the game's random numbers).
  static void OfferAfterResults(NineBoxCanvas* nineBox, CrazyBoxManager* crazyBox);
  /// A hidden tap-to-fill box on its own canvas under `parent`.
  static CrazyBoxManager* BuildCrazyBox(engine::GameObject* parent);
};
