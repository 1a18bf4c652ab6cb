// Per-frame cost of the engine core: 10,000 objects of 5 components each.
// Two of the five components update every frame, one every physics step; the
// rest are data only, as most of a ragdoll's components are.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

class Mover : public ComponentT<Mover> {
 public:
  float speed = 0.1f;
  void Update() override { transform().Translate({speed * Time::deltaTime(), 0}); }
};
class Counter : public ComponentT<Counter> {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};
class Stepper : public ComponentT<Stepper> {
 public:
  float acc = 0;
  void FixedUpdate() override { acc += Time::deltaTime(); }
};
class Data : public ComponentT<Data> {
 public:
  float value = 1;
};

void BuildScene(int objects) {
  for (int i = 0; i < objects; ++i) {
    GameObject* o = GameObject::Create("Object");
    o->AddComponent<Mover>();
    o->AddComponent<Counter>();
    o->AddComponent<Stepper>();
    o->AddComponent<Data>();
    o->AddComponent<Data>();
  }
}

void BM_Frame(benchmark::State& state) {
  Engine engine;
  BuildScene(int(state.range(0)));
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects every frame (effects, shells, stains).
void BM_CreateDestroy(benchmark::State& state) {
  Engine engine;
  BuildScene(10000);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      GameObject* o = GameObject::Create("Shell");
      o->AddComponent<Mover>();
      Destroy(o, 0.1f);
    }
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
