#pragma once
// The canvas that holds the nine-box panel on a screen (its first child by
// default); ShowNineBoxPanel opens the panel with the action its close runs.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class NineBoxCanvas : public engine::ComponentT<NineBoxCanvas> {
 public:
  /// The canvas of the current screen, or null.
  static NineBoxCanvas* instance();

  engine::Ref<engine::GameObject> nineBoxPanel;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  /// Shows the panel; `action` runs when it closes.
  void ShowNineBoxPanel(std::function<void()> action);
};
