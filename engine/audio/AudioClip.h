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
  /// A clip `frames` long that holds no samples and plays as silence: what a run
  /// that plays nothing builds (Synth::Measuring), as long as the real one.
  static std::shared_ptr<const AudioClip> Silent(std::string name, int channels, size_t frames);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  size_t frames() const { return frames_; }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  /// Interleaved samples; empty for a silent clip.
  const std::vector<float>& samples() const { return samples_; }
  bool silent() const { return samples_.empty(); }
  /// Unique per clip in the process (backends key their converted copies by it).
  uint64_t id() const { return id_; }

  /// Largest absolute sample, and the root mean square over all samples.
  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
  size_t frames_;
  uint64_t id_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
