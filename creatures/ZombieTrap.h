#pragma once
// A trap that holds a zombie in place (the animal trap derives from it). The
// zombie keeps a weak reference to its trap and clears the trap's hold when it
// is released, whoever releases it (a kick, the trap's own timer, death).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Zombie;

class ZombieTrap : public engine::Component {
 public:
  engine::Ref<Zombie> trappedZombie;  // the zombie held now, or none
};
