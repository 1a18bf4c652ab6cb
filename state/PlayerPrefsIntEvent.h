#pragma once
// When created, fires designer-wired actions for integer preferences that hold
// a chosen value (0 when the key was never set). Checks once, never again.
#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"

class PlayerPrefsIntEvent : public engine::ComponentT<PlayerPrefsIntEvent> {
 public:
  struct Unit {
    std::string playerPrefsName;  // key of an integer preference
    int valueCondition = 0;       // value that fires the rule
    engine::Action<> callback;    // what runs when it fires
  };
  std::vector<Unit> units;

  void Awake() override;
};
