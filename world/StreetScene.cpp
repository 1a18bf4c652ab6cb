#include "world/StreetScene.h"

#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "world/Ground.h"
#include "world/Parallax.h"
#include "world/SpritePiece.h"
#include "world/StreetArt.h"

using namespace engine;

namespace {

SpriteRenderer* Put(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                    Vec3 scale, const std::string& layer, int order, Color color = Color::White) {
  return SpritePiece{sprite, pos, 0, scale, color, order, layer}.Place(parent, name);
}

}  // namespace

void StreetScene::RegisterTemplates() {
  Templates::Register("World/GroundStrip", [] {
    auto strip = GameObject::CreateDetached("GroundStrip");
    strip->SetTag("Ground");
    auto* box = strip->AddComponent<BoxCollider>();
    // The strip's top is the lane's walking height. It is deep, so that a limb
    // flung high by a blast cannot pass through it in one physics step.
    box->SetSize({600, 1.5f});
    box->SetOffset({0, -0.75f});
    auto* rb = strip->AddComponent<Rigidbody>();
    rb->SetBodyType(BodyType::Static);
    return strip;
  });
}

StreetScene::Built StreetScene::Build(float fromX, float toX, bool lanes) {
  StreetArt::Register();
  Built out;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3{0, kCameraY, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::FromHex("#070B1A");
  cam->AddComponent<CameraShaker>();
  out.camera = cam;

  // The sky and moon travel with the camera.
  out.sky = Put(cam, "Sky", "Street/Sky", {0, 0, 30}, {260, 5.5f, 1}, "Background", -100)->gameObject();
  Put(cam, "Moon", "Street/Moon", {5.2f, 3.0f, 29}, {1, 1, 1}, "Background", -90);

  GameObject* scenery = GameObject::Create("Scenery");
  // Skylines: tiles of 8 units, drifting with the camera at their depth.
  for (float x = fromX - 20; x < toX + 20; x += 7.9f) {
    SpriteRenderer* far =
        Put(scenery, "SkylineFar", "Street/SkylineFar", {x, -0.4f, 20}, {1, 0.62f, 1}, "Background", -80);
    far->gameObject()->AddComponent<Parallax>()->factor = 0.7f;
  }
  for (float x = fromX - 20; x < toX + 20; x += 7.9f) {
    SpriteRenderer* near = Put(scenery, "SkylineNear", "Street/SkylineNear", {x + 3.1f, -0.55f, 15},
                               {1.1f, 0.5f, 1}, "Background", -70);
    near->gameObject()->AddComponent<Parallax>()->factor = 0.4f;
  }
  // Fog bands in front of the skyline, tinted by the day's environment.
  for (int i = 0; i < 3; ++i) {
    out.fogs[i] = Put(cam, "Fog" + std::to_string(i), "Street/Fog", {-6.0f + i * 6.0f, -0.6f + 0.35f * i, 12},
                      {2.2f, 1.4f, 1}, "Scenery", -60 + i, Color{0.55f, 0.62f, 0.8f, 0.55f})
                      ->gameObject();
  }
  // Street lamps along the sidewalk, each with a glow.
  for (float x = fromX; x < toX; x += 9.0f) {
    Put(scenery, "Lamp", "Street/Lamp", {x, -0.75f, 5}, {1, 1, 1}, "Scenery", -40);
    SpriteRenderer* glow =
        Put(scenery, "LampGlow", "Street/Glow", {x + 0.32f, 1.75f, 5}, {2.4f, 2.4f, 1}, "Scenery", -39);
    glow->color = Color{1, 0.9f, 0.6f, 0.8f};
  }
  // Sidewalk and road: tiles of 4 units, top edge at the kerb line.
  for (float x = fromX - 8; x < toX + 8; x += 3.98f)
    Put(scenery, "Road", "Street/Road", {x, -6.0f, 2}, {1, 1.35f, 1}, "Scenery", -20);

  if (lanes) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3{(fromX + toX) * 0.5f, kGroundY, 0});
    ground->AddComponent<Ground>();
    out.ground = ground;
  }
  return out;
}
