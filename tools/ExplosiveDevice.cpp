/*
 * Runs a placed mine from sensing to blast. The trigger handlers only keep a count; FixedUpdate
 * reads it, arms the mine and books Explosion by name, which sets off the child blast and then
 * ends the tool.
 */
#include "tools/ExplosiveDevice.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "tools/Tool.h"

using namespace engine;

void ExplosiveDevice::RemapRefs(const CloneMap& map) {
  map.Remap(trigger);
  map.Remap(tool);
  map.Remap(explosion);
  map.Remap(triggerObject);
}

void ExplosiveDevice::Start() {
  if (Collider* t = trigger.get()) t->SetEnabled(false);
}

void ExplosiveDevice::FixedUpdate() {
  Tool* t = tool.get();
  Collider* sensor = trigger.get();
  // The actived test matters here: without it, the sensor switched off on arming would be switched
  // on again at the next step.
  if (t && t->placed && sensor && !sensor->enabled() && !actived) sensor->SetEnabled(true);
  if (contactCount > 0 && t && !t->onPlace && !actived) {
    // Set once, so the blast is booked once, and a count that falls during the delay can't cancel
    // it.
    actived = true;
    if (sensor) sensor->SetEnabled(false);
    if (GameObject* light = triggerObject.get()) light->SetActive(true);
    Invoke("Explosion", delay);
  }
}

void ExplosiveDevice::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->CompareTag("Zombie")) ++contactCount;
}

void ExplosiveDevice::OnTriggerExit(Collider* other) {
  if (other && other->gameObject()->CompareTag("Zombie")) --contactCount;
}

void ExplosiveDevice::Explosion() {
  if (GameObject* blast = explosion.get()) {
    // The blast outlives the mine: it leaves the tool before the tool goes.
    blast->SetParent(nullptr, true);
    blast->SetActive(true);
  }
  if (Tool* t = tool.get()) t->Die();
}

const MessageTable<ExplosiveDevice>& ExplosiveDevice::Messages() {
  static const MessageTable<ExplosiveDevice> table{{"Explosion", &ExplosiveDevice::Explosion}};
  return table;
}
