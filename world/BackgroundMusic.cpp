/*
 * Keeps a single looping music object alive across screens and moves its volume up or down a
 * little each fixed step. Awake claims the static instance slot or, if another object holds it,
 * destroys the newcomer; OnDestroy frees the slot for a later one.
 */
#include "world/BackgroundMusic.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

void BackgroundMusic::RemapRefs(const engine::CloneMap& map) {
  map.Remap(audioSource);
}

engine::GameObject* BackgroundMusic::Build(std::string_view clip, float volume) {
  engine::GameObject* music = engine::GameObject::Create("BackgroundMusic");
  music->SetActive(false);  // wired first, then woken
  auto* src = music->AddComponent<engine::AudioSource>();
  src->clip = engine::AudioLibrary::Get(clip);
  src->loop = true;
  src->volume = volume;
  src->output = engine::AudioGroup::Music;
  src->ignoreListenerPause = true;
  music->AddComponent<BackgroundMusic>()->audioSource = engine::Ref<engine::AudioSource>(src);
  music->SetActive(true);
  return music;
}

void BackgroundMusic::Awake() {
  if (engine::AudioSource* src = audioSource.get()) defaultVolume = src->volume;
  gameObject()->SetSurviveScreens(true);
  if (!instance) {
    instance = gameObject();
  } else if (instance != gameObject()) {
    engine::Destroy(gameObject());
    // Leaving here keeps the duplicate from starting its own clip over the survivor's.
    return;
  }
  // The surviving music plays from the start for ever; only its volume follows the screens.
  if (engine::AudioSource* src = audioSource.get(); src && src->clip && !src->isPlaying()) src->Play();
}

void BackgroundMusic::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the survivor's slot.
  if (instance == gameObject()) instance = nullptr;
}

void BackgroundMusic::FixedUpdate() {
  engine::AudioSource* src = audioSource.get();
  if (!src) return;
  const float step = fadeValue * engine::Time::deltaTime();
  if (active) {
    if (src->volume < defaultVolume) src->volume = std::min(1.0f, src->volume + step);
  } else if (src->volume > 0) {
    // Stops at silence without stopping the source, so a later fade-in resumes mid-track. At 0.1
    // per second, a volume of 0.5 takes five seconds to get here.
    src->volume = std::max(0.0f, src->volume - step);
  }
}
