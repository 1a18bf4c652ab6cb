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
// way in two forms:
//   - "bare_apart_us" (the ratio, the fair baseline): the lanes kept apart in
//     space as the game keeps them, so the broadphase never pairs two lanes, and
//     the living limbs driven to their poses by velocity as the game drives them;
//   - "bare_us" (ratio_to_shared): all lanes in one broadphase, limbs placed by
//     SetTransform, as this baseline always was;
// and bare Box2D's spread crowd ("bare_spread_us", ratio_to_spread) for scale.
// "piled_corpses" adds a corpse to the pile for every twenty living zombies (shot
// dead at the start, falling into the pile while the row is timed); the bare
// piles have the same share of dynamic, unposed ragdolls, which meet their ground
// and each other (apart) or only their ground (shared), never the living limbs.
// Every row checks that the living zombies it names are in the scene, and fails
// (an error row, no figure) when they are not.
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

// One corpse for every twenty living zombies: ragdoll `index` of a scene with corpses.
bool IsCorpse(int index, bool corpses) {
  return corpses && index % 21 == 20;
}
int WithCorpses(int alive, bool corpses) {
  return corpses ? alive + alive / 20 : alive;
}

// Lanes apart: lane k is simulated this far from the others, as the game's regions do.
constexpr float kLaneSpacing = 8;

class BareScene {
 public:
  /// `apart`: the lanes apart in space and limbs driven by velocity (the fair
  /// baseline); else one broadphase for all lanes and limbs placed by SetTransform.
  BareScene(int n, bool piled, bool apart = false, bool corpses = false)
      : world_(b2Vec2(0, -9.81f)), piled_(piled), apart_(apart) {
    for (int k = 0; k < kLanes; ++k) {
      b2BodyDef def;
      def.position.Set(0, LaneY(k) + Shift(k));
      b2Body* g = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(200, 0.05f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.filter.categoryBits = apart ? kApartGround : uint16_t(1u << k);
      fd.filter.maskBits = apart ? uint16_t(kApartLiving | kApartCorpse) : uint16_t(1u << (8 + k));
      g->CreateFixture(&fd);
    }
    const int total = WithCorpses(n, corpses);
    for (int i = 0; i < total; ++i) Add(i, IsCorpse(i, corpses));
  }

  void Step(float t) {
    for (Ragdoll& r : ragdolls_) {
      if (r.corpse) continue;
      // Spread, they walk; piled, they stand at the player and keep moving their limbs.
      const b2Vec2 v = r.root->GetLinearVelocity();
      r.root->SetLinearVelocity(b2Vec2(piled_ ? 0.0f : -0.9f, v.y));
      float pose[11];
      WalkPose(t, r.phase, pose);
      if (apart_)
        bare::DriveLimbs(kRig, r.root->GetTransform(), pose, r.limbs, kStep);
      else
        bare::PoseLimbs(kRig, r.root->GetTransform(), pose, r.limbs, false);
    }
    world_.Step(kStep, 8, 3);
  }

 private:
  static constexpr uint16_t kApartGround = 1, kApartLiving = 2, kApartCorpse = 4;

  struct Ragdoll {
    b2Body* root = nullptr;
    b2Body* limbs[11] = {};
    float phase = 0;
    bool corpse = false;
  };

  float Shift(int lane) const { return apart_ ? kLaneSpacing * float(lane) : 0.0f; }

  void Add(int index, bool corpse) {
    int lane = 0;
    Vec2 at = Spot(index, piled_, lane);
    at.y += Shift(lane);
    Ragdoll r;
    r.phase = float(index) * 0.7f;
    r.corpse = corpse;
    uint16_t category = uint16_t(1u << (8 + lane)), mask = uint16_t(1u << lane);
    if (apart_) {
      category = corpse ? kApartCorpse : kApartLiving;
      mask = corpse ? uint16_t(kApartGround | kApartCorpse) : kApartGround;
    }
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
    if (corpse) {
      limbs.type = b2_dynamicBody;
      limbs.density = 1;
    }
    bare::BuildLimbs(world_, kRig, r.root->GetTransform(), limbs, r.limbs);
    ragdolls_.push_back(r);
  }

  b2World world_;
  bool piled_, apart_;
  std::vector<Ragdoll> ragdolls_;
};

// ---- ours: the game's zombies ----

class OurScene {
 public:
  OurScene(int n, bool piled, bool corpses = false) : alive_(n) {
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
    const int total = WithCorpses(n, corpses);
    for (int i = 0; i < total; ++i) {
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
    for (int i = 0; i < total; ++i)
      if (IsCorpse(i, corpses))
        if (Body* b = bodies_[static_cast<size_t>(i)].get()) b->Die();
  }

  /// Empty when the living zombies the row names are in the scene; else what is short.
  std::string CheckAlive() const {
    int alive = 0;
    for (const Ref<Body>& b : bodies_)
      if (b && !b->isDead) ++alive;
    if (alive >= alive_) return {};
    return std::to_string(alive) + " of " + std::to_string(alive_) + " zombies alive";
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
  int alive_;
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
  if (const std::string shortBy = ours.CheckAlive(); !shortBy.empty()) {
    state.SkipWithError(("the scene is short: " + shortBy).c_str());
    return;
  }
  if (n >= 400) ours.FillStains();
  const double b = cost.first, o = cost.second;
  state.counters["bare_us"] = b;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = b > 0 ? o / b : 0;
  state.counters["peak_rss_mb"] = PeakRssMegabytes();
}

// The crowd piled at the player, against the same pile in bare Box2D with the lanes
// apart (the fair baseline) and in one broadphase, and bare Box2D's spread crowd.
void BM_ZombiePile(benchmark::State& state, int n, bool corpses) {
  Log::SetEcho(false);
  Random::Global().Seed(1);
  BareScene apart(n, true, true, corpses);
  BareScene pile(n, true, false, corpses);
  BareScene spread(n, false);
  OurScene ours(n, true, corpses);
  float t = 0;
  for (int i = 0; i < kWarmupSteps; ++i) {
    t += kStep;
    apart.Step(t);
    pile.Step(t);
    spread.Step(t);
    ours.Step();
  }
  float tSpread = t, tApart = t;
  const std::vector<double> cost =
      bench::TimeAlternatingAll(state, kBlock,
                                {[&] { apart.Step(tApart += kStep); }, [&] { pile.Step(t += kStep); },
                                 [&] { spread.Step(tSpread += kStep); }, [&] { ours.Step(); }});
  if (const std::string shortBy = ours.CheckAlive(); !shortBy.empty()) {
    state.SkipWithError(("the pile is short: " + shortBy).c_str());
    return;
  }
  const double a = cost[0], b = cost[1], s = cost[2], o = cost[3];
  state.counters["bare_apart_us"] = a;
  state.counters["bare_us"] = b;
  state.counters["bare_spread_us"] = s;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = a > 0 ? o / a : 0;
  state.counters["ratio_to_shared"] = b > 0 ? o / b : 0;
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
      const double apart = get("bare_apart_us");
      rows_.push_back(Row{r.run_name.function_name, apart > 0 ? apart : get("bare_us"), get("ours_us"),
                          get("peak_rss_mb")});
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
    benchmark::RegisterBenchmark(name.c_str(), BM_ZombiePile, n, false)
        ->Iterations(n >= 1000  ? 10
                     : n >= 400 ? 20
                                : 60)
        ->Unit(benchmark::kMillisecond);
  }
  // Timed while the corpses fall and lie in the pile: a corpse freezes into scenery
  // after 5 s (250 steps), so warm-up and timed steps stay within 220.
  for (int n : {100, 1000, 2000}) {
    const std::string name = "zombies/piled_corpses/" + std::to_string(n);
    benchmark::RegisterBenchmark(name.c_str(), BM_ZombiePile, n, true)
        ->Iterations(12)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
