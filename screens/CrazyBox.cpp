/*
 * Taps raise a bar that drains every frame, and filling it schedules one shared callback. OnEnable
 * resets the bar and isClick, OnClickBox adds fill, and Update drains it. isClick ties the steps
 * together: once the bar fills it turns false, which blocks a second finish, the close button and
 * Close.
 */
#include "screens/CrazyBox.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

using namespace engine;

// One slot shared by every box, empty until assigned; ChangeScene runs it without clearing it.
std::function<void()>& CrazyBox::OnClickFinish() {
  static std::function<void()> action;
  return action;
}

void CrazyBox::RemapRefs(const CloneMap& map) {
  map.Remap(icon);
  map.Remap(btn);
  map.Remap(progressBar);
  map.Remap(closeButton);
}

const MessageTable<CrazyBox>& CrazyBox::Messages() {
  static const MessageTable<CrazyBox> table{{"ChangeScene", &CrazyBox::ChangeScene},
                                            {"OnClickBox", &CrazyBox::OnClickBox},
                                            {"ShowClose", &CrazyBox::ShowClose},
                                            {"Close", &CrazyBox::Close}};
  return table;
}

void CrazyBox::OnEnable() {
  if (Image* bar = progressBar.get()) bar->fillAmount = 0;
  isClick = true;
  if (GameObject* close = closeButton.get()) {
    close->SetActive(false);
    CancelInvoke("ShowClose");
    Invoke("ShowClose", closeDelay);
  }
}

void CrazyBox::Update() {
  Image* bar = progressBar.get();
  if (!bar) return;
  // A full bar stays full, because the drain below runs only strictly between 0 and 1.
  if (bar->fillAmount >= targetValue) bar->fillAmount = 1;
  if (bar->fillAmount > 0 && bar->fillAmount < 1)
    bar->fillAmount = std::max(0.0f, bar->fillAmount - decrease * Time::deltaTime());
}

void CrazyBox::OnClickBox() {
  Image* bar = progressBar.get();
  if (!bar) return;
  bar->fillAmount = std::min(1.0f, bar->fillAmount + hitValue);
  // Later taps still add fill but stop here, so ChangeScene is scheduled once per opening.
  if (!isClick) return;
  if (GameObject* o = icon.get())
    if (Animator* a = o->GetComponent<Animator>()) a->Play("Tap");
  if (bar->fillAmount >= targetValue) {
    Log::Info("播放广告");
    isClick = false;
    Invoke("ChangeScene", delayTime);
  }
}

void CrazyBox::ChangeScene() {
  Log::Info("切换场景逻辑");
  if (std::function<void()>& action = OnClickFinish()) action();
  gameObject()->SetActive(false);
}

void CrazyBox::ShowClose() {
  // Stays hidden if the bar filled before closeDelay ran out.
  if (GameObject* close = closeButton.get()) close->SetActive(isClick);
}

void CrazyBox::Close() {
  if (!isClick) return;  // already filled: the follow-up is on its way
  Log::Info("Bonus crate declined");
  CancelInvoke();
  gameObject()->SetActive(false);
}
