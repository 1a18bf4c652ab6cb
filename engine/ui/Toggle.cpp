/*
 * Keeps an on/off state in step with an optional group. Clicks and code both end in Set, which
 * first asks whether the group must keep this toggle on, then stores the state, has the group
 * switch the others off, and raises the event last. Group membership follows the enabled state
 * through OnEnable and OnDisable, while SetGroup moves an active toggle from one group to another.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

// The copy names the same group but is not in its member list until it registers, in OnEnable or
// SetGroup.
Toggle::Toggle(const Toggle& o)
    : ComponentT(o),
      checkmark(o.checkmark),
      onValueChanged(o.onValueChanged),
      isOn_(o.isOn_),
      group_(o.group_) {}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // The group's rules bind only while both sides are active; otherwise the toggle changes freely.
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // A group that may not be empty keeps its last toggle on.
  if (grouped && !on && isOn_ && !g->allowSwitchOff) {
    const auto onToggles = g->ActiveToggles();
    if (onToggles.size() == 1 && onToggles[0] == this) return;
  }
  if (on == isOn_) return;
  // Stored before anyone is told, so listeners already read the new state. The toggles that go off
  // raise their events before this one does.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) g->Register(this);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::OnLayout() {
  Selectable::OnLayout();
  // The checkmark follows at the next layout pass, not inside Set.
  if (Graphic* c = checkmark.get()) c->SetEnabled(isOn_);
}

void Toggle::RemapRefs(const CloneMap& map) {
  Selectable::RemapRefs(map);
  map.Remap(checkmark);
  map.Remap(group_);
  onValueChanged.RemapRefs(map);
}

void Toggle::Describe(Json& out) const {
  Selectable::Describe(out);
  out["isOn"] = isOn_;
}

}  // namespace engine
