/*
 * Reads the player's health from the campaign record, showing it as text in the frame update and
 * passing it to the animator in the physics step.
 */
#include "player/Heartbeat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "state/DO.h"

using namespace engine;

float Heartbeat::BeatSpeed(float health) {
  // The clamp holds the pace at 1 above 50 health and at 2 below 0; 25 health gives 1.5.
  return 1 + std::clamp(1 - health / 50, 0.0f, 1.0f);
}

void Heartbeat::Update() {
  const float health = DO::Campaign().playerHealth;
  // Rounding up keeps a living player from reading 0: 0.4 health shows as 1.
  if (Text* t = healthText.get())
    t->text = std::to_string(static_cast<int>(std::ceil(std::max(health, 0.0f))));
  // The record starts a new run at once after a game over, so a dead player hides it too.
  if (health <= 0 || (PlayerLink::Find() && PlayerLink::Find()->isDead)) gameObject()->SetActive(false);
}

void Heartbeat::FixedUpdate() {
  float health = DO::Campaign().playerHealth;
  // At zero health the animator keeps the last values it was given.
  if (health <= 0) return;
  Animator* a = animator.get();
  if (!a) return;
  if (health < 100) a->SetFloat("speed", BeatSpeed(health));
  a->SetFloat("health", health);
}

void Heartbeat::PlayAudio() {
  if (AudioSource* src = audioSource.get(); src && heartbeatAudio) src->PlayOneShot(heartbeatAudio);
}

const MessageTable<Heartbeat>& Heartbeat::Messages() {
  static const MessageTable<Heartbeat> table{
      {"PlayAudio", &Heartbeat::PlayAudio},
  };
  return table;
}

void Heartbeat::RemapRefs(const CloneMap& map) {
  map.Remap(animator);
  map.Remap(audioSource);
  map.Remap(healthText);
}
