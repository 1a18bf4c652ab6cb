// Soak run of the playground: the real screens, headless, waves of zombies
// that are shot limb by limb, for minutes of game time. Every report period it
// prints the live objects, physics bodies and contacts, pooled blood stains,
// zombies alive, kills and resident memory (the peak at the end is the true
// high-water mark, VmHWM); at the end it fails (exit 1) when
// any of them kept growing, and a crash fails it by itself.
//
//   bench_soak [--minutes M] [--zombies N] [--report-every S] [--warmup S]
//              [--kill-after S] [--seed N] [--no-kills]
//
//   --minutes M       game minutes to run (default 10; fractions allowed)
//   --zombies N       zombies per playground wave (default 100, the settings' cap)
//   --report-every S  game seconds between report lines (default 60)
//   --warmup S        game seconds before the growth check starts (default 60,
//                     at most half the run): the first waves fill the pools; the
//                     speed after it is reported on its own (the formed crowd)
//   --kill-after S    game seconds a zombie walks before it is shot (default 4)
//   --seed N          random seed (default 1)
//   --no-kills        nobody is shot, so the crowd only grows: a load test for
//                     memory and speed (scripts/perf_report.sh); no growth check
//
// This is not a Google Benchmark program: scripts/soak.sh runs it, and
// scripts/perf_report.sh leaves it out.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "weapons/Weapon.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {

struct Settings {
  double minutes = 10;
  int zombies = 100;
  double reportEvery = 60;
  double warmup = 60;
  double killAfter = 4;
  unsigned long seed = 1;
  bool kills = true;
};

struct Sample {
  double gameSeconds = 0;
  double objects = 0, bodies = 0, contacts = 0, stains = 0, alive = 0, rssMb = 0;
  long kills = 0;
  int waves = 0;
  double wallSeconds = 0;
};

// A measure that must level off, with the slack its noise needs.
struct Measure {
  const char* name;
  double Sample::*field;
  double slackFraction;  // of the first half's peak
  double slackAbsolute;
};

const Measure kMeasures[] = {
    {"objects", &Sample::objects, 0.10, 50},   {"bodies", &Sample::bodies, 0.10, 20},
    {"contacts", &Sample::contacts, 0.25, 50}, {"stains", &Sample::stains, 0.05, 5},
    {"alive", &Sample::alive, 0.10, 10},       {"rss MB", &Sample::rssMb, 0.25, 64},
};

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-kills") {
      s.kills = false;
      continue;
    }
    double v = 0;
    if (i + 1 >= argc || !ParseNumber(argv[i + 1], v) || v < 0) {
      std::fprintf(stderr, "bench_soak: %s needs a number of zero or more\n", arg.c_str());
      return false;
    }
    ++i;
    if (arg == "--minutes")
      s.minutes = v;
    else if (arg == "--zombies")
      s.zombies = static_cast<int>(v);
    else if (arg == "--report-every")
      s.reportEvery = std::max(1.0, v);
    else if (arg == "--warmup")
      s.warmup = v;
    else if (arg == "--kill-after")
      s.killAfter = v;
    else if (arg == "--seed")
      s.seed = static_cast<unsigned long>(v);
    else {
      std::fprintf(stderr, "bench_soak: unknown option %s\n", arg.c_str());
      return false;
    }
  }
  if (s.minutes <= 0 || s.zombies <= 0) {
    std::fprintf(stderr, "bench_soak: --minutes and --zombies must be above 0\n");
    return false;
  }
  s.warmup = std::min(s.warmup, s.minutes * 30);
  return true;
}

double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The true peak of resident memory over the whole run (the kernel's high-water mark).
double PeakResidentMb() {
  double kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb / 1024.0;
}

double PooledStains() {
  double n = 0;
  for (const std::string& path : Templates::ListFolder("Effects/"))
    if (const GameObject* t = Templates::Get(path)) n += static_cast<double>(SwapPool::CountOf(t));
  return n;
}

// Shoots the zombies that have walked long enough: a gun's hit on one limb
// after another (bleeding, breaking, bursting as the limbs decide) until the
// body dies.
class Shooter {
 public:
  explicit Shooter(double killAfter) : killAfter_(killAfter), gun_(GameObject::CreateDetached("SoakGun")) {
    weapon_ = gun_->AddComponent<Weapon>();
    weapon_->damage = 35;
    weapon_->stoppingPower = 40;
  }

  void Step(double now) {
    CampaignGame* game = CampaignGame::Find();
    if (game == nullptr) return;
    Random& rng = Random::Global();
    std::map<const Zombie*, double> seen;
    for (const Ref<Zombie>& ref : game->zombies) {
      Zombie* z = ref.get();
      if (z == nullptr) continue;
      auto it = firstSeen_.find(z);
      const double since = it == firstSeen_.end() ? now : it->second;
      seen[z] = since;
      Body* body = z->body.get();
      if (body == nullptr || body->isDead || now - since < killAfter_) continue;
      if (rng.Range(0, 10) != 0) continue;  // not every zombie every frame: spread the hits
      std::vector<BodyPart*> parts;
      for (const Ref<BodyPart>& p : body->bodyParts)
        if (BodyPart* part = p.get()) parts.push_back(part);
      if (parts.empty()) {
        body->Die();
        continue;
      }
      BodyPart* part = parts[static_cast<size_t>(rng.Range(0, static_cast<int>(parts.size())))];
      const Vec3 at = part->transform().position();
      // From the player's side: zombies come from the right.
      part->Struck(weapon_, Vec3{1, 0, 0},
                   Vec2{at.x + rng.Range(-0.05f, 0.05f), at.y + rng.Range(-0.05f, 0.05f)});
    }
    firstSeen_ = std::move(seen);  // forget the dead: the map stays as small as the wave
  }

 private:
  double killAfter_;
  std::unique_ptr<GameObject> gun_;
  Weapon* weapon_ = nullptr;
  std::map<const Zombie*, double> firstSeen_;
};

void PrintHeader() {
  std::printf("%9s %8s %7s %8s %7s %6s %7s %6s %8s %7s\n", "game min", "objects", "bodies", "contacts",
              "stains", "alive", "kills", "waves", "rss MB", "wall s");
}

void PrintSample(const Sample& s) {
  std::printf("%9.2f %8.0f %7.0f %8.0f %7.0f %6.0f %7ld %6d %8.1f %7.1f\n", s.gameSeconds / 60, s.objects,
              s.bodies, s.contacts, s.stains, s.alive, s.kills, s.waves, s.rssMb, s.wallSeconds);
  std::fflush(stdout);
}

// A measure grows without bound when, after the warm-up, even its lowest
// value in the second half stays above the first half's peak plus its slack.
bool CheckGrowth(const std::vector<Sample>& samples, double warmup) {
  std::vector<Sample> settled;
  for (const Sample& s : samples)
    if (s.gameSeconds >= warmup) settled.push_back(s);
  if (settled.size() < 4) {
    std::printf(
        "soak: %zu samples after the warm-up; too few to judge growth (run longer or report more often)\n",
        settled.size());
    return true;
  }
  const size_t half = settled.size() / 2;
  bool ok = true;
  for (const Measure& m : kMeasures) {
    double firstPeak = 0, laterLow = 1e300;
    for (size_t i = 0; i < settled.size(); ++i) {
      const double v = settled[i].*m.field;
      if (i < half)
        firstPeak = std::max(firstPeak, v);
      else
        laterLow = std::min(laterLow, v);
    }
    const double limit = firstPeak * (1 + m.slackFraction) + m.slackAbsolute;
    if (laterLow > limit) {
      std::printf("soak: %s keeps growing: lowest %.1f in the second half, peak %.1f before (limit %.1f)\n",
                  m.name, laterLow, firstPeak, limit);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) return 2;

  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every line out at once, even if the run dies
  Log::SetEcho(false);
  Assets::SetRoot(Assets::FindRoot(argv[0]));
  std::unique_ptr<Prefs> prefs = Prefs::InMemory();
  Prefs::SetGlobal(prefs.get());
  DO::Reset();
  Random::Global().Seed(settings.seed);
  DO::Playground().totalZombiePreWave = settings.zombies;

  int status = 0;
  {
    Engine engine;
    engine.SetHeadless(true);
    // The systems of a headless game run, in the app's order.
    InputSystem::Instance();
    UiSystem::Instance();
    AudioSystem::Instance();
    RenderSystem::Current();
    GameScreens::RegisterGame();
    engine.screens().Load("PlaygroundGame");
    engine.RunFrames(2);
    if (CampaignGame::Find() == nullptr || !CampaignGame::Find()->isPlayground) {
      std::fprintf(stderr, "soak: the playground did not start\n");
      return 1;
    }
    std::printf(
        "soak: playground, %d zombies a wave, %.2f game minutes, report every %.0f s, warm-up %.0f s\n",
        settings.zombies, settings.minutes, settings.reportEvery, settings.warmup);
    PrintHeader();

    Shooter shooter(settings.killAfter);
    std::vector<Sample> samples;
    const auto wallStart = std::chrono::steady_clock::now();
    auto settledStart = wallStart;
    bool settled = false;
    const double end = settings.minutes * 60;
    double nextReport = settings.reportEvery;
    while (engine.clock().time < end - 1e-9) {
      engine.Frame(1.0f / 60);
      if (!settled && engine.clock().time >= settings.warmup) {
        settled = true;
        settledStart = std::chrono::steady_clock::now();
      }
      if (settings.kills) shooter.Step(engine.clock().time);
      if (engine.clock().time + 1e-9 < nextReport) continue;
      nextReport += settings.reportEvery;
      Sample s;
      s.gameSeconds = engine.clock().time;
      s.objects = static_cast<double>(engine.world().ObjectCount());
      if (PhysicsWorld* physics = PhysicsWorld::Find()) {
        s.bodies = static_cast<double>(physics->bodyCount());
        s.contacts = static_cast<double>(physics->contactPairCount());
      }
      s.stains = PooledStains();
      CampaignGame* game = CampaignGame::Find();
      s.alive = game ? static_cast<double>(game->zombies.size()) : 0;
      s.kills = game ? game->zombieKillCount : 0;
      s.waves = game ? game->waveCount : 0;
      s.rssMb = ResidentMb();
      s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      PrintSample(s);
      samples.push_back(s);
      if (game == nullptr) {
        std::printf("soak: the playground closed\n");
        status = 1;
        break;
      }
    }
    std::printf("soak: peak rss %.1f MB\n", PeakResidentMb());
    if (status == 0 && settings.kills && (samples.empty() || samples.back().kills == 0)) {
      std::printf("soak: no zombie was killed; the run proves nothing\n");
      status = 1;
    }
    if (status == 0 && settings.kills && !CheckGrowth(samples, settings.warmup)) status = 1;
    const double game = engine.clock().time;
    const auto wallEnd = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(wallEnd - wallStart).count();
    if (settled) {
      // The steady state: the waves are in and (without kills) the crowd has formed.
      const double settledWall = std::chrono::duration<double>(wallEnd - settledStart).count();
      const double settledGame = game - settings.warmup;
      std::printf("soak: after the warm-up: %.1f game s in %.1f wall s (%.2f game s per wall s)\n",
                  settledGame, settledWall, settledWall > 0 ? settledGame / settledWall : 0.0);
    }
    std::printf("soak: %.1f game s in %.1f wall s (%.1f game s per wall s), %ld kills: %s\n", game, wall,
                wall > 0 ? game / wall : 0.0, samples.empty() ? 0L : samples.back().kills,
                status == 0 ? "passed" : "FAILED");
  }
  Prefs::SetGlobal(nullptr);
  return status;
}
