#pragma once
// Radio buttons: the toggles that name this group (Toggle::SetGroup) let at
// most one of them be on. Only toggles that are active and enabled count.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public ComponentT<ToggleGroup> {
 public:
  ToggleGroup() = default;
  /// Copies the designer fields; members register again when they are enabled.
  ToggleGroup(const ToggleGroup& other) : ComponentT(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;  // true: all may be off

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
  void SetAllTogglesOff(bool notify = true);

  // Used by Toggle.
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool notify);

 private:
  std::vector<Toggle*> Members() const;
  std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
