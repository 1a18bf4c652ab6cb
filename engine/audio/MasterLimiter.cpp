#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int sampleRate, float ceiling, float lookAheadSeconds, float releaseSeconds)
    : ceiling_(ceiling),
      window_(std::max<size_t>(2, static_cast<size_t>(std::lround(lookAheadSeconds * float(sampleRate))))),
      release_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * float(sampleRate)))) {
  Reset();
}

void MasterLimiter::Reset() {
  delay_.assign(window_ * 2, 0.0f);
  hold_.assign(window_, 1.0f);
  minFrame_.assign(window_ + 1, 0);
  minGain_.assign(window_ + 1, 1.0f);
  minFront_ = minCount_ = 0;
  holdSum_ = double(window_);
  frame_ = 0;
  gain_ = 1;
}

void MasterLimiter::Process(float* stereo, size_t frames) {
  const size_t L = window_, slots = window_ + 1;
  for (size_t i = 0; i < frames; ++i, ++frame_) {
    float l = stereo[2 * i], r = stereo[2 * i + 1];
    if (!std::isfinite(l)) l = 0;  // a broken voice must not silence the mix for good
    if (!std::isfinite(r)) r = 0;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

    // Sliding minimum of the need over the last L frames (a queue of rising gains).
    while (minCount_ > 0 && minGain_[(minFront_ + minCount_ - 1) % slots] >= need) --minCount_;
    minFrame_[(minFront_ + minCount_) % slots] = frame_;
    minGain_[(minFront_ + minCount_) % slots] = need;
    ++minCount_;
    if (frame_ >= L && minFrame_[minFront_] <= frame_ - L) {
      minFront_ = (minFront_ + 1) % slots;
      --minCount_;
    }
    const float held = minGain_[minFront_];

    // Its average over the last L frames: a ramp that arrives in time.
    float& oldest = hold_[frame_ % L];
    holdSum_ += double(held) - double(oldest);
    oldest = held;
    const float ramp = std::min(1.0f, static_cast<float>(holdSum_ / double(L)));

    gain_ = std::min(ramp, gain_ + (1.0f - gain_) * release_);

    // Delay by L-1 frames: write this frame, read the one L-1 frames back.
    const size_t in = (frame_ % L) * 2, out = ((frame_ + 1) % L) * 2;
    delay_[in] = l;
    delay_[in + 1] = r;
    stereo[2 * i] = delay_[out] * gain_;
    stereo[2 * i + 1] = delay_[out + 1] * gain_;
  }
}

}  // namespace engine
