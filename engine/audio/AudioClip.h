#pragma once
// A sound in memory: float samples in -1..1 at 44100 frames per second, mono
// or stereo (interleaved left, right). Clips are immutable once made and
// shared (std::shared_ptr<const AudioClip>) by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  /// `samples.size()` must be a multiple of `channels` (1 or 2).
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  /// Unique per clip in the process (backends key their converted copies by it).
  uint64_t id() const { return id_; }

  /// Largest absolute sample, and the root mean square over all samples.
  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
  uint64_t id_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
