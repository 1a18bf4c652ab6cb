#pragma once
// The nine-box panel: nine closed boxes and a few keys. Each key opens one box
// (BoxUI pays its gold); when the keys are used up the close button comes after
// `showDelay` seconds, the remaining boxes turn into advert boxes, and the
// player may watch a video for a new set of keys (OnGetKey) or go on.
//
// Lifecycle: OnEnable deals the keys and listens to the boxes; OnDisable stops
// listening. "DelayShowBtn" is its scheduled call.
#include <functional>
#include <vector>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class BoxUI;
namespace engine {
class Toggle;
}

class NineBoxPanel : public engine::ComponentT<NineBoxPanel> {
 public:
  /// What closing the panel runs (set by NineBoxCanvas::ShowNineBoxPanel).
  static std::function<void()>& closeNineBoxPanel();
  /// The rewarded video that refills the keys.
  static constexpr const char* kKeysVideo = "WatchVidoGetKeys";

  engine::Ref<engine::GameObject> closeButton, rewardButton, nextButton, videoToggleGameObj;
  std::vector<engine::Ref<BoxUI>> boxs;
  /// Seconds from the last key to the close button. Default 1.
  float showDelay = 1;
  bool isVideo = true;                                   // the next button asks for the keys video
  engine::Ref<engine::GameObject> keyPanel;              // the row of keys
  std::vector<engine::Ref<engine::GameObject>> keyList;  // each shows its key icon as child 0
  std::vector<engine::Ref<BoxUI>> _unlockBoxs;           // the boxes only an advert would open
  int keyCount = 0;
  engine::Ref<engine::Toggle> videoToggle;  // found on videoToggleGameObj

  void OnEnable() override;
  void OnDisable() override;
  /// The operations it answers by name.
  static const engine::MessageTable<NineBoxPanel>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void ShowCloseButton();
  void UpdateKeysCount();
  void UpdateNineBox();
  /// A new set of keys: every key shown again, the unopened boxes plain again.
  void OnGetKey();
  void OnClickIsVideo();
  void OnClickVideoBtn() {}
  void OnNextBtnClick();
  /// Asks for the keys video; a completed view refills the keys.
  void WatchForKeys();
  void CloseNineBoxPanel();
  void DelayShowBtn();

 private:
  std::vector<engine::Action<>::Handle> listening_;
};
