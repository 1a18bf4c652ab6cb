/*
 * Holds one scenery generator for the process and seeds it from the clocks at the first Get,
 * unless Seed ran earlier.
 */
#include "world/SceneryRandom.h"

#include <chrono>

namespace {

struct Stream {
  engine::Random random;
  bool seeded = false;
};

Stream& State() {
  static Stream s;
  return s;
}

}  // namespace

engine::Random& SceneryRandom::Get() {
  Stream& s = State();
  if (!s.seeded) {
    s.seeded = true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    s.random.Seed(static_cast<std::uint64_t>(now));
  }
  return s.random;
}

void SceneryRandom::Seed(std::uint64_t seed) {
  Stream& s = State();
  s.random.Seed(seed);
  // Marks the stream so that a later Get does not reseed it from the clocks.
  s.seeded = true;
}

void SceneryRandom::Reset() {
  Seed(0);
}
