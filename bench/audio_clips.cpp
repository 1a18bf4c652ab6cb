// Where the synthesizer's time goes. Every standard clip, first asked for by
// the main thread in the order of their names (the worst case: a first frame
// that wants everything):
//   on_demand   each Get makes its clip on the main thread (no start-up work);
//   background  the clips are being made on background threads from start-up
//               (AudioLibrary::BuildInBackground); a Get waits for a clip in
//               progress or makes one no thread has reached;
//   ready       every clip made already: what a frame pays once start-up is done.
// Blocks alternate so that the machine's load weighs on all three alike.
// Also the mixer: one second of the loudest mix (music and 32 effects through
// the groups and the limiter) against one second of a single voice.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AlternatingBlocks.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void GetAll(const std::vector<std::string>& names) {
  for (const std::string& n : names) benchmark::DoNotOptimize(AudioLibrary::Get(n));
}

void BM_FirstUseOfEveryClip(benchmark::State& state) {
  const std::vector<std::string> names = AudioLibrary::Names();
  std::vector<double> onDemand, background, ready;
  for (auto _ : state) {
    AudioLibrary::WaitForBackground();
    AudioLibrary::ClearBuilt();
    auto t0 = Clock::now();
    GetAll(names);
    onDemand.push_back(MsSince(t0));

    AudioLibrary::ClearBuilt();
    t0 = Clock::now();
    AudioLibrary::BuildInBackground();
    GetAll(names);
    background.push_back(MsSince(t0));

    t0 = Clock::now();
    GetAll(names);
    ready.push_back(MsSince(t0));
  }
  const double a = bench::Median(onDemand), b = bench::Median(background), c = bench::Median(ready);
  state.counters["clips"] = double(names.size());
  state.counters["on_demand_ms"] = a;
  state.counters["background_ms"] = b;
  state.counters["ready_ms"] = c;
  state.counters["background_vs_on_demand"] = b / a;
  state.counters["ready_vs_on_demand"] = c / a;
}
BENCHMARK(BM_FirstUseOfEveryClip)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MixOneSecond(benchmark::State& state) {
  const std::vector<std::string> effects = {"Weapons/Shotgun", "Weapons/Rifle",  "Explosions/Blast1",
                                            "Impacts/Flesh1",  "Zombies/Groan1", "Player/Hurt1"};
  AudioMixer crowd(33), single(1);
  auto startAll = [&] {
    VoiceStart music{AudioLibrary::Get("Music/Menu"), 1, true};
    music.group = AudioGroup::Music;
    crowd.Start(0, music);
    for (int i = 1; i < 33; ++i) {
      crowd.Start(i, VoiceStart{AudioLibrary::Get(effects[size_t(i) % effects.size()]),
                                0.9f + 0.01f * float(i), true});
    }
    single.Start(0, VoiceStart{AudioLibrary::Get("Weapons/Shotgun"), 1, true});
  };
  startAll();
  std::vector<float> out(size_t(AudioMixer::kSampleRate) * 2);
  const bench::PairedCost cost = bench::TimeAlternating(
      state, 4, [&] { crowd.Render(out.data(), out.size() / 2); },
      [&] { single.Render(out.data(), out.size() / 2); });
  state.counters["crowd_ms_per_s"] = cost.first / 1000;
  state.counters["single_ms_per_s"] = cost.second / 1000;
  state.counters["crowd_vs_single"] = cost.first / cost.second;
  state.counters["crowd_share_of_real_time"] = cost.first / 1e6;
}
BENCHMARK(BM_MixOneSecond)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
