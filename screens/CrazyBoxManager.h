#pragma once
// The holder of the tap-to-fill box on a screen (its first child by default).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class CrazyBoxManager : public engine::ComponentT<CrazyBoxManager> {
 public:
  /// The manager of the current screen, or null.
  static CrazyBoxManager* instance();

  engine::Ref<engine::GameObject> carzyBoxPanel;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  /// Shows the box; a filled box runs `action` (replacing any earlier one).
  void ShowCarzyBox(std::function<void()> action);
};
