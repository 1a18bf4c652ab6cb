/*
 * Adds speed times frame time to the local angle, wrapped below one full turn.
 */
#include "tools/Spin.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void Spin::Update() {
  engine::Transform& t = transform();
  t.SetLocalRotation(
      std::fmod(t.localRotation() + degreesPerSecond * float(engine::Time::deltaTime()), 360.0f));
}
