#pragma once
// "+$12" over the HUD when a kill pays: the text rises a little and fades out,
// then removes itself. Real time, so a pop-up finishes under the pause too.
#include "engine/scene/Component.h"

class MoneyPopup : public engine::ComponentT<MoneyPopup> {
 public:
  static constexpr float kSeconds = 0.9f;  // from shown to gone
  static constexpr float kRise = 36;       // canvas units it rises meanwhile

  float age = 0;
  float startY = 0;
  int slot = 0;  // its place in the row of pop-ups shown at once (0 in the middle)

  void Update() override;
};
