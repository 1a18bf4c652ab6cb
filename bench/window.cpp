// The game in a real window, measured: frames a second and the process's CPU
// seconds per wall second (every thread: the game, the driver's and the
// sound's) on one screen, after a warm-up. The real screens, the real frame
// loop and its pacing, as `deadlanes` runs them; saves stay in memory.
//
//   bench_window [--screen NAME] [--zombies N] [--pause] [--window WxH]
//                [--warmup S] [--seconds S] [--fixed-step] [--seed N]
//                [--uncapped] [--plain-drawing] [--screenshot FILE.png]
//
//   --screen NAME   the screen to measure (default PlaygroundGame)
//   --zombies N     the playground: a wave of N held alive (whoever dies is
//                   replaced); the run checks at the end of the warm-up and at
//                   the end that N are on the street and fails (exit 1, no
//                   figure) when they are not
//   --pause         a game screen: paused at the end of the warm-up, as Escape does
//   --window WxH    the window's size (default 1280x720)
//   --warmup S      real seconds before measuring (default 8)
//   --seconds S     real seconds measured (default 10)
//   --fixed-step    every frame is 1/60 s of game time, whatever it took, and the
//                   warm-up and the measured time count 60 frames a second, so a
//                   seeded run ends on the same scene (screenshots to compare);
//                   the frame rate is still measured in real time
//   --uncapped      frames as fast as they go, not at the screen's frame rate:
//                   the headroom above the target
//   --plain-drawing every sprite from a texture of its own and every frame drawn
//                   whole, as the renderer drew before its atlas and kept frames:
//                   the baseline of scripts/perf_report.sh's window rows
//   --screenshot F  the last frame, saved as a PNG
//
// Prints one line:
//   window: SCREEN [N alive (checked)] [paused] WxH: F fps, C cpu s per wall s, M ms a frame;
//           last frame: D draw calls, K leading commands kept; U frames unchanged
//
// Not a Google Benchmark program: scripts/perf_report.sh runs it under Xvfb.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "campaign/CampaignGame.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/sdl/SdlApp.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "world/SceneryRandom.h"

using namespace engine;

namespace {

struct Settings {
  std::string screen = "PlaygroundGame";
  int zombies = 0;
  bool pause = false;
  int width = 1280, height = 720;
  double warmup = 8, seconds = 10;
  bool fixedStep = false;
  bool uncapped = false;
  bool plainDrawing = false;
  unsigned long seed = 1;
  std::string screenshot;
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pause") {
      s.pause = true;
      continue;
    }
    if (arg == "--fixed-step") {
      s.fixedStep = true;
      continue;
    }
    if (arg == "--uncapped") {
      s.uncapped = true;
      continue;
    }
    if (arg == "--plain-drawing") {
      s.plainDrawing = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "bench_window: %s needs a value\n", arg.c_str());
      return false;
    }
    const std::string v = argv[++i];
    char* end = nullptr;
    if (arg == "--screen") {
      s.screen = v;
    } else if (arg == "--screenshot") {
      s.screenshot = v;
    } else if (arg == "--window") {
      if (std::sscanf(v.c_str(), "%dx%d", &s.width, &s.height) != 2 || s.width < 160 || s.height < 90) {
        std::fprintf(stderr, "bench_window: --window needs WxH, e.g. 1280x720\n");
        return false;
      }
    } else if (arg == "--zombies" || arg == "--seed") {
      const long n = std::strtol(v.c_str(), &end, 10);
      if (end == v.c_str() || *end != '\0' || n < 0) {
        std::fprintf(stderr, "bench_window: %s needs a whole number of zero or more\n", arg.c_str());
        return false;
      }
      if (arg == "--zombies")
        s.zombies = int(n);
      else
        s.seed = static_cast<unsigned long>(n);
    } else if (arg == "--warmup" || arg == "--seconds") {
      const double d = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(d > 0)) {
        std::fprintf(stderr, "bench_window: %s needs a number above zero\n", arg.c_str());
        return false;
      }
      (arg == "--warmup" ? s.warmup : s.seconds) = d;
    } else {
      std::fprintf(stderr, "bench_window: unknown option %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

int Alive() {
  const CampaignGame* game = CampaignGame::Find();
  return game ? static_cast<int>(game->zombies.size()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) return 2;
  Log::SetEcho(false);
  Assets::SetRoot(Assets::FindRoot(argv[0]));
  std::unique_ptr<Prefs> prefs = Prefs::InMemory();
  Prefs::SetGlobal(prefs.get());
  // A day of play, not the opening story and the first day's lesson (which wait for clicks).
  prefs->SetInt("StoryShown", 1);
  prefs->SetInt("IntroShown", 1);
  DO::Reset();
  Random::Global().Seed(settings.seed);
  SceneryRandom::Seed(settings.seed);
  if (settings.zombies > 0) DO::Playground().totalZombiePreWave = settings.zombies;

  int status = 0;
  {
    Engine engine;
    app::FrontEnd front;
    front.InstallSystems(engine);
    engine.SetHeadless(false);
    if (!front.OpenWindow(engine, /*hidden=*/false, settings.width, settings.height)) {
      std::fprintf(stderr, "bench_window: no window could be opened (no display?)\n");
      Prefs::SetGlobal(nullptr);
      return 1;
    }
    if (settings.plainDrawing) {
      front.window()->renderer().SetBatching(false);
      front.window()->renderer().SetFrameReuse(false);
    }
    GameScreens::RegisterGame();
    if (!engine.screens().Has(settings.screen)) {
      std::fprintf(stderr, "bench_window: no screen named %s\n", settings.screen.c_str());
      front.Close();
      Prefs::SetGlobal(nullptr);
      return 2;
    }
    engine.screens().Load(settings.screen);
    // Whoever dies (a suit's backlash) is replaced in the next physics step.
    auto holdCrowd = [&settings] {
      if (settings.uncapped) Time::SetTargetFrameRate(0);
      if (settings.zombies <= 0) return;
      if (CampaignGame* game = CampaignGame::Find())
        game->zombieTotal = std::max(game->zombieTotal, game->zombieKillCount + settings.zombies);
    };
    auto frameTime = [&settings](long, float measured) { return settings.fixedStep ? 1.0f / 60 : measured; };
    const auto startedAt = std::chrono::steady_clock::now();
    auto wallSince = [](std::chrono::steady_clock::time_point t) {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    // With a fixed step the phases are counted in frames; otherwise in real seconds.
    const auto framesOf = [&settings](double seconds) {
      return settings.fixedStep ? long(seconds * 60) : -1L;
    };
    const auto wallLimit = [&settings](double seconds) { return settings.fixedStep ? 1e9 : seconds; };
    front.RunWindowed(
        engine, framesOf(settings.warmup), -1,
        [&] {
          holdCrowd();
          return wallSince(startedAt) >= wallLimit(settings.warmup);
        },
        frameTime);
    const int aliveAtStart = Alive();
    if (settings.pause) {
      if (CampaignGame* game = CampaignGame::Find()) {
        game->Pause();
      } else {
        std::fprintf(stderr, "bench_window: --pause needs a game screen\n");
        status = 1;
      }
    }
    const double cpuStart = CpuSeconds();
    const auto measuredFrom = std::chrono::steady_clock::now();
    const long frames = front.RunWindowed(
        engine, framesOf(settings.seconds), -1,
        [&] {
          holdCrowd();
          return wallSince(measuredFrom) >= wallLimit(settings.seconds);
        },
        frameTime);
    const double wall = wallSince(measuredFrom);
    const double cpu = CpuSeconds() - cpuStart;
    const int aliveAtEnd = Alive();
    const SdlRenderer& drawn = front.window()->renderer();
    const size_t kept = drawn.stillCommands(), calls = size_t(drawn.lastFrameCalls());
    const unsigned long long unchanged = drawn.unchangedFrames();
    if (!settings.screenshot.empty() && !front.SaveScreenshot(settings.screenshot)) status = 1;
    front.Close();
    std::string load;
    if (settings.zombies > 0) {
      if (std::min(aliveAtStart, aliveAtEnd) < settings.zombies) {
        std::printf("window: crowd short: %d of %d zombies alive when measuring began, %d at the end\n",
                    aliveAtStart, settings.zombies, aliveAtEnd);
        status = 1;
      }
      load = " " + std::to_string(settings.zombies) + " alive (checked)";
    }
    if (status == 0)
      std::printf(
          "window: %s%s%s%s%s %dx%d: %.1f fps, %.3f cpu s per wall s, %.2f ms a frame; last frame: %zu draw "
          "calls, %zu leading commands kept; %llu frames unchanged\n",
          settings.screen.c_str(), load.c_str(), settings.pause ? " paused" : "",
          settings.uncapped ? " uncapped" : "", settings.plainDrawing ? " plain drawing" : "", settings.width,
          settings.height, double(frames) / wall, cpu / wall, wall * 1000 / double(std::max(frames, 1L)),
          calls, kept, unchanged);
  }
  Prefs::SetGlobal(nullptr);
  return status;
}
