/*
 * Pays out the optional extra on a day's income and shows the sum on a counter. SuperReward does
 * the money and the saving; VideoSuperReward wraps it and restarts the counter, for a finished
 * video or an ad-free status that arrives late. The campaign's dayIncomeRewarded is the shared
 * state: above 0 it blocks another grant, hides the button when the screen is made and selects the
 * closing animation. Awake must settle the amount before Start sets the counter going.
 */
#include "campaign/CampaignFinish.h"

#include <cmath>

#include "campaign/Counter.h"
#include "engine/anim/Animator.h"
#include "engine/base/Localization.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "state/Config.h"
#include "state/DO.h"
#include "world/BackgroundMusic.h"
#include "world/OpenAD.h"

using namespace engine;

namespace {
void Hide(GameObject* o) {
  if (o && o->activeSelf()) o->SetActive(false);
}
GameObject* ObjectOf(Component* c) {
  return c ? c->gameObject() : nullptr;
}
void SetLabel(Text* t, const std::string& text) {
  if (!t) return;
  // The label is written here, not by a term.
  if (auto* loc = t->gameObject()->GetComponent<LocalizedText>()) loc->SetEnabled(false);
  t->text = text;
}
}  // namespace

void CampaignFinish::RemapRefs(const CloneMap& map) {
  map.Remap(counter);
  map.Remap(rewardButton);
  map.Remap(rewardButtonText);
  map.Remap(adFree);
  map.Remap(adFreeTextView);
}

const MessageTable<CampaignFinish>& CampaignFinish::Messages() {
  static const MessageTable<CampaignFinish> table{
      {"SuperReward", &CampaignFinish::SuperReward},
      {"VideoSuperReward", &CampaignFinish::VideoSuperReward},
      {"RewardBtnReady", &CampaignFinish::RewardBtnReady},
      {"RewardBtnNotReady", &CampaignFinish::RewardBtnNotReady},
      {"Continue", &CampaignFinish::Continue},
      {"CounterDone", &CampaignFinish::CounterDone},
  };
  return table;
}

void CampaignFinish::Awake() {
  CampaignModel& c = DO::Campaign();
  if (Counter* k = counter.get()) k->number = static_cast<float>(c.dayIncome);
  if (DO::Player().adFree) SuperReward();
  // SuperReward leaves the counter alone, so the extra is added here, whether it was granted just
  // now or on an earlier visit to this screen.
  if (c.dayIncomeRewarded > 0) {
    if (Counter* k = counter.get()) k->number += static_cast<float>(c.dayIncomeRewarded);
    Hide(ObjectOf(rewardButton.get()));
  }
}

void CampaignFinish::Start() {
  // Update checks this snapshot to tell a status gained on this screen from one that Awake has
  // already dealt with.
  playerAdFreeWhenStart = DO::Player().adFree;
  // An ad-free player's reward came when the screen was made, before its title was shown.
  if (titlePending_) titlePending_ = !ShowSuperRewardTitle();
  if (GameObject* music = GameObject::FindByName("BackgroundMusic"))
    if (auto* bm = music->GetComponent<BackgroundMusic>()) bm->active = true;
  if (Counter* k = counter.get()) k->StartCounter();
  // Our advert host always has a video to offer.
  if (ObjectOf(rewardButton.get()) && rewardButton->gameObject()->activeSelf()) RewardBtnReady();
}

void CampaignFinish::Update() {
  if (noSuperReward || !DO::Player().adFree) return;
  Hide(adFree.get());
  Hide(ObjectOf(rewardButton.get()));
  // A day with no income leaves dayIncomeRewarded at 0 even after the grant, so only
  // playerAdFreeRewarded stops the counter from restarting every frame.
  if (!playerAdFreeWhenStart && DO::Campaign().dayIncomeRewarded <= 0 && !playerAdFreeRewarded) {
    VideoSuperReward();
    Hide(ObjectOf(rewardButton.get()));
    playerAdFreeRewarded = true;
  }
}

void CampaignFinish::SuperReward() {
  if (noSuperReward) return;
  CampaignModel& c = DO::Campaign();
  // Once per day: a second completed video (or a second visit) grants nothing more.
  if (c.dayIncomeRewarded > 0) return;
  Hide(ObjectOf(rewardButton.get()));
  titlePending_ = !ShowSuperRewardTitle();
  // The day's income is already in the balance, so only the part above it is paid. With
  // videoReward 1.5 and dayIncome 101 that is ceil(50.5) = 51, and the button's label shows
  // ceil(151.5) = 152, the same total.
  c.dayIncomeRewarded =
      static_cast<int>(std::ceil((Config::videoReward - 1) * static_cast<double>(c.dayIncome)));
  c.balance += c.dayIncomeRewarded;
  c.totalIncome += c.dayIncomeRewarded;
  DO::SaveCampaign();
}

bool CampaignFinish::ShowSuperRewardTitle() {
  GameObject* title = GameObject::FindByName("Title");
  Text* t = title ? title->GetComponent<Text>() : nullptr;
  if (t) SetLabel(t, Localization::Global().Get("SuperReward"));
  return t != nullptr;
}

// When SuperReward refuses, the count still runs again, to the unchanged sum. The sum is read
// after that call because the call sets dayIncomeRewarded.
void CampaignFinish::VideoSuperReward() {
  SuperReward();
  const CampaignModel& c = DO::Campaign();
  if (Counter* k = counter.get()) {
    k->number = static_cast<float>(c.dayIncome + c.dayIncomeRewarded);
    k->countInSecond = 0.2f;
    k->StartCounter();
  }
}

void CampaignFinish::RewardBtnReady() {
  if (Button* b = rewardButton.get()) b->interactable = true;
  const double amount = std::ceil(Config::videoReward * static_cast<double>(DO::Campaign().dayIncome));
  SetLabel(rewardButtonText.get(),
           Localization::Global().Localize("SuperRewardButton", {{"AMOUNT", FormatNumber(amount, "n0")}}));
}

void CampaignFinish::RewardBtnNotReady() {
  if (Button* b = rewardButton.get()) b->interactable = false;
  SetLabel(rewardButtonText.get(), Localization::Global().Get("SuperRewardUnavailable"));
}

void CampaignFinish::WatchVideo() {
  // The screen may be gone when the video ends, so the callback holds a Ref and does nothing if it
  // has become empty.
  Ref<CampaignFinish> self(this);
  OpenAD::ADVideo(videoPlacement, [self] {
    if (CampaignFinish* f = self.get()) f->VideoSuperReward();
  });
}

void CampaignFinish::Continue() {
  Screens::Current().FadeTo("CampaignShop", Color{0, 0, 0, 1}, 5);
}

// The animator is looked up on the counter's own object; if either is absent, nothing plays.
void CampaignFinish::CounterDone() {
  Counter* k = counter.get();
  Animator* a = k ? k->gameObject()->GetComponent<Animator>() : nullptr;
  if (a) a->Play(DO::Campaign().dayIncomeRewarded > 0 ? "CounterDoneSuper" : "CounterDone");
}
