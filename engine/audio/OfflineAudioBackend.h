#pragma once
// A device without a sound card: the real mixer (AudioMixer, with the group
// levels and the master limiter) renders into memory instead of a speaker.
// It renders in step with the game (the real time of every frame, through
// Advance) or on demand (Render), and keeps every sample, so tests and
// measurements read back exactly what a player would hear.
//   auto device = std::make_unique<OfflineAudioBackend>();
//   OfflineAudioBackend* out = device.get();
//   AudioSystem::Instance().SetBackend(std::move(device));
//   ... play, run frames ...
//   out->samples();  // interleaved stereo, 44100 Hz, -1..1
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class OfflineAudioBackend : public AudioBackend {
 public:
  explicit OfflineAudioBackend(int channels = 32) : mixer_(channels) {}

  const char* name() const override { return "offline"; }
  int channelCount() const override { return mixer_.channelCount(); }
  void Start(int channel, const VoiceStart& voice) override { mixer_.Start(channel, voice); }
  void Stop(int channel) override { mixer_.Stop(channel); }
  void SetVolume(int channel, float volume) override { mixer_.SetVolume(channel, volume); }
  void SetPaused(int channel, bool paused) override { mixer_.SetPaused(channel, paused); }
  /// Renders the frame's real time when `followFrames` is set.
  void Advance(double seconds) override;

  /// Renders `seconds` more of the mix (fractions of a frame carry over).
  void Render(double seconds);
  /// Everything rendered so far: interleaved stereo at 44100 Hz.
  const std::vector<float>& samples() const { return samples_; }
  void ClearSamples() { samples_.clear(); }
  /// Writes samples() as a 16-bit stereo WAV file, as a device would play it; false on failure.
  bool WriteWav(const std::string& path) const;

  bool followFrames = true;

 private:
  AudioMixer mixer_;
  std::vector<float> samples_;
  double carry_ = 0;  // frames owed from earlier calls
};

}  // namespace engine
