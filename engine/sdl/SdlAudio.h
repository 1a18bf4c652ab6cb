#pragma once
// The sound device: an SDL audio device fed by the game's own mixer
// (AudioMixer), so the group levels and the master limiter shape what the
// speaker gets. The device asks for 44100 Hz signed 16-bit stereo; SDL
// converts when the hardware wants something else. The mixer runs on SDL's
// audio thread; every call from the game locks the device first.
//
// No sound card or a broken driver is no reason to refuse to start: Open logs
// one line and returns nullptr, and the game runs on the null device.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudio : public AudioBackend {
 public:
  /// Opens the default device with `channels` voices; nullptr when it cannot.
  static std::unique_ptr<SdlAudio> Open(int channels = 32);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  const char* name() const override { return "sdl"; }
  int channelCount() const override { return mixer_.channelCount(); }
  void Start(int channel, const VoiceStart& voice) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(int channel, bool paused) override;

 private:
  explicit SdlAudio(int channels);
  /// SDL's audio thread asks for `bytes` of 16-bit stereo.
  static void Fill(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  AudioMixer mixer_;
  std::vector<float> mix_;  // the audio thread's buffer
};

/// Gives the current engine's AudioSystem the SDL device; false (the null
/// device stays) when there is no sound.
bool InstallSdlAudio(int channels = 32);

}  // namespace engine
