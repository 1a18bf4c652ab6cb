#pragma once
// The numbers of a day: waves, wave sizes, rests, income and retry prices.
// Kept apart from the controller so every rule can be checked on its own.
#include <cstdint>

namespace engine {
class Random;
}

struct WaveRules {
  /// Waves in a day: day ÷ 10 + 3, within [3, maxWave].
  static int WavesForDay(int day, int maxWave = 5);
  /// Zombies the w-th wave adds to the cumulative total of a campaign day, including
  /// the last wave's raise of the whole total by a fifth (days above 4).
  static int TotalAfterWave(int totalBefore, int w, int day, int minZombiePreWave, int waveTotal);
  /// ceiling(total × 1.2) with the product formed in single precision (25 → 31).
  static int RaiseByAFifth(int total);
  /// Rest at set-up: max(rest − day ÷ 20, 2).
  static float StartRest(float restTimePreWave, int campaignDay);
  /// Rest while a wave is fought: never below 0.05 s.
  static float FightRest(float restTimePreWave);
  /// The day-end income: integer part of raw × 0.75 + 100, above 3000 replaced by
  /// 3000 + r with 2 ≤ r ≤ day (r = 1 on day 1).
  static int DayIncome(int rawIncome, int day, engine::Random& random);
  /// Gold price of a retry after game over: day × 10 − 10; none (0) on day 1.
  static int RetryGold(int day);
  /// Adds without overflow: the sum saturates at the int range.
  static int SaturatingAdd(int a, int b);
};
