#include "campaign/WaveRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Random.h"

int WaveRules::WavesForDay(int day, int maxWave) {
  return std::clamp(day / 10 + 3, 3, std::max(3, maxWave));
}

int WaveRules::RaiseByAFifth(int total) {
  float product = static_cast<float>(total) * 1.2f;  // both operands single precision
  return static_cast<int>(std::ceil(product));
}

int WaveRules::TotalAfterWave(int totalBefore, int w, int day, int minZombiePreWave, int waveTotal) {
  if (day > 4) {
    int total = totalBefore + minZombiePreWave + w / 2;
    if (w == waveTotal) total = RaiseByAFifth(total);
    return total;
  }
  return totalBefore + minZombiePreWave + w / 10;
}

float WaveRules::StartRest(float restTimePreWave, int campaignDay) {
  return std::max(restTimePreWave - static_cast<float>(campaignDay / 20), 2.0f);
}

float WaveRules::FightRest(float restTimePreWave) {
  return std::max(restTimePreWave, 0.05f);
}

int WaveRules::DayIncome(int rawIncome, int day, engine::Random& random) {
  // Doubles keep the product exact for any int before the cut to a whole number.
  double income = std::floor(static_cast<double>(rawIncome) * 0.75) + 100.0;
  if (income > 3000) {
    // The engine's integer range with the day as the first bound and 1 as the second
    // picks from (1, day] when day ≥ 2 and gives 1 on day 1.
    int r = day >= 2 ? random.Range(2, day + 1) : 1;
    return 3000 + r;
  }
  return static_cast<int>(income);
}

int WaveRules::RetryGold(int day) {
  return day <= 1 ? 0 : day * 10 - 10;
}

int WaveRules::SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
