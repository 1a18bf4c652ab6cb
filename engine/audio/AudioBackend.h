#pragma once
// What the AudioSystem asks of a sound device. The system keeps the timing of
// every voice itself (so headless runs behave the same) and hands audible
// voices to numbered channels of the backend.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

struct VoiceStart {
  ClipPtr clip;
  float pitch = 1;  // playback speed, 1 = as recorded
  bool loop = false;
  float volume = 1;                        // 0..1: source, scale, group and listener volumes multiplied
  float startTime = 0;                     // seconds into the clip
  bool paused = false;                     // start paused (the game is paused)
  AudioGroup group = AudioGroup::Effects;  // the group it is mixed in (at AudioGroupLevel)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// Voices that can sound at once (channels 0 .. count-1).
  virtual int channelCount() const = 0;
  /// Starts a clip on a channel, replacing whatever played there.
  virtual void Start(int channel, const VoiceStart& voice) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void SetPaused(int channel, bool paused) = 0;
  /// Called once at the end of every frame, before voices that ended are
  /// stopped, with the real seconds since the last call: a device without a
  /// clock of its own (OfflineAudioBackend) renders that much.
  virtual void Advance(double) {}
};

}  // namespace engine
