#include "campaign/GameHud.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/DO.h"

using namespace engine;

void GameHud::SetDeployCounter(int shown, int total) {
  if (Text* t = deployButtonCount.get()) t->text = std::to_string(shown) + "/" + std::to_string(total);
}

void GameHud::SetRestProgress(float fraction) {
  deployProgressAnchorMax = {fraction, 1};
  if (GameObject* fill = deployButtonProgressRect.get())
    if (auto* rt = fill->GetComponent<RectTransform>()) rt->anchorMax = deployProgressAnchorMax;
}

void GameHud::SetDayText(const std::string& text) {
  if (Text* t = dayText.get()) t->text = text;
}

void GameHud::SetStats(const std::string& text) {
  if (Text* t = statsText.get()) t->text = text;
}

void GameHud::Update() {
  if (Text* coins = coinAmount.get(); coins && coins->gameObject()->activeInHierarchy())
    coins->text = std::to_string(DO::Player().gold);
}

void GameHud::RemapRefs(const CloneMap& map) {
  map.Remap(deployButtonProgressRect);
  map.Remap(deployButtonCount);
  map.Remap(dayText);
  map.Remap(statsText);
  map.Remap(coinAmount);
}
