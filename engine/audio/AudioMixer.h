#pragma once
// The software mixer behind every device that makes sound: numbered channels
// play clips (at any pitch, from any point, looping or not), the channels of
// each AudioGroup are summed and taken down to the group's mix level
// (AudioGroupLevel), the groups are added, and the MasterLimiter keeps the sum
// below full scale. The output is interleaved stereo float at 44100 Hz.
//
// Not thread-safe: a device that renders on its own thread locks around every
// call (SdlAudio does).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterLimiter.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;

  explicit AudioMixer(int channels);

  int channelCount() const { return static_cast<int>(channels_.size()); }
  void Start(int channel, const VoiceStart& voice);
  /// Fades the channel out over a few milliseconds (a Start replaces it at once).
  void Stop(int channel);
  /// Changes glide over a few milliseconds, so fades do not crackle.
  void SetVolume(int channel, float volume);
  void SetPaused(int channel, bool paused);
  /// True while the channel sounds or holds (paused), until a stop has faded out.
  bool IsPlaying(int channel) const;

  /// Mixes the next `frames` stereo frames into `stereo` (overwritten).
  void Render(float* stereo, size_t frames);

  const MasterLimiter& limiter() const { return limiter_; }

  /// A mixer sample as the device's signed 16-bit sample (rounded, saturating).
  static int16_t ToPcm16(float sample);

 private:
  struct Channel {
    ClipPtr clip;         // kept until the channel is reused, so clips are never freed while mixing
    double position = 0;  // frames into the clip
    double step = 1;      // frames of the clip per output frame (the pitch)
    bool loop = false;
    bool active = false;
    bool paused = false;
    bool stopping = false;  // gliding out after Stop
    AudioGroup group = AudioGroup::Effects;
    float volume = 0;  // target
    float gain = 0;    // what is applied now, gliding towards `volume`
  };

  void MixChannel(Channel& c, float* bus, size_t frames);

  std::vector<Channel> channels_;
  std::vector<float> buses_[2];  // per group, stereo
  MasterLimiter limiter_;
  float glide_;  // per-frame share of the way to a new volume
};

}  // namespace engine
