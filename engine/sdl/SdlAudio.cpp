#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kPitchSteps = 50;  // pitches are played in steps of 1/50

int PitchStep(float pitch) {
  const float p = std::isfinite(pitch) ? std::clamp(pitch, 0.02f, 8.0f) : 1.0f;
  return std::max(1, static_cast<int>(std::lround(p * kPitchSteps)));
}

// Linear resampling for a pitch: `pitch` times faster, so 1/pitch as long.
std::vector<float> Resample(const std::vector<float>& in, int channels, float pitch) {
  const size_t frames = in.size() / size_t(channels);
  const size_t outFrames = static_cast<size_t>(std::ceil(double(frames) / pitch));
  std::vector<float> out(outFrames * size_t(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = double(i) * pitch;
    const size_t i0 = std::min(static_cast<size_t>(pos), frames - 1);
    const size_t i1 = std::min(i0 + 1, frames - 1);
    const float k = static_cast<float>(pos - double(i0));
    for (int c = 0; c < channels; ++c) {
      const float a = in[i0 * size_t(channels) + size_t(c)], b = in[i1 * size_t(channels) + size_t(c)];
      out[i * size_t(channels) + size_t(c)] = a + (b - a) * k;
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int channels) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("audio: cannot open the sound device (") + Mix_GetError() +
              "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &deviceChannels) == 0) {
    Log::Info(std::string("audio: the sound device gives no format (") + Mix_GetError() +
              "); the game plays silent");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  channels = std::max(1, channels);
  Mix_AllocateChannels(channels);
  Log::Info("audio: " + std::to_string(frequency) + " Hz, " + std::to_string(deviceChannels) + " channels, " +
            std::to_string(channels) + " voices");
  return std::unique_ptr<SdlAudio>(new SdlAudio(channels, frequency, format, deviceChannels));
}

SdlAudio::SdlAudio(int channels, int frequency, unsigned short format, int deviceChannels)
    : channels_(channels), frequency_(frequency), format_(format), deviceChannels_(deviceChannels) {
  partial_.resize(size_t(channels));
  for (auto& p : partial_) p = std::make_unique<Mix_Chunk>();
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [key, c] : converted_) {
    if (c.chunk) Mix_FreeChunk(c.chunk);  // frees the chunk; the samples are ours
  }
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Converted* SdlAudio::Convert(const ClipPtr& clip, int pitchStep) {
  const auto key = std::make_pair(clip->id(), pitchStep);
  if (auto it = converted_.find(key); it != converted_.end()) return it->second.chunk ? &it->second : nullptr;
  Converted& c = converted_[key];  // a failed conversion stays empty, so it is tried once
  c.clip = clip;
  const float pitch = float(pitchStep) / kPitchSteps;
  const std::vector<float> samples =
      pitchStep == kPitchSteps ? clip->samples() : Resample(clip->samples(), clip->channels(), pitch);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(clip->channels()), AudioClip::kSampleRate, format_,
                        Uint8(deviceChannels_), frequency_) < 0) {
    Log::Info("audio: cannot convert \"" + clip->name() + "\" (" + SDL_GetError() + ")");
    return nullptr;
  }
  const size_t bytes = samples.size() * sizeof(float);
  c.data.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(c.data.data(), samples.data(), bytes);
  size_t length = bytes;
  if (cvt.needed) {
    cvt.len = int(bytes);
    cvt.buf = c.data.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Info("audio: cannot convert \"" + clip->name() + "\" (" + SDL_GetError() + ")");
      return nullptr;
    }
    length = size_t(cvt.len_cvt);
  }
  c.data.resize(length);
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), Uint32(c.data.size()));
  if (!c.chunk) {
    Log::Info("audio: cannot load \"" + clip->name() + "\" (" + Mix_GetError() + ")");
    return nullptr;
  }
  return &c;
}

void SdlAudio::Prepare(const ClipPtr& clip) {
  if (clip) Convert(clip, kPitchSteps);
}

void SdlAudio::Start(int channel, const VoiceStart& voice) {
  if (channel < 0 || channel >= channels_ || !voice.clip) return;
  Mix_HaltChannel(channel);  // the mixer no longer reads this channel's chunk
  const int step = PitchStep(voice.pitch);
  Converted* c = Convert(voice.clip, step);
  if (!c) return;
  Mix_Chunk* chunk = c->chunk;
  if (voice.startTime > 0 && !voice.loop) {
    // Start mid-clip: a chunk that views the tail of the converted samples.
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format_) / 8) * size_t(deviceChannels_);
    const double realSeconds = double(voice.startTime) * kPitchSteps / step;
    const size_t offset = static_cast<size_t>(realSeconds * frequency_) * frameBytes;
    if (offset >= chunk->alen) return;
    Mix_Chunk* part = partial_[size_t(channel)].get();
    part->allocated = 0;
    part->abuf = chunk->abuf + offset;
    part->alen = Uint32(chunk->alen - offset);
    part->volume = MIX_MAX_VOLUME;
    chunk = part;
  }
  Mix_Volume(channel, int(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return;
  if (voice.paused) Mix_Pause(channel);
}

void SdlAudio::Stop(int channel) {
  if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < channels_) {
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

void SdlAudio::SetPaused(int channel, bool paused) {
  if (channel < 0 || channel >= channels_) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

bool InstallSdlAudio(int channels) {
  std::unique_ptr<SdlAudio> device = SdlAudio::Open(channels);
  if (!device) return false;
  AudioSystem::Instance().SetBackend(std::move(device));
  return true;
}

}  // namespace engine
