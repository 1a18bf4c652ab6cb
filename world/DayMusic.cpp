/*
 * Plays a looping clip that starts silent and climbs to a set level. Build wires the source while
 * the object is inactive, Awake starts playback, and FixedUpdate raises the volume until the
 * target is reached.
 */
#include "world/DayMusic.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

engine::GameObject* DayMusic::Build(std::string_view clip, float volume) {
  engine::GameObject* music = engine::GameObject::Create("DayMusic");
  music->SetActive(false);  // wired first, then woken
  auto* src = music->AddComponent<engine::AudioSource>();
  // Awake below starts the clip itself, once the source is wired.
  src->playOnAwake = false;
  src->clip = engine::AudioLibrary::Get(clip);
  src->loop = true;
  src->volume = 0;
  src->output = engine::AudioGroup::Music;
  auto* day = music->AddComponent<DayMusic>();
  day->targetVolume = volume;
  day->audioSource = engine::Ref<engine::AudioSource>(src);
  music->SetActive(true);
  return music;
}

void DayMusic::RemapRefs(const engine::CloneMap& map) {
  map.Remap(audioSource);
}

void DayMusic::Awake() {
  if (engine::AudioSource* src = audioSource.get(); src && src->clip && !src->isPlaying()) src->Play();
}

void DayMusic::FixedUpdate() {
  engine::AudioSource* src = audioSource.get();
  if (!src || src->volume >= targetVolume) return;
  // The cap lands exactly on the target: 0.45 at 0.1 per second takes 4.5 seconds.
  src->volume = std::min(targetVolume, src->volume + fadeValue * engine::Time::deltaTime());
}
