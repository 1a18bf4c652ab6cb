#pragma once
// A tap counter: on the `tapToAdd`-th tap it spawns its objects and fires its event, once.
#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

class TapToAdd : public engine::ComponentT<TapToAdd>, public engine::IPointerClickHandler {
 public:
  int tapCount = 0;
  int tapToAdd = 5;
  std::vector<std::string> addObjects;  // template paths, made at their own placement
  engine::Action<> onFire;

  void OnPointerClick(const engine::PointerEventData& e) override;
  void Tap();
};
