#include "world/StreetScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Gradient.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "world/Bookmark.h"
#include "world/Ground.h"
#include "world/Parallax.h"
#include "world/ProjectLayers.h"
#include "world/SceneDressing.h"
#include "world/SceneryRandom.h"
#include "world/SpritePiece.h"
#include "world/StreetArt.h"
#include "world/StreetSounds.h"

using namespace engine;

namespace {

constexpr float kBrokenLampChance = 0.2f;  // a lamp whose glow is out
constexpr float kAmbienceSeconds = 8;      // long enough for the longest far-off sound
constexpr float kQuietChance = 0.35f;      // a visit that opens without one

SpriteRenderer* Put(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                    Vec3 scale, const std::string& layer, int order, Color color = Color::White) {
  return SpritePiece{sprite, pos, 0, scale, color, order, layer}.Place(parent, name);
}

// A picker of the look of one sprite, with the designers' palettes.
struct Dress {
  Gradient skylineTints;  // the far skyline's tint: from plain night blue to a violet haze
  Gradient lampColors;    // a lamp's glow: sodium orange to a cold white
  Bookmark props = Bookmark::Load("street/props.json");

  Dress() {
    skylineTints.AddColorKey(0, Color::White);
    skylineTints.AddColorKey(0.6f, Color::FromHex("#C9D4FF"));
    skylineTints.AddColorKey(1, Color::FromHex("#D9C2FF"));
    lampColors.AddColorKey(0, Color{1, 0.72f, 0.38f, 1});
    lampColors.AddColorKey(0.5f, Color{1, 0.9f, 0.6f, 1});
    lampColors.AddColorKey(1, Color{0.82f, 0.9f, 1, 1});
    lampColors.AddAlphaKey(0, 0.85f);
    lampColors.AddAlphaKey(1, 0.7f);
  }
  // `sprites` may be empty: the picker then sets only the colour.
  RelatedSprite* Picker(SpriteRenderer* renderer, const std::vector<std::string>& sprites) const {
    auto* pick = renderer->gameObject()->AddComponent<RelatedSprite>();
    pick->spriteRenderer = Ref<SpriteRenderer>(renderer);
    for (const std::string& name : sprites) pick->sprites.push_back(SpriteLibrary::Get(name));
    pick->colors = Gradient::TwoColors(renderer->color, renderer->color);
    return pick;
  }
};

std::vector<std::string> SkylineNames(const std::string& row) {
  std::vector<std::string> out;
  for (int v = 1; v <= StreetArt::kSkylineVariants; ++v) out.push_back(row + std::to_string(v));
  return out;
}

// The lamp's trigger area: someone walking under it makes the glow flicker.
void MakeFlicker(GameObject* lamp) {
  lamp->SetLayer(ProjectLayers::kScenery);
  auto* rb = lamp->AddComponent<Rigidbody>();  // not static, so kinematic walkers meet it too
  rb->SetGravityScale(0);
  rb->SetConstraints(kFreezeAll);
  auto* area = lamp->AddComponent<BoxCollider>();
  area->SetSize({1.0f, 3.0f});
  area->SetOffset({0.3f, 1.5f});
  area->SetTrigger(true);
  auto* animator = lamp->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("street_lamp"));
  auto* trigger = lamp->AddComponent<AnimatorTrigger>();
  trigger->animator = Ref<Animator>(animator);
  trigger->animationClip = "Flicker";
}

// A template of a prop: its picture on the sidewalk, gone on a visit with `chance`.
std::unique_ptr<GameObject> Prop(const std::string& name, const std::string& sprite, float scale,
                                 float chance) {
  auto root = GameObject::CreateDetached(name);
  SpriteRenderer* look =
      SpritePiece{sprite, {}, 0, {scale, scale, 1}, Color::White, -41, "Scenery"}.Place(root.get(), "Sprite");
  (void)look;
  root->AddComponent<RandomDestroy>()->chance = chance;
  return root;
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
  StreetArt::Register();
  Templates::Register("Street/Props/Bin", [] { return Prop("Bin", "Street/Bin", 1, 0.4f); });
  Templates::Register("Street/Props/Hydrant", [] { return Prop("Hydrant", "Street/Hydrant", 1, 0.5f); });
  Templates::Register("Street/Props/Bench", [] { return Prop("Bench", "Street/Bench", 1, 0.5f); });
  Templates::Register("Street/Props/Barrier", [] { return Prop("Barrier", "Street/Barrier", 1, 0.6f); });
  Templates::Register("Street/Props/Crates", [] { return Prop("Crates", "Street/Crates", 1, 0.5f); });
  Templates::Register("Street/Props/Car", [] {
    auto car = Prop("Car", "Street/Car", 0.9f, 0.45f);
    // Painted on every visit, a little darker than the paint chart.
    auto* paint = car->AddComponent<RelatedSprite>();
    paint->spriteRenderer = Ref<SpriteRenderer>(car->Find("Sprite")->GetComponent<SpriteRenderer>());
    paint->colors.AddColorKey(0, Color::FromHex("#8E2A22"));
    paint->colors.AddColorKey(0.25f, Color::FromHex("#2E4A7A"));
    paint->colors.AddColorKey(0.5f, Color::FromHex("#D8D8D0"));
    paint->colors.AddColorKey(0.75f, Color::FromHex("#3D5A3A"));
    paint->colors.AddColorKey(1, Color::FromHex("#C9A227"));
    paint->darkRatio = 0.2f;
    return car;
  });
}

StreetScene::Built StreetScene::Build(float fromX, float toX, bool lanes) {
  StreetArt::Register();
  StreetSounds::Register();
  Built out;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3{0, kCameraY, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::FromHex("#070B1A");
  cam->AddComponent<CameraShaker>();
  out.camera = cam;

  Dress dress;
  // The sky travels with the camera; the moon is full or thin, and a full moon
  // washes out the fainter stars.
  out.sky = Put(cam, "Sky", "Street/Sky", {0, 0, 30}, {260, 5.5f, 1}, "Background", -100)->gameObject();
  SpriteRenderer* moon = Put(cam, "Moon", "Street/Moon", {5.2f, 3.0f, 29}, {1, 1, 1}, "Background", -90);
  RelatedSprite* moonPick = dress.Picker(moon, {"Street/Moon", "Street/Moon", "Street/MoonCrescent"});
  SpriteRenderer* stars =
      Put(cam, "Stars", "Street/Stars", {0, 2.9f, 29.5f}, {2.4f, 1.3f, 1}, "Background", -95);
  RelatedSprite* starPick = dress.Picker(stars, {"Street/Stars"});
  starPick->refSpritesForMatching = Ref<RelatedSprite>(moonPick);
  starPick->spritesForMatching = {SpriteLibrary::Get("Street/Moon")};
  starPick->spritesForMatched = {SpriteLibrary::Get("Street/StarsFaint")};

  GameObject* scenery = GameObject::Create("Scenery");
  out.material = Material::Create("Street");
  // Skylines: tiles of 8 units, drifting with the camera at their depth, each
  // of one outline of its row; the near row takes the far row's tint, darker.
  std::vector<RelatedSprite*> farTiles;
  for (float x = fromX - 20; x < toX + 20; x += 7.9f) {
    SpriteRenderer* far =
        Put(scenery, "SkylineFar", "Street/SkylineFar1", {x, -0.4f, 20}, {1, 0.62f, 1}, "Background", -80);
    far->material = out.material;
    far->gameObject()->AddComponent<Parallax>()->factor = 0.7f;
    RelatedSprite* pick = dress.Picker(far, SkylineNames("Street/SkylineFar"));
    pick->colors = dress.skylineTints;
    farTiles.push_back(pick);
  }
  size_t tile = 0;
  for (float x = fromX - 20; x < toX + 20; x += 7.9f, ++tile) {
    SpriteRenderer* near = Put(scenery, "SkylineNear", "Street/SkylineNear1", {x + 3.1f, -0.55f, 15},
                               {1.1f, 0.5f, 1}, "Background", -70);
    near->material = out.material;
    near->gameObject()->AddComponent<Parallax>()->factor = 0.4f;
    RelatedSprite* pick = dress.Picker(near, SkylineNames("Street/SkylineNear"));
    if (tile < farTiles.size()) pick->refColors = Ref<RelatedSprite>(farTiles[tile]);
    pick->darkRatio = 0.25f;
  }
  // Fog bands in front of the skyline, tinted by the day's environment.
  for (int i = 0; i < 3; ++i) {
    out.fogs[i] = Put(cam, "Fog" + std::to_string(i), "Street/Fog", {-6.0f + i * 6.0f, -0.6f + 0.35f * i, 12},
                      {2.2f, 1.4f, 1}, "Scenery", -60 + i, Color{0.55f, 0.62f, 0.8f, 0.55f})
                      ->gameObject();
  }
  // Street lamps along the sidewalk, each with a glow of its own colour; some
  // are broken. On the menu's street a lit one flickers as a walker passes
  // under it; a day's street keeps its physics for the fight (a trigger body
  // per lamp along the whole street would join every wave's broad phase).
  for (float x = fromX; x < toX; x += 9.0f) {
    SpriteRenderer* lamp = Put(scenery, "Lamp", "Street/Lamp", {x, -0.75f, 5}, {1, 1, 1}, "Scenery", -40);
    lamp->material = out.material;
    SpriteRenderer* glow =
        Put(lamp->gameObject(), "Glow", "Street/Glow", {0.32f, 2.5f, 0}, {2.4f, 2.4f, 1}, "Scenery", -39);
    RelatedSprite* tint = dress.Picker(glow, {});
    tint->colors = dress.lampColors;
    // Set before it wakes: the draw is made when it does.
    glow->gameObject()->SetActive(false);
    glow->gameObject()->AddComponent<RandomDestroy>()->chance = kBrokenLampChance;
    glow->gameObject()->SetActive(true);
    if (!lanes) MakeFlicker(lamp->gameObject());
  }
  // Two spots between every two lamps, each with a prop from the designers'
  // list; each prop may be gone.
  for (float x = fromX + 2.5f; x < toX; x += 4.5f) {
    if (dress.props.objectList.empty()) break;
    Random& rng = SceneryRandom::Get();
    const std::string& path = rng.Pick(dress.props.objectList);
    if (GameObject* prop = Templates::Instantiate(path, Vec3{x + rng.Range(-1.0f, 1.0f), -0.72f, 6}, 0)) {
      prop->SetParent(scenery, true);
      for (SpriteRenderer* look : prop->GetComponentsInChildren<SpriteRenderer>())
        look->material = out.material;
    }
  }
  // Now and then a far-off sound as the screen opens: played once, then gone.
  GameObject* ambience = GameObject::Create("Ambience");
  ambience->SetActive(false);
  auto* voice = ambience->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  voice->volume = 0.5f;
  auto* pickSound = ambience->AddComponent<RandomAudio>();
  pickSound->audioSource = Ref<AudioSource>(voice);
  pickSound->audios = {"Ambience/Siren",   "Ambience/Wind",  "Animals/DogBark1",
                       "Animals/DogBark2", "Zombies/Groan1", "Zombies/Groan3"};
  ambience->AddComponent<DestroyAfter>()->life = kAmbienceSeconds;
  ambience->AddComponent<RandomDestroy>()->chance = kQuietChance;
  ambience->SetActive(true);
  // Sidewalk and road: tiles of 4 units, top edge at the kerb line.
  for (float x = fromX - 8; x < toX + 8; x += 3.98f)
    Put(scenery, "Road", "Street/Road", {x, -6.0f, 2}, {1, 1.35f, 1}, "Scenery", -20)->material =
        out.material;

  if (lanes) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3{(fromX + toX) * 0.5f, kGroundY, 0});
    ground->AddComponent<Ground>();
    out.ground = ground;
  }
  return out;
}
