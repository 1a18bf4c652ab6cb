// What constant gunfire adds to a frame of the running game.
//
// Two copies of the same street are built side by side, each with 20 zombies
// standing on the lanes ahead of the guns (they never die: their health is
// huge). In "quiet" the guns stay silent; in "firing" a full-auto rifle and a
// pellet gun shoot at their rate every frame, so the frame carries the rays,
// the limb hits and knock-backs, the traces, the muzzle flashes, the ejected
// cases (up to their 10 s lifetime) and the blood sprays and stains. The two
// are run in alternating blocks of frames so that whatever else the machine is
// doing weighs on both alike; each one's cost is the median of its block
// times, and the table at the end gives firing ÷ quiet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AlternatingBlocks.h"
#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/audio/StandardSounds.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "tools/ToolTemplates.h"
#include "weapons/BulletShell.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTemplates.h"
#include "world/Ground.h"
#include "world/ProjectLayers.h"
#include "world/StreetScene.h"

using namespace engine;

namespace {

constexpr int kZombies = 20;
constexpr int kWarmupFrames = 600;  // 10 s: the cases on the road reach their steady number
constexpr int kBlock = 10;
constexpr float kFrame = 1.0f / 60;

// Keeps a mounted gun shooting: a full magazine and a trigger pull every frame.
class Trigger : public ComponentT<Trigger> {
 public:
  Ref<Weapon> gun;
  void Update() override {
    if (Weapon* w = gun.get()) {
      w->ammo = w->capacity;
      w->Fire();
    }
  }
};

class Street {
 public:
  explicit Street(bool firing) {
    Random::Global().Seed(3);
    StreetScene::Build(-10, 30, true);
    engine_.Frame(kFrame);  // the lanes are laid
    const std::string kind = ZombieKinds::All().front().name;
    for (int i = 0; i < kZombies; ++i) {
      GameObject* lane = Ground::groundColliders[size_t(i % 4)].get();
      const float y = lane ? lane->transform().position().y : 0;
      GameObject* z = Templates::Instantiate("Zombies/" + kind, Vec3{3.0f + 0.45f * float(i), y + 0.05f, 0});
      if (Zombie* brain = z ? z->GetComponent<Zombie>() : nullptr) brain->health = 1e9f;
    }
    int lane = 0;
    for (const char* name : {"Weapons/M4A1", "Weapons/AA12"}) {
      GameObject* strip = Ground::groundColliders[size_t(lane)].get();
      const float y = strip ? strip->transform().position().y : 0;
      GameObject* gun = Templates::Instantiate(name, Vec3{0, y + 1.1f, 0});
      Weapon* w = gun->GetComponent<Weapon>();
      // Cases fall on the lane the gun stands on, as the player's do.
      if (BulletShell* shell = w->bulletShell.get())
        shell->gameObject()->SetLayer(std::clamp(Ground::BodyLayerOf(*strip) + shell->colliderLayer, 24, 31));
      if (firing) GameObject::Create("Trigger")->AddComponent<Trigger>()->gun = Ref<Weapon>(w);
      lane += 2;
    }
    for (int i = 0; i < kWarmupFrames; ++i) Frame();
  }

  void Frame() {
    engine_.MakeCurrent();
    engine_.Frame(kFrame);
  }
  size_t objects() const {
    size_t n = 0;
    World::Current().ForEachActive([&](GameObject*) {
      ++n;
      return true;
    });
    return n;
  }

 private:
  Engine engine_;
};

void BM_Firing(benchmark::State& state) {
  Street quiet(false);
  Street firing(true);
  const bench::PairedCost cost = bench::TimeAlternating(
      state, kBlock, [&] { quiet.Frame(); }, [&] { firing.Frame(); });
  const double q = cost.first, f = cost.second;
  state.counters["quiet_us"] = q;
  state.counters["firing_us"] = f;
  state.counters["ratio"] = q > 0 ? f / q : 0;
  quiet.Frame();
  state.counters["objects_quiet"] = double(quiet.objects());
  firing.Frame();
  state.counters["objects_firing"] = double(firing.objects());
  std::printf("\n%-12s %14s %14s %10s\n", "zombies", "quiet us/frame", "firing us/frame", "firing/quiet");
  std::printf("%-12d %14.1f %14.1f %10.3f\n", kZombies, q, f, q > 0 ? f / q : 0);
}

}  // namespace

int main(int argc, char** argv) {
  ProjectLayers::Install();
  StandardSounds::RegisterAll();
  StreetScene::RegisterTemplates();
  ZombieKinds::Register();
  ToolTemplates::Register();
  WeaponTemplates::Register();
  benchmark::RegisterBenchmark("firing/20zombies", BM_Firing)->Iterations(300)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
