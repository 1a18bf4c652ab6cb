#pragma once
// Marks the player's ground sensor, so other objects can tell it apart from the
// player's limbs. It reacts to nothing itself.
#include "engine/scene/Component.h"

class PlayerGroundCollider : public engine::ComponentT<PlayerGroundCollider> {};
