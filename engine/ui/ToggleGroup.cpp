/*
 * Keeps the toggles that registered and switches the rest off when one goes on. Queries and
 * changes go through Members(), which passes over toggles that are gone, inactive or now in
 * another group. It builds a new vector, so the loops do not walk members_ itself, which a
 * listener may change.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : members_) {
    if (Toggle* t = r.get(); t && t->isActiveAndEnabled() && t->group() == this) out.push_back(t);
  }
  return out;
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(members_.begin(), members_.end(), toggle) == members_.end()) members_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // References to destroyed toggles are swept out on the same occasion.
  std::erase_if(members_, [&](const Ref<Toggle>& r) { return !r || r == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  const auto m = Members();
  return std::any_of(m.begin(), m.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Toggle::Set refuses to switch off the last toggle while this is false, so the rule is lifted
  // for the loop and put back after it.
  allowSwitchOff = true;
  for (Toggle* t : Members()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : Members()) {
    if (t != on && t->isOn()) {
      // Written past Set and its group rule, so the event has to be raised here.
      t->isOn_ = false;
      if (notify) t->onValueChanged.Invoke(false);
    }
  }
}

}  // namespace engine
