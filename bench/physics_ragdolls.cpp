// Cost of our physics layer over bare Box2D, on the game's heaviest physics load:
// N ragdolls of 11 limbs and 10 limited hinges spread over 8 lanes, each lane's
// limbs colliding only with their own lane's ground.
//
//   alive: kinematic limbs moved every step along a walk cycle under a dynamic root
//          that walks by velocity (a living zombie);
//   dead:  every limb dynamic, the ragdoll lying on its lane (a corpse; sleeping is
//          off in both worlds so the load stays the same from step to step).
//
// "bare" drives a b2World directly (filter bits for the lanes, SetTransform for the
// walk cycle); "ours" builds the same scene from GameObjects and components and runs
// full engine frames of one physics step each (transform sync both ways, contact
// bookkeeping and delivery). The two are stepped in alternating blocks in one run; the
// table at the end gives the median cost per step of each and ours ÷ bare.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AlternatingBlocks.h"
#include "BareRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

constexpr int kLanes = 8;
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;
constexpr int kWarmupSteps = 100;

// ---- the rig, shared by both worlds ----

struct LimbDef {
  const char* name;
  int parent;          // index of the parent limb, -1: the ragdoll's root object
  Vec2 local;          // pivot relative to the parent's pivot
  Vec2 size;           // box size; x == y means a circle of that diameter
  Vec2 offset;         // shape centre relative to the pivot
  float lower, upper;  // hinge limits, degrees
};

const LimbDef kRig[11] = {
    {"Hips", -1, {0, 0}, {0.35f, 0.2f}, {0, 0}, 0, 0},
    {"Chest", 0, {0, 0.1f}, {0.35f, 0.5f}, {0, 0.25f}, -20, 20},
    {"Head", 1, {0, 0.5f}, {0.26f, 0.26f}, {0, 0.13f}, -30, 30},
    {"UpperArmL", 1, {-0.2f, 0.45f}, {0.1f, 0.3f}, {0, -0.15f}, -90, 90},
    {"ForeArmL", 3, {0, -0.3f}, {0.08f, 0.26f}, {0, -0.13f}, 0, 120},
    {"UpperArmR", 1, {0.2f, 0.45f}, {0.1f, 0.3f}, {0, -0.15f}, -90, 90},
    {"ForeArmR", 5, {0, -0.3f}, {0.08f, 0.26f}, {0, -0.13f}, 0, 120},
    {"ThighL", 0, {-0.1f, -0.1f}, {0.12f, 0.4f}, {0, -0.2f}, -60, 60},
    {"CalfL", 7, {0, -0.4f}, {0.1f, 0.4f}, {0, -0.2f}, -120, 0},
    {"ThighR", 0, {0.1f, -0.1f}, {0.12f, 0.4f}, {0, -0.2f}, -60, 60},
    {"CalfR", 9, {0, -0.4f}, {0.1f, 0.4f}, {0, -0.2f}, -120, 0},
};
constexpr float kHipHeight = 0.9f;  // root pivot above the lane's ground

float LaneY(int lane) {
  return -0.3f * float(lane + 1);
}

// The walk cycle: local rotation of each limb at time t (degrees).
void WalkPose(float t, float phase, float out[11]) {
  const float s = std::sin(2 * kPi * 1.2f * t + phase);
  const float c = std::cos(2 * kPi * 1.2f * t + phase);
  for (int i = 0; i < 11; ++i) out[i] = 0;
  out[3] = -25 * s;
  out[4] = 20 + 10 * c;
  out[5] = 25 * s;
  out[6] = 20 - 10 * c;
  out[7] = 25 * s;
  out[8] = -20 - 15 * c;
  out[9] = -25 * s;
  out[10] = -20 + 15 * c;
}

// The lane grounds reach from kWalkRoom units left of the first column to past the
// last: the living ragdolls walk left at 0.5 units a second for the whole run
// (about 80 s of simulation for the smallest crowd) and must not walk off.
constexpr float kWalkRoom = 60;
float GroundCenter(int n) {
  return (float(n / kLanes) * 1.5f - kWalkRoom) * 0.5f;
}
float GroundHalfWidth(int n) {
  return (float(n / kLanes) * 1.5f + kWalkRoom) * 0.5f + 5;
}

// Ragdoll `index` stands on lane index % 8, in columns 1.5 units apart.
Vec2 Spot(int index, int& lane) {
  lane = index % kLanes;
  const int column = index / kLanes;
  return {float(column) * 1.5f, LaneY(lane) + 0.05f + kHipHeight};
}

// ---- bare Box2D ----

struct BareRagdoll {
  b2Body* root = nullptr;
  b2Body* limbs[11] = {};
  float phase = 0;
};

class BareScene {
 public:
  BareScene(int n, bool dead) : world_(b2Vec2(0, -9.81f)), dead_(dead) {
    world_.SetAllowSleeping(!dead);
    for (int k = 0; k < kLanes; ++k) {
      b2BodyDef def;
      def.position.Set(GroundCenter(n), LaneY(k));
      b2Body* g = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(GroundHalfWidth(n), 0.05f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      fd.filter.categoryBits = uint16_t(1u << k);    // ground of lane k
      fd.filter.maskBits = uint16_t(1u << (8 + k));  // only lane k's bodies
      g->CreateFixture(&fd);
    }
    for (int i = 0; i < n; ++i) Add(i);
  }

  void Step(float t) {
    if (!dead_) {
      for (BareRagdoll& r : ragdolls_) {
        b2Vec2 v = r.root->GetLinearVelocity();
        r.root->SetLinearVelocity(b2Vec2(-0.5f, v.y));
        float pose[11];
        WalkPose(t, r.phase, pose);
        bare::PoseLimbs(kRig, r.root->GetTransform(), pose, r.limbs, true);
      }
    }
    world_.Step(kStep, 8, 3);
  }

 private:
  void Add(int index) {
    int lane = 0;
    const Vec2 at = Spot(index, lane);
    BareRagdoll r;
    r.phase = float(index) * 0.7f;
    const uint16_t category = uint16_t(1u << (8 + lane));
    const uint16_t mask = uint16_t(1u << lane);
    if (!dead_) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(at.x, at.y);
      def.fixedRotation = true;
      r.root = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.15f, kHipHeight);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.categoryBits = category;
      fd.filter.maskBits = mask;
      r.root->CreateFixture(&fd);
    }
    bare::LimbMaterial limbs;
    limbs.type = dead_ ? b2_dynamicBody : b2_kinematicBody;
    limbs.density = 1;
    limbs.friction = 0.4f;
    limbs.category = category;
    limbs.mask = mask;
    bare::BuildLimbs(world_, kRig, b2Transform(b2Vec2(at.x, at.y), b2Rot(0)), limbs, r.limbs);
    ragdolls_.push_back(r);
  }

  b2World world_;

 public:
  const b2World& world() const { return world_; }

 private:
  bool dead_;
  std::vector<BareRagdoll> ragdolls_;
};

// ---- our components ----

// Drives a living ragdoll: walks the root by velocity, poses the limbs every step.
class Walker : public ComponentT<Walker> {
 public:
  float phase = 0;
  Ref<Rigidbody> root;
  Ref<GameObject> limbs[11];
  void FixedUpdate() override {
    Rigidbody* rb = root.get();
    const Vec2 v = rb->velocity();
    rb->SetVelocity({-0.5f, v.y});
    float pose[11];
    WalkPose(float(Time::fixedTime()), phase, pose);
    for (int i = 3; i < 11; ++i)
      if (GameObject* limb = limbs[i].get()) limb->transform().SetLocalRotation(pose[i]);
  }
  void RemapRefs(const CloneMap& map) override {
    map.Remap(root);
    for (auto& l : limbs) map.Remap(l);
  }
};

class OurScene {
 public:
  OurScene(int n, bool dead) {
    Physics::ResetLayerCollisions();
    for (int a = 16; a < 32; ++a)
      for (int b = 16; b < 32; ++b) Physics::SetLayerCollision(a, b, false);
    for (int k = 0; k < kLanes; ++k) Physics::SetLayerCollision(16 + k, 24 + k, true);
    PhysicsWorld::Current().SetAllowSleeping(!dead);
    for (int k = 0; k < kLanes; ++k) {
      GameObject* g = GameObject::Create("Lane");
      g->SetLayer(16 + k);
      g->transform().SetPosition(Vec2{GroundCenter(n), LaneY(k)});
      g->AddComponent<BoxCollider>()->SetSize({2 * GroundHalfWidth(n), 0.1f});
    }
    // As the game spawns zombies: copies of one template, then put on their lane.
    const std::unique_ptr<GameObject> ragdoll = BuildTemplate(dead);
    for (int i = 0; i < n; ++i) {
      int lane = 0;
      const Vec2 at = Spot(i, lane);
      GameObject* copy = Templates::Instantiate(*ragdoll, Vec3{at.x, at.y, 0}, 0);
      copy->SetLayerRecursively(24 + lane);
      if (auto* w = copy->GetComponent<Walker>()) w->phase = float(i) * 0.7f;
    }
    engine_.Frame(kStep);
  }
  ~OurScene() { Physics::ResetLayerCollisions(); }

  void Step() { engine_.Frame(kStep); }

 private:
  static std::unique_ptr<GameObject> BuildTemplate(bool dead) {
    std::unique_ptr<GameObject> root = GameObject::CreateDetached("Zombie");
    Walker* walker = nullptr;
    if (!dead) {
      auto* rb = root->AddComponent<Rigidbody>();
      rb->SetConstraints(kFreezeRotation);
      root->AddComponent<BoxCollider>()->SetSize({0.3f, 2 * kHipHeight});
      walker = root->AddComponent<Walker>();
      walker->root = rb;
    }
    GameObject* limbs[11] = {};
    for (int i = 0; i < 11; ++i) {
      const LimbDef& d = kRig[i];
      GameObject* limb = GameObject::Create(d.name, d.parent < 0 ? root.get() : limbs[d.parent]);
      limb->transform().SetLocalPosition(Vec3{d.local.x, d.local.y, 0});
      limb->AddComponent<Rigidbody>()->SetBodyType(dead ? BodyType::Dynamic : BodyType::Kinematic);
      if (d.size.x == d.size.y) {
        auto* c = limb->AddComponent<CircleCollider>();
        c->SetRadius(d.size.x * 0.5f);
        c->SetOffset(d.offset);
      } else {
        auto* c = limb->AddComponent<BoxCollider>();
        c->SetSize(d.size);
        c->SetOffset(d.offset);
      }
      if (d.parent >= 0) {
        auto* h = limb->AddComponent<HingeJoint>();
        h->SetConnectedBody(limbs[d.parent]->GetComponent<Rigidbody>());
        h->SetUseLimits(true);
        h->SetLimits(d.lower, d.upper);
      }
      limbs[i] = limb;
      if (walker) walker->limbs[i] = limb;
    }
    return root;
  }

  Engine engine_;
};

// Both worlds are built side by side and stepped in alternating blocks of kBlock steps,
// so that whatever else the machine is doing weighs on both alike; each world's cost
// is the median of its block times.
constexpr int kBlock = 10;

void BM_Ragdolls(benchmark::State& state, bool dead, int n) {
  BareScene bare(n, dead);
  OurScene ours(n, dead);
  float t = 0;
  for (int i = 0; i < kWarmupSteps; ++i) {
    bare.Step(t += kStep);
    ours.Step();
  }
  const bench::PairedCost cost = bench::TimeAlternating(
      state, kBlock, [&] { bare.Step(t += kStep); }, [&] { ours.Step(); });
  // The row names its ragdolls: their limbs must all be in the simulation.
  const size_t bodies = PhysicsWorld::Current().bodyCount();
  if (bodies < size_t(n) * 11) {
    state.SkipWithError(
        ("only " + std::to_string(bodies) + " bodies for " + std::to_string(n) + " ragdolls").c_str());
    return;
  }
  const double b = cost.first, o = cost.second;
  state.counters["bare_us"] = b;
  state.counters["ours_us"] = o;
  state.counters["ratio"] = b > 0 ? o / b : 0;
  state.counters["limbs"] = double(n * 11);
  state.counters["contacts_bare"] = double(bare.world().GetContactCount());
  state.counters["contacts_ours"] = double(PhysicsWorld::Current().b2world().GetContactCount());
}

// Prints the usual table, then ours ÷ bare per state and N.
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
      rows_.push_back(Row{r.run_name.function_name, get("bare_us"), get("ours_us")});
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %12s %12s %8s\n", "scene", "bare us/step", "ours us/step", "ours/bare");
    for (const Row& r : rows_)
      std::printf("%-24s %12.1f %12.1f %8.3f\n", r.name.c_str(), r.bare, r.ours,
                  r.bare > 0 ? r.ours / r.bare : 0);
  }

 private:
  struct Row {
    std::string name;
    double bare, ours;
  };
  std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const char* st : {"alive", "dead"}) {
    const bool dead = std::string(st) == "dead";
    for (int n : {20, 100, 400}) {
      const std::string name = std::string("ragdolls/") + st + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(name.c_str(), BM_Ragdolls, dead, n)
          ->Iterations(n >= 400   ? 40
                       : n >= 100 ? 120
                                  : 400)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
