/*
 * Turns a component's settings into voices of the AudioSystem. The source remembers the id of its
 * main voice only; one-shots are reached through the source pointer passed with each voice, which
 * is how Stop and Pause cover them too. Settings are read when a voice starts, and the paused flag
 * is kept here so that later one-shots can follow it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLibrary.h"

namespace engine {

// Leaves out the voice id and the paused flag; with them, the copy would control the original's
// main sound.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentT(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      ignoreListenerPause(o.ignoreListenerPause),
      output(o.output),
      priority(o.priority) {}

AudioSource::~AudioSource() {
  // Find may give null, and then there is nothing to stop. Instance would create the audio system
  // on first use, which a destructor should not cause.
  if (AudioSystem* a = AudioSystem::Find()) a->StopSource(this);
}

void AudioSource::SetClip(std::string_view libraryName) {
  clip = AudioLibrary::Get(libraryName);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioSystem& audio = AudioSystem::Instance();
  // Happens before the clip test, so Play with no clip still ends the previous main sound.
  // One-shots keep running.
  if (main_) audio.Stop(main_);
  main_ = 0;
  paused_ = false;
  if (!clip) return;
  AudioSystem::VoiceParams p;
  p.clip = clip;
  p.pitch = pitch;
  p.loop = loop;
  p.group = output;
  p.priority = priority;
  p.ignorePause = ignoreListenerPause;
  p.source = this;
  main_ = audio.Play(p);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioSystem::VoiceParams p;
  p.clip = oneShot;
  p.pitch = pitch;
  p.volumeScale = volumeScale;
  p.group = output;
  p.priority = priority;
  p.ignorePause = ignoreListenerPause;
  p.source = this;
  const AudioSystem::VoiceId id = AudioSystem::Instance().Play(p);
  // A one-shot fired on a paused source starts held and waits for UnPause, whereas Play clears the
  // pause.
  if (paused_) AudioSystem::Instance().SetVoicePaused(id, true);
}

void AudioSource::Stop() {
  if (AudioSystem* a = AudioSystem::Find()) a->StopSource(this);
  main_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioSystem* a = AudioSystem::Find()) a->PauseSource(this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSystem* a = AudioSystem::Find()) a->PauseSource(this, false);
}

bool AudioSource::isPlaying() const {
  if (!main_ || paused_) return false;
  const AudioSystem* a = AudioSystem::Find();
  // The id stays set after a sound ends by itself, so the system is asked whether the voice still
  // exists.
  return a && a->Exists(main_);
}

float AudioSource::time() const {
  const AudioSystem* a = AudioSystem::Find();
  return main_ && a ? a->VoiceTime(main_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* a = AudioSystem::Find(); a && main_) a->SeekVoice(main_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
