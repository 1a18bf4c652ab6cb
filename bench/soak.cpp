// Soak run of the playground: the real screens, headless, waves of zombies
// that are shot limb by limb, for minutes of game time. Every report period it
// prints the live objects, physics bodies and contacts, pooled blood stains,
// zombies alive, kills and resident memory (the peak at the end is the true
// high-water mark, VmHWM); at the end it fails (exit 1) when
// any of them kept growing, and a crash fails it by itself.
//
//   bench_soak [--minutes M] [--zombies N] [--report-every S] [--warmup S]
//              [--kill-after S] [--seed N] [--no-kills]
//              [--crowd N] [--deaths R] [--kinds KIND,W[;KIND,W...]]
//
//   --minutes M       game minutes to run (default 10; fractions allowed)
//   --zombies N       zombies per playground wave (default 100, the slider's most)
//   --report-every S  game seconds between report lines (default 60)
//   --warmup S        game seconds before the growth check starts (default 60,
//                     at most half the run; with --crowd, 55 s of each game
//                     minute): the first waves fill the pools; the speed after
//                     it is reported on its own (the formed crowd)
//   --kill-after S    game seconds a zombie walks before it is shot (default 4)
//   --seed N          random seed (default 1)
//   --no-kills        nobody is shot, so the crowd only grows: a load test for
//                     memory and speed; no growth check
//   --crowd N         a load test (scripts/perf_report.sh): a wave of N, and every
//                     zombie that dies is replaced by one more, so N stay alive.
//                     From the end of the warm-up on, every report checks that N
//                     are alive on the street; a short one fails the run (exit 1)
//                     and no speed is reported. Nobody is shot limb by limb.
//   --deaths R        with --crowd: after the warm-up, R zombies a game second die
//                     where the crowd is thickest, at the player (a shot through
//                     the chest), so corpses keep falling into the pile
//   --kinds LIST      the playground's zombie mix, "ZombieWalking,1" entries
//                     separated by ';' (default: the saved default)
//
// After the warm-up it also prints the frames' wall time (mean, 95th percentile,
// most) and the mean of the physics contacts sampled at the reports.
//
// This is not a Google Benchmark program: scripts/soak.sh runs it, and
// scripts/perf_report.sh leaves it out.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioLibrary.h"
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
#include "player/Player.h"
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
  int crowd = 0;  // live zombies held and checked (0: not a crowd run)
  double deaths = 0;
  std::vector<std::string> kinds;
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
    if (arg == "--kinds" && i + 1 < argc) {
      s.kinds.clear();
      std::string list = argv[++i];
      for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find(';', at), list.size());
        if (end > at) s.kinds.push_back(list.substr(at, end - at));
        at = end + 1;
      }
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
    else if (arg == "--crowd")
      s.crowd = static_cast<int>(v);
    else if (arg == "--deaths")
      s.deaths = v;
    else {
      std::fprintf(stderr, "bench_soak: unknown option %s\n", arg.c_str());
      return false;
    }
  }
  if (s.minutes <= 0 || s.zombies <= 0) {
    std::fprintf(stderr, "bench_soak: --minutes and --zombies must be above 0\n");
    return false;
  }
  if (s.deaths > 0 && s.crowd <= 0) {
    std::fprintf(stderr, "bench_soak: --deaths needs --crowd\n");
    return false;
  }
  if (s.crowd > 0) {
    s.zombies = s.crowd;
    s.kills = false;
  }
  // The growth check needs a second half; a crowd run only needs time after its warm-up.
  s.warmup = std::min(s.warmup, s.minutes * (s.crowd > 0 ? 55 : 30));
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

// Holds a crowd of a named size at the player: whoever dies (by its deaths, a
// suit's backlash, a tool) is replaced by one more zombie of the wave, and after
// the warm-up the zombies nearest the player die at a steady rate, shot through
// the chest, so the pile always has fresh corpses in it.
class Crowd {
 public:
  Crowd(int alive, double deathsPerSecond, double warmup)
      : alive_(alive),
        deaths_(deathsPerSecond),
        warmup_(warmup),
        gun_(GameObject::CreateDetached("CrowdGun")) {
    weapon_ = gun_->AddComponent<Weapon>();
    weapon_->damage = 1e6f;
    weapon_->stoppingPower = 40;
  }

  /// `quiet`: a report is near; deaths wait until it has seen their replacements come.
  void Step(double now, double dt, bool quiet) {
    CampaignGame* game = CampaignGame::Find();
    if (game == nullptr) return;
    game->zombieTotal = std::max(game->zombieTotal, game->zombieKillCount + alive_);
    if (deaths_ <= 0 || now < warmup_) return;
    due_ += deaths_ * dt;
    if (quiet) return;
    for (; due_ >= 1; due_ -= 1) KillNearest(*game);
  }

 private:
  void KillNearest(CampaignGame& game) {
    Player* player = game.player.get();
    if (player == nullptr) return;
    const float px = player->transform().position().x;
    Body* nearest = nullptr;
    float best = 1e30f;
    for (const Ref<Zombie>& ref : game.zombies) {
      Body* body = ref ? ref->body.get() : nullptr;
      if (body == nullptr || body->isDead || done_.count(body)) continue;
      const float d = std::abs(body->transform().position().x - px);
      if (d < best) best = d, nearest = body;
    }
    if (nearest == nullptr) return;
    done_.insert(nearest);
    if (done_.size() > 4096) done_.clear();  // only guards against the same body twice in a frame
    GameObject* chest = nearest->chest.get();
    BodyPart* part = chest ? chest->GetComponent<BodyPart>() : nullptr;
    if (part == nullptr) {
      nearest->Die();
      return;
    }
    part->Struck(weapon_, Vec3{1, 0, 0}, chest->transform().position().xy());
    if (!nearest->isDead) nearest->Die();
  }

  int alive_;
  double deaths_, warmup_, due_ = 0;
  std::unique_ptr<GameObject> gun_;
  Weapon* weapon_ = nullptr;
  std::set<const Body*> done_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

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
  if (!settings.kinds.empty()) DO::Playground().zombiesWeight = settings.kinds;

  int status = 0;
  {
    // A headless game plays no sound: its clips are only measured, as the app's are.
    AudioLibrary::SetSilent(true);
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
    if (settings.crowd > 0)
      std::printf(
          "soak: playground, a crowd of %d alive, %.2f deaths a game s, %.2f game minutes, report every "
          "%.0f s, warm-up %.0f s\n",
          settings.crowd, settings.deaths, settings.minutes, settings.reportEvery, settings.warmup);
    else
      std::printf(
          "soak: playground, %d zombies a wave, %.2f game minutes, report every %.0f s, warm-up %.0f s\n",
          settings.zombies, settings.minutes, settings.reportEvery, settings.warmup);
    PrintHeader();

    Shooter shooter(settings.killAfter);
    Crowd crowd(settings.crowd, settings.deaths, settings.warmup);
    std::vector<double> frameMs;
    double settledContacts = 0;
    int settledReports = 0;
    bool crowdShort = false;
    // Whoever dies (a suit's backlash, a tool) is replaced in the next physics step:
    // the check takes the most alive in the last quarter second before a report.
    double recentAlive = 0;
    std::vector<Sample> samples;
    const auto wallStart = std::chrono::steady_clock::now();
    auto settledStart = wallStart;
    bool settled = false;
    const double end = settings.minutes * 60;
    double nextReport = settings.reportEvery;
    while (engine.clock().time < end - 1e-9) {
      const auto frameStart = std::chrono::steady_clock::now();
      engine.Frame(1.0f / 60);
      if (settled)
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
      if (!settled && engine.clock().time >= settings.warmup) {
        settled = true;
        settledStart = std::chrono::steady_clock::now();
      }
      if (settings.kills) shooter.Step(engine.clock().time);
      if (settings.crowd > 0) {
        crowd.Step(engine.clock().time, 1.0 / 60, nextReport - engine.clock().time < 0.3);
        if (nextReport - engine.clock().time < 0.25)
          if (CampaignGame* game = CampaignGame::Find())
            recentAlive = std::max(recentAlive, static_cast<double>(game->zombies.size()));
      }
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
      if (s.gameSeconds + 1e-9 >= settings.warmup) {
        settledContacts += s.contacts;
        ++settledReports;
      }
      if (settings.crowd > 0 && s.gameSeconds + 1e-9 >= settings.warmup && recentAlive < settings.crowd) {
        // The load this run names is not on the street: no figure may come of it.
        std::printf("soak: crowd short: %.0f of %d zombies alive at %.1f game s\n", recentAlive,
                    settings.crowd, s.gameSeconds);
        crowdShort = true;
        status = 1;
      }
      recentAlive = 0;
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
    if (settled && !crowdShort) {
      // The steady state: the waves are in and (without kills) the crowd has formed.
      const double settledWall = std::chrono::duration<double>(wallEnd - settledStart).count();
      const double settledGame = game - settings.warmup;
      std::printf("soak: after the warm-up: %.1f game s in %.1f wall s (%.2f game s per wall s)\n",
                  settledGame, settledWall, settledWall > 0 ? settledGame / settledWall : 0.0);
      double sum = 0, most = 0;
      for (double ms : frameMs) sum += ms, most = std::max(most, ms);
      std::printf("soak: frame ms after the warm-up: mean %.2f p95 %.2f max %.2f over %zu frames\n",
                  frameMs.empty() ? 0.0 : sum / static_cast<double>(frameMs.size()),
                  Percentile(frameMs, 0.95), most, frameMs.size());
      if (settledReports > 0)
        std::printf("soak: contacts after the warm-up: mean %.0f over %d reports\n",
                    settledContacts / settledReports, settledReports);
    }
    std::printf("soak: %.1f game s in %.1f wall s (%.1f game s per wall s), %ld kills: %s\n", game, wall,
                wall > 0 ? game / wall : 0.0, samples.empty() ? 0L : samples.back().kills,
                status == 0 ? "passed" : "FAILED");
  }
  Prefs::SetGlobal(nullptr);
  return status;
}
