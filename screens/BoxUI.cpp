/*
 * Takes a reward box through repeated rounds: each enabling deals a new reward and closes the box,
 * and a click pays it at most once before the next enabling. Awake looks up the references that
 * were left unset, so it must run before OnEnable uses them.
 */
#include "screens/BoxUI.h"

#include <functional>
#include <string>

#include "campaign/WaveRules.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/DO.h"

using namespace engine;

namespace {
// Yields null for a missing parent or index; the reference then stays empty and Show skips it.
GameObject* Child(GameObject* o, size_t i) {
  return o && i < o->children().size() ? o->children()[i] : nullptr;
}
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

Action<>& BoxUI::OnBoxOpen() {
  static Action<> listeners;
  return listeners;
}

void BoxUI::RemapRefs(const CloneMap& map) {
  map.Remap(_BoxIcon);
  map.Remap(AdIcon);
  map.Remap(_rewardIcon);
  map.Remap(_rewardCountText);
  map.Remap(rewardImage);
}

void BoxUI::Awake() {
  GameObject* o = gameObject();
  if (!_BoxIcon) _BoxIcon = Ref<GameObject>(Child(o, 0));
  if (!AdIcon) AdIcon = Ref<GameObject>(Child(o, 1));
  // Must precede the two lookups below, which start from this object.
  if (!_rewardIcon) _rewardIcon = Ref<GameObject>(Child(o, 2));
  if (!_rewardCountText)
    if (GameObject* count = Child(_rewardIcon.get(), 1))
      _rewardCountText = Ref<Text>(count->GetComponent<Text>());
  if (!rewardImage)
    if (GameObject* icon = _rewardIcon.get()) rewardImage = Ref<Image>(icon->GetComponent<Image>());
}

void BoxUI::OnEnable() {
  if (Image* image = rewardImage.get()) image->sprite = rewardTexture;
  isOpen = false;
  SetAdBox(false);
  Show(_BoxIcon, true);
  Show(_rewardIcon, false);
  // Dealt from the run, the day and the box, not from the game's own random numbers: opening
  // the panel must not change what a seeded game does next.
  const CampaignModel& c = DO::Campaign();
  // The counter in the seed makes a box enabled again on the same day deal anew, and the name sets
  // boxes apart.
  Random deal(std::hash<std::string>{}(c.campaignGuid + ":" + std::to_string(c.day) + ":" +
                                       gameObject()->name() + ":" + std::to_string(++deals_)));
  reward = 5 * deal.Range(2, 8);
  if (Text* t = _rewardCountText.get()) t->text = std::to_string(reward);
}

void BoxUI::SetAdBox(bool on) {
  isADBox = on;
  Show(AdIcon, on);
}

void BoxUI::OnPointerClick(const PointerEventData&) {
  OpenBox();
}

void BoxUI::OpenBox() {
  if (isOpen) return;
  // Leaves isOpen false, so the box can still be opened after SetAdBox(false).
  if (isADBox) {
    Log::Info("广告宝箱");
    return;
  }
  PlayerModel& p = DO::Player();
  p.gold = WaveRules::SaturatingAdd(p.gold, reward);
  DO::SavePlayer();
  // Set before the listeners run, so a listener that calls OpenBox again is turned away.
  isOpen = true;
  Show(_BoxIcon, false);
  Show(_rewardIcon, true);
  OnBoxOpen().Invoke();
}
