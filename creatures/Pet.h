#pragma once
// What the item bar's pet button sees of a companion: whether it may attack.
// Every pet behaviour with a button (the dog, the tiger, the bear, the drone)
// derives from it, so the bar switches any pet template without knowing its
// kind. In the playground the bar also switches the behaviour itself off and
// on (SetEnabled); a pet that must react to that does so in OnDisable/OnEnable.
#include "engine/scene/Component.h"

class Pet : public engine::Component {
 public:
  /// The pet may attack. Set when it is first active; inverted by the pet button. Default false.
  bool canAttack = false;
};
