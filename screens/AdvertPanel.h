#pragma once
// Our stand-in for the platform's advert service: a rewarded video is an
// in-game panel that plays for `PanelAdHost::videoSeconds` of real time with a
// Skip button. Watching to the end completes the view (the reward runs once);
// skipping closes it with nothing paid. A placement that has paid its share of
// the day (RewardedVideoCap) shows a short notice instead and pays nothing.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "world/OpenAD.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class AdvertPanel : public engine::ComponentT<AdvertPanel> {
 public:
  float duration = 4;  // seconds of real time (the game may be paused meanwhile)
  float elapsed = 0;
  std::string placement;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Image> progress;

  void Update() override;
  void Skip();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Opens a panel on the current screen; `completed` runs when it plays to the end.
  static AdvertPanel* Show(const std::string& placement, std::function<void()> completed, float seconds);
  /// A notice in the panel's place (the localised `term`), closed by OK or after `seconds`.
  static AdvertPanel* ShowNotice(const std::string& term, float seconds = 4);

 private:
  std::function<void()> completed_;
  bool done_ = false;
  bool notice_ = false;  // a notice: closes at the end without a reward
};

/// The host the game installs: events are logged, videos open an AdvertPanel.
class PanelAdHost : public AdHost {
 public:
  /// Real-time length of a rewarded video, seconds (developer runs shorten it).
  static inline float videoSeconds = 15;

  void Event(const std::string& actionName) override;
  void Video(const std::string& actionName, std::function<void()> completed) override;
};
