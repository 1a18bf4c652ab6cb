/*
 * Plays a timed panel in place of a video and decides whether the reward is paid.
 * PanelAdHost::Video asks the daily cap first; if it allows the view, Show opens a panel whose
 * Update counts real time and runs the callback at the end. ShowNotice reuses the same component
 * without a callback. Update and Skip both end the panel through done_, so whichever comes first
 * wins and the other does nothing.
 */
#include "screens/AdvertPanel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "screens/RewardedVideoCap.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {
// Escape and the pad's East do what Skip (or OK) does; the panel is a shade of its own.
void CloseWithBack(GameObject* canvas, const Ref<AdvertPanel>& panel) {
  auto* modal = canvas->AddComponent<ModalPanel>();
  modal->dim = Color{0, 0, 0, 0};
  modal->onCancel = [panel] {
    if (panel) panel->Skip();
  };
}
}  // namespace

void AdvertPanel::RemapRefs(const CloneMap& map) {
  map.Remap(countdown);
  map.Remap(progress);
}

AdvertPanel* AdvertPanel::Show(const std::string& placement, std::function<void()> completed, float seconds) {
  GameObject* canvas = UiFactory::Canvas("AdvertCanvas", 100);
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.92f});
  UiFactory::Label(canvas, "Title", "", 44, UiFactory::kAccent, TA::MiddleCenter, TA::MiddleCenter, {0, -120},
                   {900, 60}, "AdvertTitle");
  Text* count = UiFactory::Label(canvas, "Countdown", "", 30, Color::White, TA::MiddleCenter,
                                 TA::MiddleCenter, {0, -40}, {900, 50});
  GameObject* bar =
      UiFactory::Panel(canvas, "Bar", TA::MiddleCenter, {0, 30}, {600, 16}, Color{1, 1, 1, 0.15f});
  GameObject* fill = UiFactory::Panel(bar, "Fill", TA::MiddleLeft, {0, 0}, {600, 16}, UiFactory::kAccent);
  auto* panel = canvas->AddComponent<AdvertPanel>();
  panel->placement = placement;
  panel->duration = seconds;
  panel->completed_ = std::move(completed);
  panel->countdown = Ref<Text>(count);
  panel->progress = Ref<Image>(fill->GetComponent<Image>());
  panel->progress->fillAmount = 0;
  // The callbacks may outlast the panel, so they hold a Ref and test it instead of keeping the raw
  // pointer.
  Ref<AdvertPanel> self(panel);
  UiFactory::MakeButton(canvas, "Skip", "Skip", TA::LowerRight, {-40, -40}, {200, 56}, [self] {
    if (self) self->Skip();
  });
  CloseWithBack(canvas, self);
  return panel;
}

AdvertPanel* AdvertPanel::ShowNotice(const std::string& term, float seconds) {
  GameObject* canvas = UiFactory::Canvas("AdvertCanvas", 100);
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.6f});
  GameObject* box = UiFactory::Panel(canvas, "Box", TA::MiddleCenter, {0, 0}, {760, 220}, UiFactory::kPanel);
  UiFactory::Label(box, "Message", "", 30, Color::White, TA::MiddleCenter, TA::UpperCenter, {0, 30},
                   {700, 100}, term);
  auto* panel = canvas->AddComponent<AdvertPanel>();
  panel->placement = term;
  panel->duration = seconds;
  panel->notice_ = true;
  Ref<AdvertPanel> self(panel);
  UiFactory::MakeButton(box, "OK", "OK", TA::LowerCenter, {0, -24}, {200, 56}, [self] {
    if (self) self->Skip();
  });
  CloseWithBack(canvas, self);
  return panel;
}

void AdvertPanel::Update() {
  if (done_) return;
  elapsed += Time::unscaledDeltaTime();
  float left = std::max(0.0f, duration - elapsed);
  // Rounding up keeps the last part of a second visible: with 14.2 s left it reads 15, and 0
  // appears only when the time is up. A notice sets neither countdown nor bar, hence the null
  // tests.
  if (Text* t = countdown.get()) t->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (Image* p = progress.get()) p->fillAmount = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
  if (elapsed >= duration) {
    done_ = true;
    // The callback is moved to a local before the panel is destroyed, so it does not live in the
    // object being removed; done_ is already set, so nothing the reward does can pay it twice.
    auto reward = std::move(completed_);
    Destroy(gameObject());
    if (reward) reward();
  }
}

void AdvertPanel::Skip() {
  if (done_) return;
  done_ = true;
  if (!notice_) Log::Info("advert \"" + placement + "\" skipped; no reward");
  Destroy(gameObject());
}

void PanelAdHost::Event(const std::string& actionName) {
  // Interstitials and screen events show nothing on this platform.
  Log::Info("advert event \"" + actionName + "\": nothing shown here");
}

void PanelAdHost::Video(const std::string& actionName, std::function<void()> completed) {
  if (!RewardedVideoCap::Allows(actionName)) {
    Log::Info("advert \"" + actionName + "\": already paid today; no reward");
    AdvertPanel::ShowNotice("AdvertDailyLimit");
    return;
  }
  AdvertPanel::Show(
      actionName,
      [actionName, completed = std::move(completed)] {
        // The view is recorded only here, after a full play, so a skipped video does not use up
        // the day's share. Recording precedes the reward, so code run by the reward already finds
        // this view counted.
        RewardedVideoCap::Record(actionName);
        if (completed) completed();
      },
      videoSeconds);
}
