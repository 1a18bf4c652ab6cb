#pragma once
// What the AudioSystem asks of a sound device. The system keeps the timing of
// every voice itself (so headless runs behave the same) and hands audible
// voices to numbered channels of the backend.
#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceStart {
  ClipPtr clip;
  float pitch = 1;  // playback speed, 1 = as recorded
  bool loop = false;
  float volume = 1;     // 0..1, everything multiplied in
  float startTime = 0;  // seconds into the clip
  bool paused = false;  // start paused (the game is paused)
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
  /// Converts a clip for playing ahead of its first use (optional).
  virtual void Prepare(const ClipPtr&) {}
};

}  // namespace engine
