/*
 * Pins the campaign's number rules by calling them directly, with no screen or saved state. The
 * expected values sit mostly at the edges, where a rounding, a floor or a cap takes over. Only the
 * income rule draws random numbers, from a generator with a fixed seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "campaign/WaveRules.h"
#include "engine/base/Random.h"

namespace {

TEST(WaveRulesTest, WavesPerDay) {
  struct Case {
    int day, maxWave, waves;
  };
  // The rows fit 3 + day ÷ 10 in whole numbers, held to maxWave: day 90 gives 12 and day 55 gives
  // 8, cut to 5. The last row shows the minimum of 3 winning over a smaller maxWave.
  for (Case c : {Case{1, 5, 3},
                 {9, 5, 3},
                 {10, 5, 4},
                 {19, 5, 4},
                 {20, 5, 5},
                 {55, 5, 5},
                 {0, 5, 3},
                 {40, 4, 4},
                 {40, 6, 6},
                 {90, 20, 12},
                 {40, 2, 3}}) {
    EXPECT_EQ(WaveRules::WavesForDay(c.day, c.maxWave), c.waves) << "day " << c.day << " of " << c.maxWave;
  }
}

TEST(WaveRulesTest, LastWaveRaisesTheWholeTotalInSinglePrecision) {
  struct Case {
    int before, after;
  };
  // 25 × 1.2 is 30, yet 31 is expected: 1.2 as a float is slightly too large, so the product lands
  // just above 30 and rounds up. Double precision would change these results.
  for (Case c : {Case{14, 17}, {25, 31}, {50, 61}, {100, 121}, {0, 0}}) {
    EXPECT_EQ(WaveRules::RaiseByAFifth(c.before), c.after) << c.before;
  }
}

TEST(WaveRulesTest, DaySevenExample) {
  int total = 0;
  int seen[3];
  // Each total feeds the next call. The last wave reaches 14 before the raise, which makes it 17.
  for (int w = 1; w <= 3; ++w) seen[w - 1] = total = WaveRules::TotalAfterWave(total, w, 7, 4, 3);
  EXPECT_EQ(seen[0], 4);
  EXPECT_EQ(seen[1], 9);
  EXPECT_EQ(seen[2], 17);
  // Early days grow by w ÷ 10 and have no last-wave raise.
  EXPECT_EQ(WaveRules::TotalAfterWave(6, 3, 4, 3, 3), 9);
}

TEST(WaveRulesTest, RestsHaveFloors) {
  EXPECT_FLOAT_EQ(WaveRules::StartRest(5, 1), 5);
  EXPECT_FLOAT_EQ(WaveRules::StartRest(5, 40), 3);
  EXPECT_FLOAT_EQ(WaveRules::StartRest(3, 100), 2);
  EXPECT_FLOAT_EQ(WaveRules::FightRest(0), 0.05f);
  EXPECT_FLOAT_EQ(WaveRules::FightRest(3), 3);
}

TEST(WaveRulesTest, DayIncomeFormulaAndCap) {
  engine::Random random(1);
  EXPECT_EQ(WaveRules::DayIncome(0, 3, random), 100);
  EXPECT_EQ(WaveRules::DayIncome(1000, 3, random), 850);
  EXPECT_EQ(WaveRules::DayIncome(1, 3, random), 100);  // 0.75 is cut to 0
  // The cap starts above 3000: 3867 converts to exactly 3000 and stays; 3868 to 3001 and is capped.
  EXPECT_EQ(WaveRules::DayIncome(3866, 3, random), 2999);
  EXPECT_EQ(WaveRules::DayIncome(3867, 3, random), 3000);
  EXPECT_EQ(WaveRules::DayIncome(4000, 1, random), 3001);
  std::set<int> seen;
  // With four possible values, 200 draws make missing one practically impossible.
  for (int i = 0; i < 200; ++i) seen.insert(WaveRules::DayIncome(3868, 5, random));
  EXPECT_EQ(seen, (std::set<int>{3002, 3003, 3004, 3005}));  // 3000 + r, 2 ≤ r ≤ day
  // The largest input must reach the cap without overflowing on the way; day 9 allows at most 3000
  // + 9.
  EXPECT_LE(WaveRules::DayIncome(INT_MAX, 9, random), 3009);
}

TEST(WaveRulesTest, RetryPrices) {
  EXPECT_EQ(WaveRules::RetryGold(1), 0);
  EXPECT_EQ(WaveRules::RetryGold(2), 10);
  EXPECT_EQ(WaveRules::RetryGold(15), 140);
}

TEST(WaveRulesTest, MoneySaturatesInsteadOfOverflowing) {
  // Plain int addition would overflow here, which is undefined in C++; both ends clamp instead.
  EXPECT_EQ(WaveRules::SaturatingAdd(INT_MAX - 5, 500000000), INT_MAX);
  EXPECT_EQ(WaveRules::SaturatingAdd(INT_MIN + 1, -10), INT_MIN);
  EXPECT_EQ(WaveRules::SaturatingAdd(1200, 850), 2050);
}

}  // namespace
