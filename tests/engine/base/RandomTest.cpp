/*
 * Checks the random generator's raw sequence, its bits-to-float mapping, its range, chance, pick
 * and circle helpers, and the rounding function. Each test that draws builds its own Random from a
 * fixed seed, so the statistical checks see the same draws on every run and cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
  // Pinned outputs: a change here changes every seeded game.
  Random r(42);
  // A braced list is evaluated left to right, so first[0] is the first draw.
  const std::uint32_t first[] = {r.NextU32(), r.NextU32(), r.NextU32(), r.NextU32()};
  Random again(42);
  for (std::uint32_t v : first) EXPECT_EQ(again.NextU32(), v);
  Random pinned(12345);
  const std::uint32_t expected[] = {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu};
  for (std::uint32_t v : expected) EXPECT_EQ(pinned.NextU32(), v);
  Random other(43);
  EXPECT_NE(other.NextU32(), first[0]);
}

TEST(Random, ValueReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(UINT32_MAX), 1.0f);
  EXPECT_LT(Random::UnitFromBits(UINT32_MAX - 256), 1.0f);
  EXPECT_GT(Random::UnitFromBits(256), 0.0f);
  for (float a : {0.1f, -3.7f, 1e8f, 5.0f}) {
    for (float b : {0.3f, 1e-3f, -1e8f, 5.0f}) {
      EXPECT_EQ(Random::Lerp(a, b, 0), a);
      EXPECT_EQ(Random::Lerp(a, b, 1), b);
      // A weight just under 1 between ends as far apart as 1e8 and 1e-3 is where rounding could
      // push the blend past an end.
      const float mid = Random::Lerp(a, b, Random::UnitFromBits(UINT32_MAX - 256));
      EXPECT_GE(mid, std::min(a, b));
      EXPECT_LE(mid, std::max(a, b));
    }
  }
}

TEST(Random, FloatRangeStaysInside) {
  Random r(1);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    // Float bounds may come in reversed order; the integer overload instead returns its first
    // argument.
    const float w = r.Range(2.0f, -2.0f);
    ASSERT_GE(w, -2.0f);
    ASSERT_LE(w, 2.0f);
  }
}

TEST(Random, IntRangeExcludesTheUpperBound) {
  Random r(2);
  std::map<int, int> seen;
  for (int i = 0; i < 60000; ++i) ++seen[r.Range(0, 6)];
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 5);
  // 60000 draws over 6 values give 10000 each, with a standard deviation near 91, so 500 leaves
  // wide room.
  for (const auto& [value, count] : seen) EXPECT_NEAR(count, 10000, 500) << value;

  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(r.Range(-3, -2), -3);
    // This span is 2^32 - 1 wide, which does not fit in an int.
    const int wide = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(Random, ChanceEdges) {
  Random r(3);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    ASSERT_FALSE(r.Chance(0));
    ASSERT_TRUE(r.Chance(1));
    ASSERT_FALSE(r.Chance(NAN));
    hits += r.Chance(0.25f) ? 1 : 0;
  }
  EXPECT_NEAR(hits, 2500, 200);
}

TEST(Random, PickAndCircle) {
  Random r(4);
  const std::vector<std::string> kinds = {"ZombieWalking", "ZombieRunner", "ZombieFat"};
  std::map<std::string, int> picked;
  for (int i = 0; i < 3000; ++i) ++picked[r.Pick(kinds)];
  EXPECT_EQ(picked.size(), 3u);
  for (int i = 0; i < 10000; ++i) ASSERT_LE(r.InsideUnitCircle().LengthSquared(), 1.0f);
}

TEST(Random, SeedingRestartsAndStateCanBeForced) {
  Random r(9);
  const float v = r.Value();
  r.Seed(9);
  EXPECT_EQ(r.Value(), v);
  // Taken after one draw, so the replay starts mid-sequence rather than at the seed.
  const Random::State s = r.GetState();
  const int next = r.Range(0, 1000);
  r.SetState(s);
  EXPECT_EQ(r.Range(0, 1000), next);
}

TEST(RoundHalfToEven, Table) {
  // Ties go to the even neighbour. 0.49999997f is the trap for adding 0.5 and flooring: the float
  // sum rounds up to 1. Out-of-range input saturates and NaN gives 0.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4},        {-2.5f, -2},       {-3.5f, -4},
                                         {0.5f, 0}, {1.5f, 2},        {-0.5f, 0},        {2.4f, 2},
                                         {2.6f, 3}, {-2.6f, -3},      {-0.49999997f, 0}, {0.49999997f, 0},
                                         {7.0f, 7}, {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfToEven(in), out) << in;
}

}  // namespace
}  // namespace engine
