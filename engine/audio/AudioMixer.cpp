/*
 * Mixes numbered voices into one block of interleaved stereo. Start, Stop, SetVolume and SetPaused
 * only change a channel's state; Render then adds the running channels into their group's bus,
 * scales and sums the two buses, and passes the result through the limiter. Positions, gains and
 * the limiter's delay carry over from one Render to the next, so consecutive calls give one
 * continuous signal. Channel numbers out of range are ignored.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Time constant of the glide: at 44100 Hz a gain covers about 0.45% of the remaining way per
// frame, 63% after 5 ms.
constexpr float kGlideSeconds = 0.005f;

float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioMixer::AudioMixer(int channels)
    : channels_(size_t(std::max(0, channels))),
      limiter_(kSampleRate),
      glide_(1.0f - std::exp(-1.0f / (kGlideSeconds * kSampleRate))) {}

void AudioMixer::Start(int channel, const VoiceStart& voice) {
  if (channel < 0 || size_t(channel) >= channels_.size()) return;
  Channel& c = channels_[size_t(channel)];
  c = Channel{};
  if (!voice.clip || voice.clip->frames() == 0) return;
  c.clip = voice.clip;
  const double start = std::isfinite(voice.startTime) ? std::max(0.0f, voice.startTime) : 0.0;
  // Capped at the clip's length, so a start at or past the end leaves the channel inactive.
  c.position = std::min(start * kSampleRate, double(voice.clip->frames()));
  c.step = std::isfinite(voice.pitch) ? std::clamp(double(voice.pitch), 0.01, 8.0) : 1.0;
  c.loop = voice.loop;
  c.active = c.position < double(voice.clip->frames());
  c.paused = voice.paused;
  c.group = voice.group;
  c.volume = c.gain = Clamp01(voice.volume);  // a sound starts at its level: no fade-in on the attack
}

void AudioMixer::Stop(int channel) {
  if (channel < 0 || size_t(channel) >= channels_.size()) return;
  Channel& c = channels_[size_t(channel)];
  c.volume = 0;  // a cut in mid-sound would click: it glides out instead
  c.stopping = true;
}

void AudioMixer::SetVolume(int channel, float volume) {
  // A stopping channel keeps its target of 0; a new volume would hold the gain up and the stop
  // would never finish.
  if (channel >= 0 && size_t(channel) < channels_.size() && !channels_[size_t(channel)].stopping)
    channels_[size_t(channel)].volume = Clamp01(volume);
}

void AudioMixer::SetPaused(int channel, bool paused) {
  if (channel >= 0 && size_t(channel) < channels_.size()) channels_[size_t(channel)].paused = paused;
}

bool AudioMixer::IsPlaying(int channel) const {
  return channel >= 0 && size_t(channel) < channels_.size() && channels_[size_t(channel)].active;
}

void AudioMixer::MixChannel(Channel& c, float* bus, size_t frames) {
  const AudioClip& clip = *c.clip;
  const float* s = clip.samples().data();
  const size_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  const bool silent = clip.silent();  // as long as it says, with nothing to add
  for (size_t i = 0; i < frames; ++i) {
    if (c.position >= double(length)) {
      if (!c.loop) {
        c.active = false;
        return;
      }
      // The remainder keeps the fraction, so the loop stays in time: in a 100-frame clip, 100.5
      // goes on at 0.5.
      c.position = std::fmod(c.position, double(length));
    }
    // Linear interpolation between the two clip frames around the position.
    const size_t i0 = static_cast<size_t>(c.position);
    size_t i1 = i0 + 1;
    // The last frame blends into the first when looping, else into itself, so no read passes the
    // end.
    if (i1 >= length) i1 = c.loop ? 0 : i0;
    const float k = static_cast<float>(c.position - double(i0));
    c.gain += (c.volume - c.gain) * glide_;
    // From full gain this takes about 2030 frames, 46 ms.
    if (c.stopping && c.gain < 1e-4f) {
      c.active = false;
      return;
    }
    float l, r;
    if (silent) {
      l = r = 0;
    } else if (stereo) {
      l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * k;
      r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * k;
    } else {
      l = r = s[i0] + (s[i1] - s[i0]) * k;
    }
    bus[2 * i] += l * c.gain;
    bus[2 * i + 1] += r * c.gain;
    c.position += c.step;
  }
}

void AudioMixer::Render(float* stereo, size_t frames) {
  for (auto& bus : buses_) bus.assign(frames * 2, 0.0f);
  for (Channel& c : channels_) {
    if (!c.active || !c.clip) continue;
    if (c.paused) {
      if (c.stopping) c.active = false;  // nothing to glide out of
      continue;
    }
    MixChannel(c, buses_[size_t(c.group)].data(), frames);
  }
  const float music = AudioGroupLevel(AudioGroup::Music), effects = AudioGroupLevel(AudioGroup::Effects);
  const float* m = buses_[size_t(AudioGroup::Music)].data();
  const float* e = buses_[size_t(AudioGroup::Effects)].data();
  for (size_t i = 0; i < frames * 2; ++i) stereo[i] = m[i] * music + e[i] * effects;
  // Runs even when no channel plays, so sound still in the limiter's delay comes out.
  limiter_.Process(stereo, frames);
}

int16_t AudioMixer::ToPcm16(float sample) {
  const float s = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  // Full scale maps to ±32767, so -32768 never occurs; 0.5 gives 16384.
  return static_cast<int16_t>(std::lround(s * 32767.0f));
}

}  // namespace engine
