/*
 * Turns elapsed seconds into whole stereo frames, has the mixer write them at the end of a growing
 * buffer, and can save that buffer as a WAV file.
 */
#include "engine/audio/OfflineAudioBackend.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

void OfflineAudioBackend::Advance(double seconds) {
  if (followFrames) Render(seconds);
}

void OfflineAudioBackend::Render(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  // The fraction left after rounding down waits for the next call: 0.0001 s is 4.41 frames, so 4
  // are rendered now and 0.41 is kept.
  carry_ += seconds * AudioMixer::kSampleRate;
  const size_t frames = static_cast<size_t>(carry_);
  carry_ -= double(frames);
  if (frames == 0) return;
  const size_t at = samples_.size();
  samples_.resize(at + frames * 2);
  mixer_.Render(samples_.data() + at, frames);
}

bool OfflineAudioBackend::WriteWav(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(AudioMixer::kSampleRate);
  u32(AudioMixer::kSampleRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : samples_) {
    const int16_t v = AudioMixer::ToPcm16(s);
    out.write(reinterpret_cast<const char*>(&v), 2);
  }
  return bool(out);
}

}  // namespace engine
