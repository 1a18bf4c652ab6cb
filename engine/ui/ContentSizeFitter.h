#pragma once
// Sizes its own object to its preferred size (LayoutGroup.h) along the chosen
// axes: a list's content grows with its rows, a label's box with its text.
// Runs before the layout group on the same object, every frame.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter : public ComponentT<ContentSizeFitter, UiBehaviour> {
 public:
  enum class FitMode : unsigned char { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  int LayoutOrder() const override { return 0; }
  void OnLayout() override;
};

}  // namespace engine
