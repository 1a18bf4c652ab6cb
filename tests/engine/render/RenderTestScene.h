#pragma once
// A small scene for render tests: an engine with a main camera at the origin
// (orthographicSize 5: 72 reference pixels per unit) and plain sprites whose
// red channel carries an id, so a test can read the drawing order back.
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::test {

class RenderScene {
 public:
  RenderScene() {
    system = &RenderSystem::Current();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3{0, 0, -10});
    camera = cam->AddComponent<Camera>();
    SpriteCanvas c(10, 10);
    c.Clear(Color::White);
    square = Sprite::Make(c.Finish("Test/Square", {0.5f, 0.5f}, 10));  // 1×1 unit
  }

  /// A 1×1-unit sprite at `pos`, tinted so that DrawOrder() reports `id`.
  SpriteRenderer* AddSprite(int id, Vec3 pos, int layer = SortingLayers::Default, int order = 0,
                            GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create("S" + std::to_string(id), parent);
    o->transform().SetPosition(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = square;
    r->color = IdColor(id);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  static Color IdColor(int id) { return {float(id) / 255.0f, 0, 0, 1}; }

  /// Ids of the test sprites in the order they were drawn.
  std::vector<int> DrawOrder() {
    const DrawList& list = system->BuildFrame();
    std::vector<int> ids;
    for (const DrawCommand& c : list.commands) {
      if (c.kind != DrawCommand::Kind::Triangles || c.texture != square.texture()) continue;
      for (uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; v += 6)
        ids.push_back(int(std::lround(list.vertices[v].color.r * 255)));
    }
    return ids;
  }

  Engine engine;
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
  Sprite square;
};

}  // namespace engine::test
