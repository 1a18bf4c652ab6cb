/*
 * Builds the drone's assets in code and files them under names. Hull and Rotor draw the sprites,
 * Fly synthesizes the two flight clips, and Gun and Build assemble the objects. The parts find
 * each other by those names: Build looks up sprites and clips, and gives the drone the gun's
 * template name rather than a gun. The name strings therefore have to agree between Register, Gun
 * and Build.
 */
#include "tools/DroneTemplate.h"

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "tools/Drone.h"
#include "weapons/FirearmBuilder.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponArt.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {

Color Hex(const char* h) {
  return Color::FromHex(h);
}
const Color kOutline{0.05f, 0.05f, 0.07f, 0.9f};

// ---- art ----

// The hull seen from the side: a flat grey body with a camera eye and two arms.
SpriteImage Hull() {
  // Canvas y grows downwards: the motor housings start at y 4 and the gun mount hangs from y 44.
  // Later shapes cover earlier ones, so the body hides the middle of the arms.
  SpriteCanvas c(128, 56);
  c.Fill(Shape::Rect(4, 10, 120, 8, 3), Paint::Solid(Hex("#3A3F4A")));  // the arms
  c.Fill(Shape::Rect(8, 4, 8, 14, 2), Paint::Solid(Hex("#22262E")));    // motor housings
  c.Fill(Shape::Rect(112, 4, 8, 14, 2), Paint::Solid(Hex("#22262E")));
  c.Fill(Shape::Polygon({{30, 16}, {98, 16}, {90, 44}, {38, 44}}),
         Paint::Linear({0, 16}, Hex("#9AA3AF"), {0, 44}, Hex("#4A505C")));
  c.Stroke(Shape::Polygon({{30, 16}, {98, 16}, {90, 44}, {38, 44}}), 2, Paint::Solid(kOutline));
  c.Fill(Shape::Rect(44, 22, 40, 5, 2), Paint::Solid(Hex("#F2C14E")));
  c.Fill(Shape::Circle({86, 36}, 6), Paint::Radial({84, 34}, 7, Hex("#8FE3FF"), Hex("#1D4E89")));
  c.Fill(Shape::Rect(60, 44, 8, 10), Paint::Solid(Hex("#22262E")));  // gun mount
  return c.Finish("Pets/Drone", {0.5f, 0.5f}, 100);
}

// A rotor's blur: a thin bright ellipse, squeezed by the animation as it turns.
SpriteImage Rotor() {
  SpriteCanvas c(56, 10);
  c.Fill(Shape::Ellipse({28, 5}, 27, 3),
         Paint::Radial({28, 5}, 27, Color{0.85f, 0.88f, 0.92f, 0.9f}, Color{0.6f, 0.65f, 0.7f, 0.15f}));
  return c.Finish("Pets/DroneRotor", {0.5f, 0.5f}, 100);
}

// ---- sounds ----

// Rotors winding up (leaving) or down (arriving): a buzzing saw sweep over wind noise.
ClipPtr Fly(const char* name, float f0, float f1) {
  // Seeding from the clip's name gives the same noise each time a clip is made, and different
  // noise for the two clips.
  Random rng(Synth::Seed(name));
  Synth::Buffer b = Synth::Tone(1.1f, f0, f1, Synth::Wave::Saw);
  // The saw is filtered before the wind is mixed in, so this low-pass doesn't touch the wind,
  // which has its own band around 900.
  Synth::Apply(b, Synth::Filter::LowPass, 1400);
  Synth::Tremolo(b, 38, 0.5f);
  Synth::Buffer wind = Synth::WhiteNoise(1.1f, rng);
  Synth::Apply(wind, Synth::Filter::BandPass, 900, -1, 0.8f);
  Synth::Mix(b, wind, 0, 0.4f);
  Synth::Envelope(b, {0.15f, 0.3f, 0.6f});
  // The level is set after mixing and shaping, so both clips peak alike; the fade that follows can
  // just lower the tail.
  Synth::Normalize(b, 0.45f);
  Synth::FadeOut(b, 0.2f);
  return Synth::MakeClip(name, b);
}

// ---- the template ----

std::unique_ptr<GameObject> Gun() {
  // At 600 rounds a minute the gun could fire every 0.1 s, so the drone's 1 s interval sets the
  // pace. Ten rounds are thus ten shot attempts with a target before it leaves to reload.
  FirearmTuning t;
  t.name = "DroneGun";
  t.art = "smg";
  t.tint = "#2A2C30";
  t.length = 0.5f;
  t.damage = 28;
  t.penetration = 100;
  t.stoppingPower = 35;
  t.capacity = 10;
  t.rpm = 600;
  t.automatic = true;
  t.autoCocking = true;
  t.recoil = 0;
  t.shakePower = 0;
  t.fireAudio = "Weapons/AutoShot";
  auto gun = FirearmBuilder::Build(t);
  Weapon* weapon = gun->GetComponent<Weapon>();
  weapon->hitBy = "Drone";
  if (AudioSource* sound = weapon->audioSource.get()) sound->volume = 0.6f;
  return gun;
}

SpriteRenderer* AddSprite(GameObject* parent, const char* name, const char* sprite, int order, Vec3 at = {},
                          float scale = 1) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({scale, scale, 1});
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Get(sprite);
  r->sortingOrder = order;
  return r;
}

std::unique_ptr<GameObject> Build() {
  auto root = GameObject::CreateDetached("Drone");
  root->SetTag("Pet");
  root->SetLayer(ProjectLayers::kPet);
  // Kinematic because Drone::Update sets the position itself; gravity and pushes must not move it.
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  root->AddComponent<SortingGroup>()->sortingOrder = 40;
  // Its sight: ahead of it over every lane.
  auto* sight = root->AddComponent<BoxCollider>();
  // Width 10 centred 5.5 ahead spans 0.5 to 10.5 in front of the drone, and height 5 reaches 2.5
  // up and down.
  sight->SetSize({10, 5});
  sight->SetOffset({5.5f, 0});
  // As a trigger it reports zombies to Drone's OnTriggerEnter and OnTriggerExit without blocking
  // them.
  sight->SetTrigger(true);
  auto* engineSound = root->AddComponent<AudioSource>();
  // The source just carries the one-shot clips of Leave and Enter, so nothing should sound at
  // spawn.
  engineSound->playOnAwake = false;

  // "Body" is what the playground's pet switch hides; its own sprite is the bar's icon.
  GameObject* body = GameObject::Create("Body", root.get());
  auto* hull = body->AddComponent<SpriteRenderer>();
  hull->sprite = SpriteLibrary::Get("Pets/Drone");
  hull->sortingOrder = 2;
  // The drone's point follows the player's feet; it flies at head height above it.
  body->transform().SetLocalPosition({0, 1.3f, 0});
  body->transform().SetLocalScale({0.8f, 0.8f, 1});
  // The housings in the hull sprite are centred at x 12 and 116, 52 pixels either side of the
  // middle of the 128 wide canvas, which gives 0.52 at 100 pixels per unit. Order 3 draws the
  // rotors over the hull's 2.
  AddSprite(body, "RotorFront", "Pets/DroneRotor", 3, {0.52f, 0.2f, 0});
  AddSprite(body, "RotorBack", "Pets/DroneRotor", 3, {-0.52f, 0.2f, 0});
  // The gun hangs under the hull; its template is mounted when the drone comes up.
  GameObject* mount = GameObject::Create("GunMount", body);
  mount->transform().SetLocalPosition({0.05f, -0.3f, 0});
  // Together with the body's 0.8 this shows the gun at 1.5 * 0.8 = 1.2 times its own size.
  mount->transform().SetLocalScale({1.5f, 1.5f, 1});

  auto* animator = root->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("drone"));
  auto* drone = root->AddComponent<Drone>();
  drone->animator = Ref<Animator>(animator);
  drone->engineAudioSource = Ref<AudioSource>(engineSound);
  drone->outAudio = AudioLibrary::Get("Pets/DroneOut");
  drone->inAudio = AudioLibrary::Get("Pets/DroneIn");
  // `weapon` stays unset here, which is what makes Drone::Awake create the gun under `gunMount`.
  drone->weaponTemplate = "Pets/DroneGun";
  drone->gunMount = Ref<GameObject>(mount);
  drone->fireInterval = 1;
  drone->reloadTime = 5;
  return root;
}

}  // namespace

// Sprites and clips are registered ahead of the templates whose builders look them up.
void DroneTemplate::Register() {
  SpriteLibrary::Register("Pets/Drone", Hull);
  SpriteLibrary::Register("Pets/DroneRotor", Rotor);
  // Leaving sweeps the pitch up from 140 to 320, arriving sweeps it down from 320 to 150.
  AudioLibrary::Register("Pets/DroneOut", [] { return Fly("Pets/DroneOut", 140, 320); });
  AudioLibrary::Register("Pets/DroneIn", [] { return Fly("Pets/DroneIn", 320, 150); });
  // Name, art, tint and length repeat the values in Gun(), so a change to one belongs in both.
  WeaponArt::RegisterGun("DroneGun", "smg", "#2A2C30", 0.5f);
  Templates::Register("Pets/DroneGun", Gun);
  Templates::Register("Pets/Drone", Build);
}
