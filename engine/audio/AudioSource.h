#pragma once
// A component that plays sounds from its object.
//
// Play() starts `clip` as the source's main sound (restarting it, cutting off
// the previous main sound); PlayOneShot layers a clip on top without touching
// the main sound. Stop() ends all of the source's sounds, Pause()/UnPause()
// hold and resume them. isPlaying is true while the main sound runs and is
// not paused by Pause (the global pause holds it but it still counts as
// playing); a clip that does not loop ends after length / pitch real seconds.
// Changes of volume and mute apply to sounds already playing; pitch and loop
// apply from the next Play.
//
// Lifecycle: OnEnable plays the clip when playOnAwake is set; OnDisable (a
// disabled source or an inactive object) and destruction stop every sound.
// A source that is not active and enabled ignores Play and PlayOneShot.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  /// Copies the designer fields; the copy plays nothing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  ClipPtr clip;                      // the main sound
  float volume = 1;                  // 0..1, multiplies every sound of the source
  float pitch = 1;                   // playback speed, 1 = as recorded (0.01..8)
  bool loop = false;                 // the main sound repeats until stopped
  bool playOnAwake = true;           // play `clip` whenever the source becomes enabled
  bool mute = false;                 // silent, timing goes on
  bool ignoreListenerPause = false;  // plays through the global pause (menu sounds)
  AudioGroup output = AudioGroup::Effects;
  int priority = AudioSystem::kDefaultPriority;  // 0 (kept longest) .. 256 (first to go at the voice limit)

  /// Sets `clip` from the AudioLibrary by name (nullptr when unknown).
  void SetClip(std::string_view libraryName);

  void Play();
  void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the main sound (0 when it is not playing).
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem::VoiceId main_ = 0;
  bool paused_ = false;
};

}  // namespace engine
