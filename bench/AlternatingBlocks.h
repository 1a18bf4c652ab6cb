#pragma once
// Times two scenes against each other in one run: each benchmark iteration
// runs a block of steps of the first, then a block of the second, so that
// whatever else the machine is doing weighs on both alike. Each scene's cost is
// the median of its block times, per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct PairedCost {
  double first = 0;   // microseconds per step
  double second = 0;  // microseconds per step
};

template <class First, class Second>
PairedCost TimeAlternating(benchmark::State& state, int block, First&& first, Second&& second) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> a, b;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < block; ++i) first();
    const auto t1 = Clock::now();
    for (int i = 0; i < block; ++i) second();
    const auto t2 = Clock::now();
    a.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / block);
    b.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count() / block);
  }
  return {Median(a), Median(b)};
}

/// The same for any number of scenes: each iteration runs a block of each in turn;
/// the result holds each scene's median cost per step, in the order given.
inline std::vector<double> TimeAlternatingAll(benchmark::State& state, int block,
                                              const std::vector<std::function<void()>>& scenes) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::vector<double>> times(scenes.size());
  for (auto _ : state) {
    for (size_t k = 0; k < scenes.size(); ++k) {
      const auto t0 = Clock::now();
      for (int i = 0; i < block; ++i) scenes[k]();
      times[k].push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / block);
    }
  }
  std::vector<double> out;
  for (auto& t : times) out.push_back(Median(std::move(t)));
  return out;
}

}  // namespace bench
