// Cost of one game step with N living zombies walking at the player, against
// bare Box2D moving the same ragdolls.
//
//   ours: real "Zombies/ZombieWalking" copies on the eight lanes, each with its
//         brain (steering, contact upkeep), its animation state machine posing
//         11 kinematic limbs, the physics step with contact delivery, and blood:
//         every step one zombie bleeds a spray whose drops leave pooled stains.
//   bare: a b2World with the same rig per zombie (dynamic root walking by
//         velocity, 11 kinematic limbs set by forward kinematics from a walk
//         cycle), lane filter bits, nothing else.
//
// Both are stepped in alternating blocks in one run; the table at the end gives
// the median cost per step of each and ours ÷ bare, and the peak resident memory
// after the 400-zombie scene has also filled the stain pool (400 stains).
// "walking" uses the project's layer rules as they are.
//
// "piled" puts the crowd where a big wave ends up, at the player (the real player
// root with its bite area, ground sensor, suit and kick), the zombies 0.05 units
// apart on each lane, and times it against bare Box2D's ragdolls piled the same
// way ("bare_us", the ratio) and spread as above ("bare_spread_us", ratio_to_spread).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AlternatingBlocks.h"
#include "BareRig.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "state/DO.h"
#include "world/ProjectLayers.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {

constexpr int kLanes = 8;
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;
constexpr int kWarmupSteps = 100;
constexpr int kBlock = 10;

float LaneY(int lane) {
  return -0.3f * float(lane + 1);
}

// Spread: zombie `index` stands on lane index % 8, in columns 1.2 units apart, from
// x = 2. Piled: the columns are 0.05 units apart, from just in front of the player
// at x = 0 (the crowd that forms at the player once a big wave has walked in).
constexpr float kPileGap = 0.05f;
Vec2 Spot(int index, bool piled, int& lane) {
  lane = index % kLanes;
  const float column = float(index / kLanes);
  return {piled ? 0.3f + column * kPileGap : 2 + column * 1.2f, LaneY(lane) + 0.05f};
}

// ---- bare Box2D: the walker's rig ----

struct LimbDef {
  int parent;
  Vec2 local, size, offset;
  float lower, upper;
};
const LimbDef kRig[11] = {
    {-1, {0, 0.92f}, {0.32f, 0.18f}, {0, 0}, 0, 0},             // hips
    {0, {0, 0.06f}, {0.34f, 0.56f}, {0, 0.3f}, -25, 25},        // chest
    {1, {0.02f, 0.56f}, {0.34f, 0.34f}, {0, 0.22f}, -35, 35},   // head
    {1, {-0.03f, 0.5f}, {0.12f, 0.34f}, {0, -0.17f}, -80, 80},  // arms and forearms
    {3, {0, -0.33f}, {0.1f, 0.36f}, {0, -0.18f}, -120, 10},
    {1, {0.03f, 0.5f}, {0.12f, 0.34f}, {0, -0.17f}, -80, 80},
    {5, {0, -0.33f}, {0.1f, 0.36f}, {0, -0.18f}, -120, 10},
    {0, {-0.04f, -0.02f}, {0.16f, 0.44f}, {0, -0.22f}, -70, 70},  // thighs and calves
    {7, {0, -0.44f}, {0.13f, 0.44f}, {0, -0.22f}, -5, 130},
    {0, {0.04f, -0.02f}, {0.16f, 0.44f}, {0, -0.22f}, -70, 70},
    {9, {0, -0.44f}, {0.13f, 0.44f}, {0, -0.22f}, -5, 130},
};

void WalkPose(float t, float phase, float out[11]) {
  const float s = std::sin(2 * kPi * 0.77f * t + phase), c = std::cos(2 * kPi * 0.77f * t + phase);
  const float rest[11] = {0, -4, 4, -70, -15, -85, -10, 8, 6, -10, 8};
  for (int i = 0; i < 11; ++i) out[i] = rest[i];
  out[7] += -22 * s;
  out[8] += 15 + 15 * c;
  out[9] += 22 * s;
  out[10] += 15 - 15 * c;
  out[3] += -8 * s;
  out[5] += 8 * s;
}

class BareScene {
 public:
  BareScene(int n, bool piled) : world_(b2Vec2(0, -9.81f)), piled_(piled) {
    for (int k = 0; k < kLanes; ++k) {
      b2BodyDef def;
      def.position.Set(0, LaneY(k));
      b2Body* g = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(200, 0.05f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.filter.categoryBits = uint16_t(1u << k);
      fd.filter.maskBits = uint16_t(1u << (8 + k));
      g->CreateFixture(&fd);
    }
    for (int i = 0; i < n; ++i) Add(i);
  }

  void Step(float t) {
    for (Ragdoll& r : ragdolls_) {
      // Spread, they walk; piled, they stand at the player and keep moving their limbs.
      const b2Vec2 v = r.root->GetLinearVelocity();
      r.root->SetLinearVelocity(b2Vec2(piled_ ? 0.0f : -0.9f, v.y));
      float pose[11];
      WalkPose(t, r.phase, pose);
      bare::PoseLimbs(kRig, r.root->GetTransform(), pose, r.limbs, false);
    }
    world_.Step(kStep, 8, 3);
  }

 private:
  struct Ragdoll {
    b2Body* root = nullptr;
    b2Body* limbs[11] = {};
    float phase = 0;
  };

  void Add(int index) {
    int lane = 0;
    const Vec2 at = Spot(index, piled_, lane);
    Ragdoll r;
    r.phase = float(index) * 0.7f;
    const uint16_t category = uint16_t(1u << (8 + lane)), mask = uint16_t(1u << lane);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.fixedRotation = true;
    def.gravityScale = 0;
    r.root = world_.CreateBody(&def);
    b2PolygonShape area;
    area.SetAsBox(0.25f, 0.85f, b2Vec2(0, 0.85f), 0);
    b2FixtureDef rootFd;
    rootFd.shape = &area;
    rootFd.isSensor = true;
    // Like the game's root areas, it is in the broadphase but meets no limb.
    rootFd.filter.categoryBits = 0x8000;
    rootFd.filter.maskBits = 0;
    r.root->CreateFixture(&rootFd);
    bare::LimbMaterial limbs;
    limbs.category = category;
    limbs.mask = mask;
    bare::BuildLimbs(world_, kRig, r.root->GetTransform(), limbs, r.limbs);
    ragdolls_.push_back(r);
  }

  b2World world_;
  bool piled_;
  std::vector<Ragdoll> ragdolls_;
};

// ---- ours: the game's zombies ----

class OurScene {
 public:
  OurScene(int n, bool piled) {
    ProjectLayers::Install();
    ZombieKinds::Register();
    SwapPool::Clear();
    for (int k = 0; k < kLanes; ++k) {
      GameObject* g = GameObject::Create("Lane");
      g->SetTag("Ground");
      g->SetLayer(ProjectLayers::kFirstGround + k);
      g->transform().SetPosition(Vec2{0, LaneY(k)});
      g->AddComponent<BoxCollider>()->SetSize({400, 0.1f});
    }
    player_ = piled ? MakePlayer() : GameObject::Create("Player")->AddComponent<Player>();
    player_->transform().SetPosition(Vec2{piled ? 0.0f : -60.0f, LaneY(3)});
    const GameObject* walker = Templates::Get("Zombies/ZombieWalking");
    for (int i = 0; i < n; ++i) {
      int lane = 0;
      const Vec2 at = Spot(i, piled, lane);
      GameObject* z = Templates::Instantiate(*walker, Vec3{at.x, at.y, 0}, 0);
      z->GetComponent<Zombie>()->player = Ref<Player>(player_);
      Body* body = z->GetComponent<Body>();
      body->SetColliderLayer(ProjectLayers::kFirstGround + lane);
      bodies_.emplace_back(body);
    }
    engine_.Frame(kStep);
    // The crowd bites all the time: the player must outlive the run.
    DO::Campaign().playerHealth = 1e9f;
  }

  void Step() {
    // One zombie bleeds this step: its spray's drops become stains on its lane.
    if (!bodies_.empty()) {
      Body* b = bodies_[next_++ % bodies_.size()].get();
      if (GameObject* chest = b ? b->chest.get() : nullptr)
        if (BodyPart* part = chest->GetComponent<BodyPart>()) part->Bleed(chest->transform().position().xy());
    }
    engine_.Frame(kStep);
  }

  /// Fills the stain pool to its quota.
  void FillStains() {
    const GameObject* stain = Templates::Get("Effects/BloodStain");
    for (int i = 0; i < SwapPool::quota; ++i)
      SwapPool::Add(stain, Vec3{float(i % 80) * 0.5f, LaneY(i % kLanes) - 0.4f, 0});
    engine_.Frame(kStep);
  }

 private:
  // The player as the game screens build it: a kinematic root tagged "Player" whose
  // trigger is the area zombies bite, a ground sensor, and the suit with its limb
  // triggers and kick that the Player puts on when it starts.
  static Player* MakePlayer() {
    GameObject* p = GameObject::Create("Player");
    p->SetTag("Player");
    p->SetLayer(ProjectLayers::kPlayer);
    auto* rb = p->AddComponent<Rigidbody>();
    rb->SetBodyType(BodyType::Kinematic);
    auto* area = p->AddComponent<BoxCollider>();
    area->SetSize({0.5f, 1.8f});
    area->SetOffset({0, 0.9f});
    area->SetTrigger(true);
    GameObject* sensor = GameObject::Create("GroundSensor", p);
    sensor->SetLayer(ProjectLayers::kPlayerParts);
    auto* feet = sensor->AddComponent<BoxCollider>();
    feet->SetSize({0.4f, 0.1f});
    feet->SetTrigger(true);
    Player* player = p->AddComponent<Player>();
    player->rb = Ref<Rigidbody>(rb);
    return player;
  }

  Engine engine_;
  Player* player_ = nullptr;
  std::vector<Ref<Body>> bodies_;
  size_t next_ = 0;
};

double PeakRssMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_ZombieStep(benchmark::State& state, int n) {
  Log::SetEcho(false);
  Random::Global().Seed(1);
  BareScene bare(n, false);
  OurScene ours(n, false);
  float t = 0;
  for (int i = 0; i < kWarmupSteps; ++i) {
    bare.Step(t += kStep);
    ours.Step();
  }
  const bench::PairedCost cost = bench::TimeAlternating(
      state, kBlock, [&] { bare.Step(t += kStep); }, [&] { ours.Step(); });
  if (n >= 400) ours.FillStains();
  const double b = cost.first, o = cost.second;
  state.counters["bare_us"] = b;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = b > 0 ? o / b : 0;
  state.counters["peak_rss_mb"] = PeakRssMegabytes();
}

// The crowd piled at the player, against the same pile in bare Box2D (all lanes in
// one broadphase, as the game has them) and, for scale, bare Box2D's spread crowd.
void BM_ZombiePile(benchmark::State& state, int n) {
  Log::SetEcho(false);
  Random::Global().Seed(1);
  BareScene pile(n, true);
  BareScene spread(n, false);
  OurScene ours(n, true);
  float t = 0;
  for (int i = 0; i < kWarmupSteps; ++i) {
    t += kStep;
    pile.Step(t);
    spread.Step(t);
    ours.Step();
  }
  float tSpread = t;
  const std::vector<double> cost = bench::TimeAlternatingAll(
      state, kBlock,
      {[&] { pile.Step(t += kStep); }, [&] { spread.Step(tSpread += kStep); }, [&] { ours.Step(); }});
  const double b = cost[0], s = cost[1], o = cost[2];
  state.counters["bare_us"] = b;
  state.counters["bare_spread_us"] = s;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = b > 0 ? o / b : 0;
  state.counters["ratio_to_spread"] = s > 0 ? o / s : 0;
  // No peak memory here: the process holds three worlds (the game's own peak with a
  // big crowd is the soak's, in scripts/perf_report.sh).
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      auto get = [&r](const char* k) {
        auto it = r.counters.find(k);
        return it == r.counters.end() ? 0.0 : double(it->second);
      };
      rows_.push_back(Row{r.run_name.function_name, get("bare_us"), get("ours_us"), get("peak_rss_mb")});
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-20s %12s %12s %9s %12s\n", "scene", "bare us/step", "ours us/step", "ours/bare",
                "peak RSS MB");
    for (const Row& r : rows_)
      std::printf("%-20s %12.1f %12.1f %9.2f %12.1f\n", r.name.c_str(), r.bare, r.ours,
                  r.bare > 0 ? r.ours / r.bare : 0, r.rss);
  }

 private:
  struct Row {
    std::string name;
    double bare, ours, rss;
  };
  std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  for (int n : {20, 100, 400}) {
    const std::string name = "zombies/walking/" + std::to_string(n);
    benchmark::RegisterBenchmark(name.c_str(), BM_ZombieStep, n)
        ->Iterations(n >= 400   ? 30
                     : n >= 100 ? 100
                                : 300)
        ->Unit(benchmark::kMillisecond);
  }
  for (int n : {100, 400, 1000}) {
    const std::string name = "zombies/piled/" + std::to_string(n);
    benchmark::RegisterBenchmark(name.c_str(), BM_ZombiePile, n)
        ->Iterations(n >= 1000  ? 10
                     : n >= 400 ? 20
                                : 60)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
