#pragma once
// The random numbers the look of a screen draws from: which skyline, props,
// colours, broken lamps and ambient sounds a visit gets. A stream of its own,
// apart from the game's (Random::Global), so the dressing never changes how a
// day plays; seeded from the clock once per process, so every visit looks
// different, unless the run asks for a seed (--seed), which makes the whole
// sequence of visits repeat.
#include <cstdint>

#include "engine/base/Random.h"

class SceneryRandom {
 public:
  /// The stream; seeded from the clock on first use unless Seed came first.
  static engine::Random& Get();
  /// Restarts the stream from `seed`: visits look alike in runs seeded alike.
  static void Seed(std::uint64_t seed);
  /// Back to a fixed seed, as a test's new process finds it.
  static void Reset();
};
