#pragma once
// An on/off switch. A click flips it; onValueChanged fires once for every
// change (by click or SetIsOn), with the new state. The checkmark graphic is
// shown while on.
//
// In a ToggleGroup at most one toggle is on; turning one on turns the others
// off (each fires its own change). Without allowSwitchOff the group keeps one
// on: clicking the toggle that is on, or switching it off in code, leaves it on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  Ref<Graphic> checkmark;  // shown while on (optional)
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  /// Joins a group (nullptr: leaves it). Joining while on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& e) override;
  /// Joins its group's members while enabled; leaves them when disabled.
  void OnEnable() override;
  void OnDisable() override;
  void OnLayout() override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
