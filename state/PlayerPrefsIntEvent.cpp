/*
 * On waking, compares each unit's stored integer with its condition; an unset key reads as 0, so a
 * condition of 0 fires for it too.
 */
#include "state/PlayerPrefsIntEvent.h"

#include "engine/base/Prefs.h"

void PlayerPrefsIntEvent::Awake() {
  for (Unit& unit : units) {
    if (engine::Prefs::Global().GetInt(unit.playerPrefsName, 0) == unit.valueCondition)
      unit.callback.Invoke();
  }
}
