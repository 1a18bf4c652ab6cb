/*
 * Sums frame time until it passes the interval, then sends one request and restarts from zero,
 * discarding any overshoot.
 */
#include "screens/Add30AD.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "world/OpenAD.h"

using namespace engine;

void Add30AD::RemapRefs(const CloneMap& map) {
  map.Remap(eyeProtection);
}

void Add30AD::Update() {
  addAD += Time::deltaTime();
  if (showTime < addAD) {
    OpenAD::AdEvent("Show30s", false);
    addAD = 0;
  }
}
