#pragma once
// The last stage of the mix: a look-ahead peak limiter on interleaved stereo.
//
// It delays the signal by a few milliseconds and, while a peak is on its way,
// lowers the gain along a straight line so that the peak leaves at the
// ceiling and never above it; afterwards the gain recovers smoothly over the
// release time. Both sides share one gain, so the stereo picture stays. A
// signal that stays below the ceiling passes unchanged (only delayed).
//
// How it holds the ceiling: the gain each frame needs is ceiling / peak
// (1 below the ceiling). The minimum of that over the last L frames, averaged
// over L frames again, reaches every frame's need by the time that frame
// leaves the delay of L-1 frames; the release only ever raises the gain
// towards that line, never above it.
#include <cstddef>
#include <vector>

namespace engine {

class MasterLimiter {
 public:
  static constexpr float kCeiling = 0.8414f;  // -1.5 dBFS, a half decibel under -1 dBFS

  explicit MasterLimiter(int sampleRate = 44100, float ceiling = kCeiling, float lookAheadSeconds = 0.003f,
                         float releaseSeconds = 0.15f);

  /// Limits `frames` stereo frames in place (the output lags the input by latency()).
  void Process(float* stereo, size_t frames);
  /// Frames of delay.
  size_t latency() const { return window_ - 1; }
  float ceiling() const { return ceiling_; }
  /// The gain applied to the last frame (1: not limiting).
  float gain() const { return gain_; }
  /// Forgets everything in flight (silence in the delay, gain 1).
  void Reset();

 private:
  float ceiling_;
  size_t window_;                 // L
  float release_;                 // per-frame recovery towards 1
  std::vector<float> delay_;      // L stereo frames
  std::vector<float> hold_;       // the last L held gains, for the average
  std::vector<size_t> minFrame_;  // sliding minimum: frame numbers ...
  std::vector<float> minGain_;    // ... and gains, increasing from the front
  size_t minFront_ = 0, minCount_ = 0;
  double holdSum_ = 0;
  size_t frame_ = 0;
  float gain_ = 1;
};

}  // namespace engine
