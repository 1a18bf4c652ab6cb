#pragma once
// The game's random numbers: a small seedable generator (xoshiro128**,
// seeded through splitmix64) whose results are the same on every platform
// and compiler. Float draws include both ends; integer draws include the
// lower and exclude the upper bound.

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Random {
 public:
  // Seeded with 0 (use Seed for anything else).
  Random();
  explicit Random(std::uint64_t seed);

  // The generator the game draws from. Not for GUIDs or anything that must
  // differ between runs seeded alike.
  static Random& Global();
  // The global generator from its first number again, as a new process
  // starts (tests, between games).
  static void ResetGlobal();

  // Restarts the sequence; equal seeds give equal sequences.
  void Seed(std::uint64_t seed);

  // Next 32 raw bits.
  std::uint32_t NextU32();

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform between a and b, both ends included (a > b is allowed).
  float Range(float a, float b);
  // Uniform in [a, b); returns a when b <= a.
  int Range(int a, int b);
  // True with probability p; p <= 0 is never, p >= 1 is always.
  bool Chance(float p);
  // Uniform pick. Hazard: `items` must not be empty.
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    assert(!items.empty());
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }
  // Uniform point in the disc of radius 1 (edge included).
  Vec2 InsideUnitCircle();

  // How raw bits become draws; public so tests can reach the ends.
  // UnitFromBits(0) == 0, UnitFromBits(UINT32_MAX) == 1, 2^24 even steps.
  static float UnitFromBits(std::uint32_t bits);
  // a at t == 0, exactly b at t == 1, never outside [min(a,b), max(a,b)].
  static float Lerp(float a, float b, float t);

  // The raw state, for tests that need a chosen sequence.
  struct State {
    std::uint32_t s[4];
  };
  State GetState() const;
  // Hazard: an all-zero state makes the generator return 0 forever.
  void SetState(const State& state);

 private:
  std::uint32_t s_[4];
};

// Rounds to the nearest integer, ties to the even one: 2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2. NaN gives 0; values beyond the int range saturate.
int RoundHalfToEven(float value);

}  // namespace engine
