#pragma once
// The sound device, through SDL_mixer: one mixer channel per voice of the
// AudioSystem. Each clip is converted to the device's format once, the first
// time it plays (and once more for each pitch it plays at, in steps of 2%),
// and kept until the device closes.
//
// No sound card or a broken driver is no reason to refuse to start: Open logs
// one line and returns nullptr, and the game runs on the null device.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioBackend {
 public:
  /// Opens the default device with `channels` voices; nullptr when it cannot.
  static std::unique_ptr<SdlAudio> Open(int channels = 32);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  const char* name() const override { return "sdl-mixer"; }
  int channelCount() const override { return channels_; }
  void Start(int channel, const VoiceStart& voice) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(int channel, bool paused) override;
  void Prepare(const ClipPtr& clip) override;

 private:
  struct Converted {
    ClipPtr clip;  // kept alive while the mixer may read the data
    std::vector<unsigned char> data;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudio(int channels, int frequency, unsigned short format, int deviceChannels);
  /// The clip at a pitch step, converted on first use; nullptr on failure (logged once).
  Converted* Convert(const ClipPtr& clip, int pitchStep);

  int channels_;
  int frequency_;
  unsigned short format_;
  int deviceChannels_;
  std::map<std::pair<uint64_t, int>, Converted> converted_;
  std::vector<std::unique_ptr<Mix_Chunk>> partial_;  // per channel: a chunk starting mid-clip
};

/// Gives the current engine's AudioSystem the SDL device; false (the null
/// device stays) when there is no sound.
bool InstallSdlAudio(int channels = 32);

}  // namespace engine
