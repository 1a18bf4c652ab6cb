#pragma once
// The tap-to-fill box: every tap adds to its bar, which drains by itself;
// filled to `targetValue` it releases its follow-up (OnClickFinish) after
// `delayTime` seconds and closes. "ChangeScene" is its scheduled call.
//
// The tuning lets a player at a calm two taps a second fill it in about six
// seconds, and a player who does not want it gets a close button after
// `closeDelay` seconds ("ShowClose"); closing pays nothing.
#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

class CrazyBox : public engine::ComponentT<CrazyBox> {
 public:
  /// What a filled box releases (set by CrazyBoxManager::ShowCarzyBox; the last one set wins).
  static std::function<void()>& OnClickFinish();

  engine::Ref<engine::GameObject> icon;         // plays its one-shot animation ("Tap") on each tap
  engine::Ref<engine::GameObject> btn;          // the tap area
  engine::Ref<engine::Image> progressBar;       // its fill (0..1) is the progress
  engine::Ref<engine::GameObject> closeButton;  // hidden for `closeDelay` seconds after the box opens
  float hitValue = 0.12f;                       // fill added per tap
  float targetValue = 1;                        // fill that completes the box
  float decrease = 0.08f;                       // fill lost per second
  bool isClick = true;                          // taps still count towards the finish
  float delayTime = 0.6f;                       // seconds from the finish to the follow-up
  float closeDelay = 1.5f;                      // seconds before the close button shows

  void OnEnable() override;
  void Update() override;
  /// The operations it answers by name.
  static const engine::MessageTable<CrazyBox>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// One tap.
  void OnClickBox();
  void ChangeScene();
  /// Shows the close button (scheduled when the box opens).
  void ShowClose();
  /// The player declines the box: it hides without its follow-up.
  void Close();
};
