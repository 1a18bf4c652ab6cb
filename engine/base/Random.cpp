/*
 * Draws repeatable numbers from four 32-bit words of state. Seeding spreads one 64-bit seed over
 * them, NextU32 steps them, and the float, integer and point draws are built on it. They share one
 * sequence, so changing how many raw numbers a draw takes shifts the later results for the same
 * seed. The rounding function at the end uses no state.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Advances `x` through the reference, so two calls in a row give different words from one seed.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must be 1 to 31: with 0 the right shift would be by 32, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random() {
  Seed(0);
}
Random::Random(std::uint64_t seed) {
  Seed(seed);
}

namespace {
constexpr std::uint64_t kGlobalSeed = 0x5EEDu;
}  // namespace

Random& Random::Global() {
  static Random global(kGlobalSeed);
  return global;
}

void Random::ResetGlobal() {
  Global().Seed(kGlobalSeed);
}

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // splitmix never gives this; be sure
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below; the order of these lines defines the sequence.
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::UnitFromBits(std::uint32_t bits) {
  // The top 24 bits over 2^24 - 1: exact in float, so 0 and 1 are both reached.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Lerp(float a, float b, float t) {
  // The early returns make both ends exact, since a + (b - a) can round to a neighbour of b.
  if (t <= 0) return a;
  if (t >= 1) return b;
  const float r = a + t * (b - a);
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  return std::clamp(r, lo, hi);
}

float Random::Value() {
  return UnitFromBits(NextU32());
}

float Random::Range(float a, float b) {
  return Lerp(a, b, Value());
}

int Random::Range(int a, int b) {
  // Returns without drawing, so the sequence does not move.
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-and-reject: unbiased, no division in the common case.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the surplus that would favour some results: for span 6 it is 4, so
    // low words 0 to 3 are drawn again.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

bool Random::Chance(float p) {
  if (!(p > 0)) return false;  // also NaN
  if (p >= 1) return true;
  return Value() < p;
}

Vec2 Random::InsideUnitCircle() {
  while (true) {
    // Draws from the square until a point lands in the disc, so the count of numbers used varies.
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Random::State Random::GetState() const {
  return State{{s_[0], s_[1], s_[2], s_[3]}};
}

void Random::SetState(const State& state) {
  for (int i = 0; i < 4; ++i) s_[i] = state.s[i];
}

int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  const float lower = std::floor(value);
  const float diff = value - lower;  // exact for floats
  float rounded = lower;
  if (diff > 0.5f) {
    rounded = lower + 1;
  } else if (diff == 0.5f) {
    // For -2.5, lower is -3 and fmod gives -1, so the result is -2.
    rounded = std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
  }
  // Tested before the cast, which is undefined out of range.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

}  // namespace engine
