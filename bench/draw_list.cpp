// Draw-list build time, headless: 5,000 sprites (ragdoll limbs in sorting
// groups, loose props, a few off screen) through the main camera, plus 300
// painter rectangles standing in for widgets.
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

std::vector<Sprite> MakeSprites(int kinds) {
  std::vector<Sprite> out;
  for (int k = 0; k < kinds; ++k) {
    SpriteCanvas c(32, 32);
    c.Fill(Shape::Rect(2, 2, 28, 28, 6), Paint::Solid({0.3f + 0.05f * k, 0.5f, 0.4f, 1}));
    out.push_back(Sprite::Make(c.Finish("Bench/" + std::to_string(k), {0.5f, 0.5f}, 64)));
  }
  return out;
}

// `sprites` sprites: groups of 10 limbs under a body with a SortingGroup when
// `grouped`, otherwise loose. About a tenth lie outside the view.
void BuildScene(int sprites, bool grouped, const std::vector<Sprite>& kinds) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Random rnd(7);
  GameObject* body = nullptr;
  for (int i = 0; i < sprites; ++i) {
    if (grouped && i % 10 == 0) {
      body = GameObject::Create("Zombie");
      body->transform().SetPosition(Vec3{rnd.Range(-10.0f, 10.0f), rnd.Range(-4.5f, 4.5f), 0});
      body->AddComponent<SortingGroup>()->sortingOrder = rnd.Range(0, 8);
    }
    GameObject* o = GameObject::Create("Limb", grouped ? body : nullptr);
    o->transform().SetLocalPosition(grouped ? Vec3{rnd.Range(-0.4f, 0.4f), rnd.Range(-0.8f, 0.8f), 0}
                                            : Vec3{rnd.Range(-10.0f, 10.0f), rnd.Range(-5.5f, 5.5f), 0});
    o->transform().SetLocalRotation(rnd.Range(-30.0f, 30.0f));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = kinds[size_t(rnd.Range(0, int(kinds.size())))];
    r->sortingOrder = rnd.Range(-3, 4);
  }
}

void AddWidgets(RenderSystem& rs, int rects) {
  rs.AddPainter(100, [rects](DrawList& list) {
    for (int i = 0; i < rects; ++i)
      list.AddRect(float(i % 20) * 60, float(i / 20) * 40, 50, 30, {0.1f, 0.1f, 0.1f, 0.7f});
  });
}

void BM_BuildFrame(benchmark::State& state) {
  Engine engine;
  RenderSystem& rs = RenderSystem::Current();
  const auto kinds = MakeSprites(int(state.range(2)));
  BuildScene(int(state.range(0)), state.range(1) != 0, kinds);
  AddWidgets(rs, 300);
  engine.Frame(1 / 60.f);  // warm the buffers
  for (auto _ : state) benchmark::DoNotOptimize(rs.BuildFrame().vertices.data());
  state.counters["drawn"] = rs.stats().drawn;
  state.counters["culled"] = rs.stats().culled;
  state.counters["commands"] = double(rs.drawList().commands.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// args: sprites, grouped (0/1), distinct sprite images
BENCHMARK(BM_BuildFrame)
    ->Args({5000, 1, 1})
    ->Args({5000, 1, 16})
    ->Args({5000, 0, 16})
    ->Unit(benchmark::kMicrosecond);

// The same scene while every limb moves each frame (transform caches refreshed).
void BM_BuildFrameMoving(benchmark::State& state) {
  Engine engine;
  RenderSystem& rs = RenderSystem::Current();
  const auto kinds = MakeSprites(16);
  BuildScene(5000, true, kinds);
  AddWidgets(rs, 300);
  std::vector<GameObject*> bodies;
  for (GameObject* o : engine.world().roots())
    if (o->name() == "Zombie") bodies.push_back(o);
  engine.Frame(1 / 60.f);
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (GameObject* b : bodies) b->transform().Translate({0.001f, t > 100 ? -0.001f : 0.0f});
    benchmark::DoNotOptimize(rs.BuildFrame().vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_BuildFrameMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
