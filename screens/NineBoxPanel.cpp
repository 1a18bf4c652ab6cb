/*
 * Runs a round of box opening on a count of keys. OnEnable sets the count to the length of keyList
 * and hangs three listeners on BoxUI::OnBoxOpen; UpdateNineBox needs the count already lowered by
 * UpdateKeysCount, so the order in which they are added matters. At zero keys the ways out appear,
 * and the next button either closes the panel or asks OpenAD for the video that leads to OnGetKey.
 */
#include "screens/NineBoxPanel.h"

#include "engine/base/Localization.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/BoxUI.h"
#include "world/OpenAD.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

std::function<void()>& NineBoxPanel::closeNineBoxPanel() {
  static std::function<void()> action;
  return action;
}

void NineBoxPanel::RemapRefs(const CloneMap& map) {
  map.Remap(closeButton);
  map.Remap(rewardButton);
  map.Remap(nextButton);
  map.Remap(videoToggleGameObj);
  map.Remap(boxs);
  map.Remap(keyPanel);
  map.Remap(keyList);
  map.Remap(_unlockBoxs);
  map.Remap(videoToggle);
}

const MessageTable<NineBoxPanel>& NineBoxPanel::Messages() {
  static const MessageTable<NineBoxPanel> table{{"DelayShowBtn", &NineBoxPanel::DelayShowBtn},
                                                {"OnGetKey", &NineBoxPanel::OnGetKey},
                                                {"CloseNineBoxPanel", &NineBoxPanel::CloseNineBoxPanel}};
  return table;
}

void NineBoxPanel::OnEnable() {
  keyCount = static_cast<int>(keyList.size());
  if (!videoToggle)
    if (GameObject* o = videoToggleGameObj.get()) videoToggle = Ref<Toggle>(o->GetComponent<Toggle>());
  // Set without notifying, because OnClickIsVideo flips isVideo without reading the toggle; a
  // notification reaching it here would put the two out of step.
  if (Toggle* t = videoToggle.get()) t->SetIsOnWithoutNotify(isVideo);
  Show(closeButton, false);
  Show(rewardButton, false);
  Show(nextButton, false);
  Show(videoToggleGameObj, false);
  Ref<NineBoxPanel> self(this);
  Action<>& opened = BoxUI::OnBoxOpen();
  listening_ = {opened.Add([self] {
                  if (self) self->ShowCloseButton();
                }),
                opened.Add([self] {
                  if (self) self->UpdateKeysCount();
                }),
                opened.Add([self] {
                  if (self) self->UpdateNineBox();
                })};
}

void NineBoxPanel::OnDisable() {
  // OnEnable overwrites listening_, so handles left on the action would be lost, and after the
  // next OnEnable one opened box would cost two keys.
  for (Action<>::Handle h : listening_) BoxUI::OnBoxOpen().Remove(h);
  listening_.clear();
}

void NineBoxPanel::ShowCloseButton() {
  const bool keysLeft = keyCount > 0;
  Show(rewardButton, !keysLeft);
  Show(nextButton, !keysLeft);
  Show(videoToggleGameObj, !keysLeft);
  Show(keyPanel, keysLeft);
  if (!keysLeft) Invoke("DelayShowBtn", showDelay);
}

void NineBoxPanel::DelayShowBtn() {
  Show(closeButton, true);
}

void NineBoxPanel::UpdateKeysCount() {
  if (keyCount <= 0) return;
  --keyCount;
  // The lowered count is also the index of the key just spent, so keys go out from the end: with
  // three, the first box darkens keyList[2], the last keyList[0].
  if (GameObject* key = keyCount < static_cast<int>(keyList.size()) ? keyList[keyCount].get() : nullptr)
    if (!key->children().empty()) key->children()[0]->SetActive(false);
  ShowCloseButton();
}

void NineBoxPanel::UpdateNineBox() {
  _unlockBoxs.clear();
  if (keyCount > 0) return;
  for (const Ref<BoxUI>& ref : boxs)
    if (BoxUI* box = ref.get(); box && !box->isOpen) {
      box->SetAdBox(true);
      _unlockBoxs.push_back(ref);
    }
}

void NineBoxPanel::OnGetKey() {
  keyCount = static_cast<int>(keyList.size());
  for (const Ref<GameObject>& ref : keyList)
    if (GameObject* key = ref.get(); key && !key->children().empty()) key->children()[0]->SetActive(true);
  ShowCloseButton();
  for (const Ref<BoxUI>& ref : boxs)
    if (BoxUI* box = ref.get(); box && !box->isOpen) box->SetAdBox(false);
}

void NineBoxPanel::OnClickIsVideo() {
  const bool wasOn = isVideo;
  isVideo = !isVideo;
  // The label says what the button does now: with isVideo just turned off it reads
  // "NineBoxNotNow", and OnNextBtnClick closes the panel.
  if (GameObject* next = nextButton.get())
    if (GameObject* label = next->Find("Text"))
      if (auto* t = label->GetComponent<Text>())
        t->text = Localization::Global().Get(wasOn ? "NineBoxNotNow" : "NineBoxWatch");
}

void NineBoxPanel::OnNextBtnClick() {
  if (!isVideo) {
    CloseNineBoxPanel();
    return;
  }
  WatchForKeys();
}

void NineBoxPanel::WatchForKeys() {
  Ref<NineBoxPanel> self(this);
  OpenAD::ADVideo(kKeysVideo, [self] {
    if (self) self->OnGetKey();
  });
}

void NineBoxPanel::CloseNineBoxPanel() {
  // Nothing runs if no action was set. The action is not cleared afterwards, so it stays for the
  // next close until it is replaced.
  if (std::function<void()>& action = closeNineBoxPanel()) action();
  gameObject()->SetActive(false);
}
