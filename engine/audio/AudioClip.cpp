/*
 * Holds interleaved sound samples with a process-wide unique id, and measures their loudness. A
 * clip may also carry a length but no samples.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextClipId{1};  // clips are made on background threads too
}

// One frame is a sample per channel: 6 stereo samples make 3 frames.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<size_t>(channels_)),
      id_(g_nextClipId++) {
  assert((channels_ == 1 || channels_ == 2) && samples_.size() % static_cast<size_t>(channels_) == 0);
}

// The constructor counts 0 frames here, so the length is set afterwards. Peak and Rms both give 0.
std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, int channels, size_t frames) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, std::vector<float>{});
  clip->frames_ = frames;
  return clip;
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  // Summed in double so long clips don't lose small squares to rounding.
  double sum = 0;
  for (float s : samples_) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / double(samples_.size())));
}

}  // namespace engine
