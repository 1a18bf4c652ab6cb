/*
 * Checks the arithmetic behind waves, rests, income and prices with plain numbers, without a scene
 * or stored state; only the income test needs a random source.
 */
#include <gtest/gtest.h>

#include <climits>

#include "campaign/WaveRules.h"
#include "engine/base/Random.h"

namespace {

// Three waves, one more from day 10 and another from day 20, where it stops growing.
TEST(WaveRulesTest, WavesPerDay) {
  struct Case {
    int day, waves;
  };
  for (Case c : {Case{1, 3}, {9, 3}, {10, 4}, {19, 4}, {20, 5}, {55, 5}, {0, 3}}) {
    EXPECT_EQ(WaveRules::WavesForDay(c.day), c.waves) << "day " << c.day;
  }
}

TEST(WaveRulesTest, LastWaveRaisesTheWholeTotalInSinglePrecision) {
  struct Case {
    int before, after;
  };
  // The values fit rounding up after multiplying by 1.2f, which lies slightly above 1.2: 25 gives
  // just over 30 and so 31. In double precision it would be 30.
  for (Case c : {Case{14, 17}, {25, 31}, {50, 61}, {100, 121}, {0, 0}}) {
    EXPECT_EQ(WaveRules::RaiseByAFifth(c.before), c.after) << c.before;
  }
}

TEST(WaveRulesTest, DaySevenExample) {
  int total = 0;
  int seen[3];
  // Each total feeds the next call, so the waves must run in order. Wave 3 brings 9 to 14, and the
  // last-wave raise makes that 17.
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
  // Three quarters of the first argument plus 100: 750 + 100 = 850.
  EXPECT_EQ(WaveRules::DayIncome(1000, 3, random), 850);
  EXPECT_EQ(WaveRules::DayIncome(1, 3, random), 100);  // 0.75 is cut to 0
  // 3100 is over the cap of 3000, so the result is 3000 plus a random extra that is at most the
  // day number; on day 1 it can only be 1.
  EXPECT_EQ(WaveRules::DayIncome(4000, 1, random), 3001);
  for (int i = 0; i < 200; ++i) {
    int v = WaveRules::DayIncome(4000, 5, random);
    EXPECT_GE(v, 3002);
    EXPECT_LE(v, 3005);
  }
  EXPECT_LE(WaveRules::DayIncome(INT_MAX, 9, random), 3009);
}

TEST(WaveRulesTest, RetryPrices) {
  EXPECT_EQ(WaveRules::RetryGold(1), 0);
  EXPECT_EQ(WaveRules::RetryGold(2), 10);
  EXPECT_EQ(WaveRules::RetryGold(15), 140);
}

TEST(WaveRulesTest, MoneySaturatesInsteadOfOverflowing) {
  // A plain int sum would overflow here, which is undefined behaviour in C++.
  EXPECT_EQ(WaveRules::SaturatingAdd(INT_MAX - 5, 500000000), INT_MAX);
  EXPECT_EQ(WaveRules::SaturatingAdd(INT_MIN + 1, -10), INT_MIN);
  EXPECT_EQ(WaveRules::SaturatingAdd(1200, 850), 2050);
}

}  // namespace
