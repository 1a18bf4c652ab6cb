/*
 * Plays the game's sound by letting SDL pull samples out of the mixer. InstallSdlAudio opens a
 * device and hands it to AudioSystem; from then on Fill runs on SDL's audio thread, renders float
 * frames into mix_ and converts them to 16-bit output. The voice calls change the same mixer_ that
 * Fill reads, so they take the device lock, which SDL also holds while the callback runs.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Holds the device's lock for one call from the game.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

constexpr int kBufferFrames = 1024;  // about 23 ms

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int channels) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silent");
    return nullptr;
  }
  // At least one voice is created even when zero or a negative count is asked for.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(std::max(1, channels)));
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::Fill;
  // SDL keeps this raw pointer for Fill, so the object must stay at this address until the device
  // is closed. Moving the unique_ptr does not move the object.
  want.userdata = audio.get();
  SDL_AudioSpec got{};
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts to the hardware
  if (audio->device_ == 0) {
    Log::Info(std::string("audio: cannot open the sound device (") + SDL_GetError() +
              "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device opens paused, so the buffer can be sized here before Fill first runs. With 1024
  // frames and two channels it holds 2048 floats.
  audio->mix_.resize(size_t(got.samples) * 2);
  SDL_PauseAudioDevice(audio->device_, 0);
  Log::Info("audio: " + std::to_string(got.freq) + " Hz, 2 channels, " + std::to_string(channels) +
            " voices (" + SDL_GetCurrentAudioDriver() + ")");
  return audio;
}

SdlAudio::SdlAudio(int channels) : mixer_(channels) {}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the audio thread to let go
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // A stereo frame is two 16-bit samples, 4 bytes, so a request for 4096 bytes renders 1024
  // frames.
  const size_t frames = size_t(std::max(0, bytes)) / (2 * sizeof(int16_t));
  if (audio->mix_.size() < frames * 2) audio->mix_.resize(frames * 2);  // only if SDL changed its mind
  audio->mixer_.Render(audio->mix_.data(), frames);
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (size_t i = 0; i < frames * 2; ++i) out[i] = AudioMixer::ToPcm16(audio->mix_[i]);
}

void SdlAudio::Start(int channel, const VoiceStart& voice) {
  DeviceLock lock(device_);
  mixer_.Start(channel, voice);
}

void SdlAudio::Stop(int channel) {
  DeviceLock lock(device_);
  mixer_.Stop(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
  DeviceLock lock(device_);
  mixer_.SetVolume(channel, volume);
}

void SdlAudio::SetPaused(int channel, bool paused) {
  DeviceLock lock(device_);
  mixer_.SetPaused(channel, paused);
}

bool InstallSdlAudio(int channels) {
  std::unique_ptr<SdlAudio> device = SdlAudio::Open(channels);
  if (!device) return false;
  // Ownership passes to AudioSystem here, and the device is already playing by then.
  AudioSystem::Instance().SetBackend(std::move(device));
  return true;
}

}  // namespace engine
