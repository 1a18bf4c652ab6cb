#pragma once
// The day's results: counts the day's income up and offers the super reward,
// the day's income once more, after a rewarded video or at once for ad-free
// players. The reward is granted at most once per day (kept in the campaign's
// dayIncomeRewarded, which the next day's end resets). Continue leads to the shop.
//
// Lifecycle: Awake sets the counter's target and grants the reward to ad-free
// players; Start brings the music back and starts the counter; Update grants
// the reward when the ad-free status arrives while the screen is open.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Counter;
namespace engine {
class Button;
class Text;
}  // namespace engine

class CampaignFinish : public engine::ComponentT<CampaignFinish> {
 public:
  engine::Ref<Counter> counter;                // the income counter
  engine::Ref<engine::Button> rewardButton;    // the super-reward button
  engine::Ref<engine::Text> rewardButtonText;  // its label
  engine::Ref<engine::GameObject> adFree;      // hidden every frame while the player is ad-free
  engine::Ref<engine::Text> adFreeTextView;    // not used by any behaviour
  bool playerAdFreeWhenStart = false;          // the player's adFree when the screen became active
  bool playerAdFreeRewarded = false;           // granted because the status arrived while open
  int baseReward = 0;                          // not used by any behaviour
  /// Designer switch: no super reward at all, neither by video nor ad-free. Default false.
  bool noSuperReward = false;
  /// Rewarded-video placement the reward button asks for.
  std::string videoPlacement = "WatchVidoSuperReward";

  bool NoSuperReward() const { return noSuperReward; }
  void SetNoSuperReward(bool v) { noSuperReward = v; }

  void Awake() override;
  void Start() override;
  void Update() override;
  /// The operations it answers by name.
  static const engine::MessageTable<CampaignFinish>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void SuperReward();
  void VideoSuperReward();
  void RewardBtnReady();
  void RewardBtnNotReady();
  /// The reward button: asks the advert host for the video.
  void WatchVideo();
  void Continue();
  void CounterDone();

 private:
  /// The screen's title ("Title") becomes the super reward's; false while it is not on screen yet.
  static bool ShowSuperRewardTitle();
  bool titlePending_ = false;  // granted when created, before the title was on screen
};
