/*
 * Builds the tools, throwables, blasts and their sounds in code and registers a builder for each
 * under a path. A builder assembles a detached object with its children, wires the components to
 * one another and hands over ownership of the root. Templates refer to each other by path through
 * TemplateRef, which gives chains such as the held grenade, the thrown grenade, its explosion, and
 * the explosion's flash and crater. Register is the entry point; it sets up art and sounds before
 * the templates that fetch them by name.
 */
#include "tools/ToolTemplates.h"

#include <string>

#include "bodies/BodyPartBurner.h"
#include "creatures/EffectLifetime.h"
#include "creatures/PetTemplates.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "tools/AnimalTrap.h"
#include "tools/BlastFlash.h"
#include "tools/BurningArea.h"
#include "tools/CellPhone.h"
#include "tools/DroneTemplate.h"
#include "tools/DuckGrenade.h"
#include "tools/Explosion.h"
#include "tools/ExplosiveDevice.h"
#include "tools/GroundSaw.h"
#include "tools/SpikeBarrier.h"
#include "tools/Spin.h"
#include "tools/StunExplosion.h"
#include "tools/Tool.h"
#include "tools/ToolArt.h"
#include "tools/Turret.h"
#include "weapons/FlamethowerFire.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {

using Detached = std::unique_ptr<GameObject>;

// A template already registered, as a reference field value (built on first use).
Ref<GameObject> TemplateRef(const char* path) {
  // The cast only fits the pointer to the field's type. The template is shared by whatever refers
  // to it, so it must not be changed through this reference.
  return Ref<GameObject>(const_cast<GameObject*>(Templates::Get(path)));
}

// The sprite sits on a child of its own, so position and scale affect the picture and not the
// colliders on the parent. Callers reach the new child through the returned renderer's
// gameObject().
SpriteRenderer* AddSprite(GameObject* parent, const char* name, const char* sprite, const char* layer,
                          int order, Vec3 position = {}, float scale = 1) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale({scale, scale, 1});
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Get(sprite);
  r->SetSortingLayer(layer);
  r->sortingOrder = order;
  return r;
}

// With a clip the source plays by itself when the object appears. Without one it stays silent, for
// a component that picks its own clips, such as the saw, the trap or the duck.
AudioSource* OneShotSource(GameObject* o, const char* clip = nullptr) {
  auto* src = o->AddComponent<AudioSource>();
  src->playOnAwake = clip != nullptr;
  if (clip) src->clip = AudioLibrary::Get(clip);
  return src;
}

// ---- sounds ----

ClipPtr Squeak(const char* name, float f0, float f1, float seconds) {
  // The tone slides from f0 to f1, so f0 below f1 gives a rising chirp (1400 to 2100 for the
  // phone) and f0 above f1 a falling one (900 to 520 for the quack). The envelope scales with the
  // length, so a 0.07 s bounce keeps the same shape as a 0.28 s quack.
  Synth::Buffer b = Synth::Tone(seconds, f0, f1, Synth::Wave::Triangle);
  Synth::Apply(b, Synth::Filter::LowPass, 3200);
  Synth::Envelope(b, {0.005f, seconds * 0.3f, seconds * 0.4f});
  Synth::Normalize(b, 0.5f);
  Synth::FadeOut(b, 0.02f);
  return Synth::MakeClip(name, b);
}

// The phone's crash: a hard plastic crack over a low thump.
ClipPtr PhoneCrash() {
  // The seed comes from a fixed name, so the noise does not vary from one build of the clip to the
  // next.
  Random rng(Synth::Seed("Tools/PhoneCrash"));
  Synth::Buffer crack = Synth::WhiteNoise(0.35f, rng);
  Synth::Apply(crack, Synth::Filter::HighPass, 1800);
  Synth::Envelope(crack, {0.001f, 0.04f, 0.25f});
  Synth::Buffer thump = Synth::Tone(0.35f, 120, 45, Synth::Wave::Sine);
  Synth::Envelope(thump, {0.002f, 0.05f, 0.25f});
  // The sum is written back into `crack`, and the loop stops at the shorter buffer. Normalizing
  // comes afterwards because adding two signals changes the peak.
  for (size_t i = 0; i < crack.size() && i < thump.size(); ++i) crack[i] = crack[i] * 0.6f + thump[i];
  Synth::Normalize(crack, 0.7f);
  return Synth::MakeClip("Tools/PhoneCrash", crack);
}

// Steel biting flesh: a burst of filtered noise over a falling whine.
ClipPtr SawCut(const char* name, float pitch, uint64_t seed) {
  // `pitch` moves the noise band and the whine together: at 0.85 the band centres on 1530 and the
  // whine falls from 2040 to 1275. The seed varies the noise, so the cuts differ in more than
  // pitch.
  Random rng(seed);
  Synth::Buffer b = Synth::WhiteNoise(0.22f, rng);
  Synth::Apply(b, Synth::Filter::BandPass, 1800 * pitch, -1, 1.2f);
  Synth::Buffer whine = Synth::Tone(0.22f, 2400 * pitch, 1500 * pitch, Synth::Wave::Saw);
  Synth::Apply(whine, Synth::Filter::LowPass, 4000);
  Synth::Mix(b, whine, 0, 0.35f);
  // Saturation depends on the level, so it comes before the envelope; the other way round it would
  // flatten the decay.
  Synth::Saturate(b, 2);
  Synth::Envelope(b, {0.003f, 0.05f, 0.15f});
  Synth::Normalize(b, 0.55f);
  Synth::FadeOut(b, 0.03f);
  return Synth::MakeClip(name, b);
}

// The trap's jaws slamming: a sharp click over a low metal clang.
ClipPtr TrapSnap() {
  // Click and clang get their own envelopes before they are mixed, so the click is over almost at
  // once while the clang rings on. One envelope on the mix would give both the same decay.
  Random rng(73);
  Synth::Buffer b = Synth::WhiteNoise(0.35f, rng);
  Synth::Apply(b, Synth::Filter::HighPass, 2500);
  Synth::Envelope(b, {0.001f, 0.01f, 0.03f});
  Synth::Buffer clang = Synth::Tone(0.35f, 420, 380, Synth::Wave::Square);
  Synth::Apply(clang, Synth::Filter::BandPass, 900, -1, 3);
  Synth::Envelope(clang, {0.002f, 0.04f, 0.3f});
  Synth::Mix(b, clang, 0, 0.6f);
  Synth::Normalize(b, 0.7f);
  Synth::FadeOut(b, 0.05f);
  return Synth::MakeClip("Tools/TrapSnap", b);
}

// Functions are registered here, not finished clips. Each name appears twice, as the library key
// and as the name of the clip, and the two should be kept equal.
void RegisterSounds() {
  AudioLibrary::Register("Tools/PhoneCrash", PhoneCrash);
  // Picking the phone up: two quick rising chirps.
  AudioLibrary::Register("Tools/PhonePickup", [] { return Squeak("Tools/PhonePickup", 1400, 2100, 0.16f); });
  // Three variants for the saw's `hitAudio` list: normal, lower and higher.
  AudioLibrary::Register("Tools/SawCut1", [] { return SawCut("Tools/SawCut1", 1.0f, 31); });
  AudioLibrary::Register("Tools/SawCut2", [] { return SawCut("Tools/SawCut2", 0.85f, 32); });
  AudioLibrary::Register("Tools/SawCut3", [] { return SawCut("Tools/SawCut3", 1.15f, 33); });
  AudioLibrary::Register("Tools/TrapSnap", TrapSnap);
  AudioLibrary::Register("Tools/DuckQuack", [] { return Squeak("Tools/DuckQuack", 900, 520, 0.28f); });
  AudioLibrary::Register("Tools/DuckBounceHard",
                         [] { return Squeak("Tools/DuckBounceHard", 1500, 1100, 0.12f); });
  AudioLibrary::Register("Tools/DuckBounceSoft",
                         [] { return Squeak("Tools/DuckBounceSoft", 1200, 1000, 0.07f); });
}

// ---- effects ----

// Sparks and the swelling fireball of a blast, with its bang.
Detached BlastEffect(const char* name, const char* flash, float size, const char* clip) {
  // The rate is zero, so the sparks come from the single burst of 40 at time 0. `size` scales only
  // the flash, not the sparks: at 1.6 the flash grows from 0.48 to 2.56. A null `clip` leaves the
  // effect silent.
  auto root = GameObject::CreateDetached(name);
  auto* sparks = root->AddComponent<ParticleEmitter>();
  sparks->looping = false;
  sparks->duration = 1;
  sparks->rateOverTime = 0;
  sparks->bursts = {ParticleBurst{0, 40}};
  sparks->lifetimeMin = 0.3f;
  sparks->lifetimeMax = 0.9f;
  sparks->speedMin = 3;
  sparks->speedMax = 9;
  sparks->spread = 360;
  sparks->gravityScale = 0.6f;
  sparks->startSizeMin = 0.05f;
  sparks->startSizeMax = 0.12f;
  sparks->startColor = Color{1, 0.75f, 0.3f, 1};
  OneShotSource(root.get(), clip);
  SpriteRenderer* fire = AddSprite(root.get(), "Flash", flash, "Effects", 10);
  auto* grow = fire->gameObject()->AddComponent<BlastFlash>();
  grow->seconds = 0.55f;
  grow->startScale = 0.3f * size;
  grow->endScale = 1.6f * size;
  return root;
}

// A blast whose kill zone is a box of `zone` (covering the lanes) centred on it.
Detached Blast(const char* name, float damage, float force, Vec2 zone, const char* effect, bool crater) {
  // The zone is centred on the root, so a width of 3.2 reaches 1.6 to either side. `effect` and
  // the crater are separate templates, and without `crater` the `holePrefab` field is left unset.
  auto root = GameObject::CreateDetached(name);
  auto* killzone = root->AddComponent<BoxCollider>();
  killzone->SetSize(zone);
  killzone->SetTrigger(true);
  killzone->SetEnabled(false);  // opened when the blast goes off
  auto* blast = root->AddComponent<Explosion>();
  blast->killzone = Ref<Collider>(killzone);
  blast->damage = damage;
  blast->force = force;
  blast->randomForceY = {0.5f, 2.0f};
  blast->effect = TemplateRef(effect);
  if (crater) blast->holePrefab = TemplateRef("Effects/Crater");
  return root;
}

// Drawn on the "Decals" layer. The template carries no lifetime component of its own, unlike the
// stun blast and the flame.
Detached Crater() {
  auto root = GameObject::CreateDetached("Crater");
  AddSprite(root.get(), "Sprite", "Blast/Crater", "Decals", 5, {0, 0.05f, 0}, 1.3f);
  return root;
}

// Unlike the kill zone of Blast, this area is enabled from the start, since StunExplosion acts on
// trigger entries during its first 0.2 s.
Detached StunBlast() {
  auto root = GameObject::CreateDetached("StunExplosion");
  auto* area = root->AddComponent<BoxCollider>();
  area->SetSize({3.5f, 5});
  area->SetTrigger(true);
  auto* stun = root->AddComponent<StunExplosion>();
  stun->minStunTime = 3;
  stun->maxStunTime = 5;
  // The lifetime belongs to the whole object and has to outlast both the 0.2 s of stunning and the
  // 0.7 s of the flash.
  root->AddComponent<EffectLifetime>()->seconds = 2;
  OneShotSource(root.get(), "Explosions/Blast2");
  SpriteRenderer* flash = AddSprite(root.get(), "Flash", "Blast/StunFlash", "Effects", 10);
  auto* grow = flash->gameObject()->AddComponent<BlastFlash>();
  grow->seconds = 0.7f;
  grow->startScale = 0.5f;
  grow->endScale = 4;
  return root;
}

// One trigger box on the root covers the fire. BurningArea gets it as `fireCollider`, and
// BodyPartBurner sits on the same object, so resizing the box changes the reach of both.
Detached BurningGround() {
  auto root = GameObject::CreateDetached("BurningGround");
  auto* area = root->AddComponent<BoxCollider>();
  area->SetSize({2.6f, 2});
  area->SetOffset({0, 0.3f});
  area->SetTrigger(true);
  auto* flames = root->AddComponent<ParticleEmitter>();
  flames->rateOverTime = 40;
  flames->lifetimeMin = 0.4f;
  flames->lifetimeMax = 0.8f;
  flames->speedMin = 1;
  flames->speedMax = 2.5f;
  flames->radius = 1.2f;
  flames->startColor = Color{1, 0.55f, 0.1f, 0.9f};
  auto* burning = root->AddComponent<BurningArea>();
  burning->ps = Ref<ParticleEmitter>(flames);
  burning->fireCollider = Ref<Collider>(area);
  burning->fire = TemplateRef("Effects/LimbFire");
  burning->damage = 2;
  burning->fireChance = 0.6f;
  burning->duration = 4;
  burning->burstForce = 300;
  // The heat of the flames: every limb that walks in is scorched, and a few more
  // catch fire, at most three each second.
  GameObject* heat = GameObject::Create("Heat", root.get());
  // The burner takes its damage from a DamageProfile, so the heat is described by a Weapon that
  // never fires a shot here: no muzzle, damage 1, and no penetration or stopping power.
  auto* scorch = heat->AddComponent<Weapon>();
  scorch->isTools = true;
  scorch->muzzle = Weapon::MuzzleKind::None;
  scorch->damage = 1;
  scorch->penetration = 0;
  scorch->stoppingPower = 0;
  auto* burner = root->AddComponent<BodyPartBurner>();
  burner->weapon = Ref<DamageProfile>(scorch);
  burner->burningdamage = 2;
  burner->burningChance = 0.3f;
  burner->burningLimit = 3;
  burner->resetAfterBurning = 1;
  OneShotSource(root.get(), "Fire/Crackle");
  SpriteRenderer* sprite = AddSprite(root.get(), "Flames", "Blast/Flames", "Effects", 8, {0, -0.1f, 0});
  auto* fade = sprite->gameObject()->AddComponent<BlastFlash>();
  // Taken from `duration`, which must be set first: 4 + 1 gives 5 s. Equal start and end scales
  // keep the flames at one size, and the sprite is not destroyed when the fade is done.
  fade->seconds = burning->duration + 1;
  fade->startScale = fade->endScale = 1.1f;
  fade->destroyWhenDone = false;
  return root;
}

// One puff of flame. Its area is a trigger, so it overlaps limbs instead of bouncing off them, and
// drag slows it down in flight.
Detached Flame() {
  auto root = GameObject::CreateDetached("Flame");
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetGravityScale(-0.1f);  // flames drift up a little
  rb->SetLinearDrag(1.5f);
  auto* area = root->AddComponent<CircleCollider>();
  area->SetRadius(0.18f);
  area->SetTrigger(true);
  auto* flame = root->AddComponent<FlamethowerFire>();
  flame->fire = TemplateRef("Effects/LimbFire");
  flame->damage = 1;
  flame->passChance = 0.5f;
  flame->fireChance = 0.3f;
  SpriteRenderer* sprite = AddSprite(root.get(), "Sprite", "Blast/Flame", "Effects", 9);
  sprite->color = Color{1, 1, 1, 0.9f};
  auto* grow = sprite->gameObject()->AddComponent<BlastFlash>();
  grow->seconds = 0.7f;
  grow->startScale = 0.4f;
  grow->endScale = 1.4f;
  grow->destroyWhenDone = false;
  // Equal to the 0.7 s growth of the sprite, so the object's lifetime and the picture end
  // together. If one is changed, the other should follow.
  root->AddComponent<EffectLifetime>()->seconds = 0.7f;
  return root;
}

// ---- tools ----

// A tool root: tagged "Player" on the tool layer, with a kinematic body so that
// its ghost's trigger area sees other tools, and the icon child "Sprite".
Detached ToolRoot(const char* name, const char* sprite, float scale = 1) {
  // `scale` reaches only the icon, so collider sizes set on the root stay in world units. The
  // child's name matters: Trap and TurretStand look up "Sprite" again.
  auto root = GameObject::CreateDetached(name);
  root->SetTag("Player");
  root->SetLayer(ProjectLayers::kTool);
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  AddSprite(root.get(), "Sprite", sprite, "Default", 20, {}, scale);
  return root;
}

// Adds the tool's own box and the Tool component. Tool::Awake takes a collider from the root
// object itself, so sensors and jaws go on child objects; on the root they could be mistaken for
// the tool's body.
Tool* PlacedTool(GameObject* root, Vec2 size, float health, bool damageable) {
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(size);
  // Half the height as offset puts the bottom edge at the root's origin: a box 0.9 high spans 0 to
  // 0.9.
  box->SetOffset({0, size.y * 0.5f});
  // Zombies meet tools through trigger contacts: a placed tool never shoves the ragdolls.
  box->SetTrigger(true);
  auto* tool = root->AddComponent<Tool>();
  tool->health = health;
  tool->damageable = damageable;
  if (damageable) {
    // Splinters flying off at each bite.
    GameObject* hit = GameObject::Create("HitEffect", root);
    hit->transform().SetLocalPosition({0, size.y * 0.6f, 0});
    auto* chips = hit->AddComponent<ParticleEmitter>();
    chips->looping = false;
    chips->rateOverTime = 0;
    chips->bursts = {ParticleBurst{0, 8}};
    chips->spread = 120;
    chips->speedMin = 1;
    chips->speedMax = 3;
    chips->gravityScale = 1;
    chips->startColor = Color{0.8f, 0.8f, 0.75f, 1};
    // Kept inactive as a pattern: Tool::Hurt clones it at each bite and switches the clone on, so
    // the burst comes from the clone.
    hit->SetActive(false);
    tool->hitEffect = Ref<GameObject>(hit);
  }
  return tool;
}

// Used directly for tools that need no behaviour beyond Tool. With `damageable` false, Hurt
// returns before it looks at health, so a health of 0 does not kill the checkpoint or the milk.
Detached Placed(const char* name, const char* sprite, Vec2 size, float health, bool damageable,
                float scale = 1) {
  auto root = ToolRoot(name, sprite, scale);
  PlacedTool(root.get(), size, health, damageable);
  return root;
}

// A barricade: zombies on its lane stop at it and chew it down.
Detached Barricade(const char* name, const char* sprite, Vec2 size, float health) {
  auto root = Placed(name, sprite, size, health, true);
  root->GetComponent<Tool>()->blocksLane = true;
  return root;
}

// A charge that blows when zombies come near: the mine, and the barrel that also bars its lane.
struct Charge {
  // Mine and Barrel fill this struct by position, so a field that is added or moved here must be
  // added or moved in both lists too.
  const char* name;
  const char* sprite;
  Vec2 size;
  float health;
  bool damageable;
  float damage, force;
  Vec2 zone;          // kill zone, covering the lanes
  float sensorWidth;  // the sensor reaches over every lane
  float delay;        // seconds from the first zombie to the blast
  const char* light;  // sprite of the armed light
  float lightHeight;
};

// Hangs three children on the tool: the light, the blast and the sensor. The ExplosiveDevice on
// the sensor holds references to the other two and to the Tool, so it is wired last, when all of
// them exist.
Detached Charged(const Charge& c) {
  auto root = ToolRoot(c.name, c.sprite);
  Tool* tool = PlacedTool(root.get(), c.size, c.health, c.damageable);
  GameObject* light = GameObject::Create("TriggerObject", root.get());
  AddSprite(light, "Light", c.light, "Effects", 21, {0, c.lightHeight, 0});
  // Light and blast start inactive and are handed to the device as `triggerObject` and
  // `explosion`.
  light->SetActive(false);
  // Configured like the objects made by Blast, but built as a child so that it is part of the tool
  // and stands where the tool stands. Changes to the common blast settings have to be made in both
  // places.
  GameObject* blastObject = GameObject::Create("Explosion", root.get());
  blastObject->transform().SetLocalPosition({0, 0.2f, 0});
  auto* killzone = blastObject->AddComponent<BoxCollider>();
  killzone->SetSize(c.zone);
  killzone->SetTrigger(true);
  killzone->SetEnabled(false);
  auto* blast = blastObject->AddComponent<Explosion>();
  blast->killzone = Ref<Collider>(killzone);
  blast->damage = c.damage;
  blast->force = c.force;
  blast->randomForceY = {0.5f, 2.0f};
  blast->effect = TemplateRef("Effects/ExplosionFx");
  blast->holePrefab = TemplateRef("Effects/Crater");
  blastObject->SetActive(false);
  GameObject* sensorObject = GameObject::Create("Sensor", root.get());
  // Both sensor and kill zone are 5 high and centred near the ground, the sensor spanning -2.5 to
  // 2.5.
  auto* sensor = sensorObject->AddComponent<BoxCollider>();
  sensor->SetSize({c.sensorWidth, 5});
  sensor->SetTrigger(true);
  auto* device = sensorObject->AddComponent<ExplosiveDevice>();
  device->trigger = Ref<Collider>(sensor);
  device->tool = Ref<Tool>(tool);
  device->explosion = Ref<GameObject>(blastObject);
  device->triggerObject = Ref<GameObject>(light);
  device->delay = c.delay;
  return root;
}

Detached Mine() {
  return Charged({"ClaymoreMine",
                  "Tools/ClaymoreMine",
                  {0.8f, 0.5f},
                  50,
                  false,
                  250,
                  1500,
                  {3.2f, 5},
                  0.6f,
                  0.3f,
                  "Tools/MineLight",
                  0.5f});
}

// The barrel bars its lane, and its fuse is long enough for a crowd to gather at it.
Detached Barrel() {
  // The kill zone is far wider than the sensor: zombies within 0.6 of the middle start the fuse,
  // and the blast covers 2.2 to either side. Being damageable, it can also be chewed down.
  auto root = Charged({"ExplosiveBarrel",
                       "Tools/ExplosiveBarrel",
                       {0.7f, 1},
                       60,
                       true,
                       350,
                       1800,
                       {4.4f, 5},
                       1.2f,
                       1.5f,
                       "Tools/MineLight",
                       1.05f});
  // Set here and not in Charged, because the mine shares that builder and does not get the flag.
  root->GetComponent<Tool>()->blocksLane = true;
  return root;
}

// Damageable like a barricade, but built with Placed, so `blocksLane` is not set here.
Detached Spikes() {
  auto root = Placed("SpikeBarrier", "Tools/SpikeBarrier", {1.2f, 0.6f}, 300, true);
  auto* spikes = root->AddComponent<SpikeBarrier>();
  spikes->tool = Ref<Tool>(root->GetComponent<Tool>());
  spikes->speed = 0.5f;
  return root;
}

// The saw: a spinning blade (the icon) half sunk in its housing, and the object
// that carries a cut's damage (named after the saw, so kills report it).
Detached Saw() {
  // Repeats the setup of ToolRoot because the icon needs its own height and sorting order. A
  // change to a tool's tag, layer or body type must be made here as well.
  auto root = GameObject::CreateDetached("GroundSaw");
  root->SetTag("Player");
  root->SetLayer(ProjectLayers::kTool);
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  // Order 19 puts the blade behind the housing at 21, which hides its lower part. The spin is on
  // this child alone, so the housing and the colliders stay still.
  SpriteRenderer* blade =
      AddSprite(root.get(), "Sprite", "Tools/GroundSaw", "Default", 19, {0, 0.3f, 0}, 0.55f);
  blade->gameObject()->AddComponent<Spin>()->degreesPerSecond = 900;
  AddSprite(root.get(), "Housing", "Tools/SawHousing", "Default", 21);
  Tool* tool = PlacedTool(root.get(), {0.9f, 0.5f}, 300, true);
  GameObject* cutter = GameObject::Create("GroundSaw", root.get());
  auto* weapon = cutter->AddComponent<Weapon>();
  weapon->isTools = true;
  weapon->muzzle = Weapon::MuzzleKind::None;
  auto* saw = root->AddComponent<GroundSaw>();
  saw->damage = 12;  // a strong blade: it wins the race against a zombie chewing at a steel barrier
  saw->sleep = 0.5f;
  saw->range = 0.5f;
  saw->weapon = Ref<Weapon>(weapon);
  saw->tool = Ref<Tool>(tool);
  saw->audioSource = Ref<AudioSource>(OneShotSource(root.get()));
  saw->hitAudio = {AudioLibrary::Get("Tools/SawCut1"), AudioLibrary::Get("Tools/SawCut2"),
                   AudioLibrary::Get("Tools/SawCut3")};
  return root;
}

// The trap: open jaws (the icon) and the shut jaws, with its own small collider
// for the zombie that steps in; the tool's box only serves placing.
Detached Trap() {
  // Neither health nor bites matter for the trap: it is not damageable. It shows one of two
  // pictures, the open jaws or the shut ones, and the AnimalTrap component holds both.
  auto root = ToolRoot("AnimalTrap", "Tools/AnimalTrap");
  Tool* tool = PlacedTool(root.get(), {0.9f, 0.3f}, 0, false);
  GameObject* shut = AddSprite(root.get(), "Shut", "Tools/AnimalTrapShut", "Default", 20)->gameObject();
  shut->SetActive(false);
  GameObject* jawsObject = GameObject::Create("Jaws", root.get());
  auto* jaws = jawsObject->AddComponent<BoxCollider>();
  // Narrower than the 0.9 placing box, so a zombie has to reach the middle. The offset of half the
  // height rests the jaws on the ground.
  jaws->SetSize({0.5f, 0.3f});
  jaws->SetOffset({0, 0.15f});
  jaws->SetTrigger(true);
  jaws->SetEnabled(false);  // armed once placed
  auto* trap = jawsObject->AddComponent<AnimalTrap>();
  // Relies on ToolRoot naming its icon child "Sprite".
  trap->open = Ref<GameObject>(root->Find("Sprite"));
  trap->close = Ref<GameObject>(shut);
  trap->col = Ref<Collider>(jaws);
  trap->tool = Ref<Tool>(tool);
  trap->audioSource = Ref<AudioSource>(OneShotSource(root.get()));
  trap->closeAudio = AudioLibrary::Get("Tools/TrapSnap");
  return root;
}

// The turret: a tripod stand (the icon) with a swivel on top; the gun hangs in the
// swivel's cradle, its magazine well on the mount. The detection area reaches
// far ahead over every lane. Drawn as one group so the gun sits on its cradle.
Detached TurretStand() {
  // The name is used elsewhere: Tool::Die compares the clone's name with "Turret(Clone)" to find
  // the bar button to remove. Renaming the root would break that match.
  auto root = ToolRoot("Turret", "Tools/Turret");
  root->AddComponent<SortingGroup>()->sortingOrder = 20;
  // Inside the sorting group orders count only among the turret's own sprites, so the stand drops
  // from 20 to 2, below the cradle at 3, and the group as a whole takes 20.
  root->Find("Sprite")->GetComponent<SpriteRenderer>()->sortingOrder = 2;
  Tool* tool = PlacedTool(root.get(), {1, 1.1f}, 400, true);
  tool->blocksLane = true;
  // Cradle, mount and smoke are children of this joint, so they turn with it while the stand keeps
  // still.
  GameObject* swivel = GameObject::Create("Joint", root.get());
  swivel->transform().SetLocalPosition({0, 0.78f, 0});
  AddSprite(swivel, "Cradle", "Tools/TurretCradle", "Default", 3, {0, 0, 0}, 0.9f);
  GameObject* mount = GameObject::Create("AmmoBox", swivel);
  mount->transform().SetLocalPosition({0.12f, 0.02f, 0});
  GameObject* smokeObject = GameObject::Create("OverheatSmoke", swivel);
  smokeObject->transform().SetLocalPosition({0.3f, 0.08f, 0});
  auto* smoke = smokeObject->AddComponent<ParticleEmitter>();
  // With a rate of zero and no burst the emitter gives no smoke until something changes it; the
  // turret receives it as `overheatPs`.
  smoke->rateOverTime = 0;
  smoke->lifetimeMin = 0.8f;
  smoke->lifetimeMax = 1.6f;
  smoke->speedMin = 0.3f;
  smoke->speedMax = 0.8f;
  smoke->spread = 40;
  smoke->gravityScale = -0.15f;  // smoke rises
  smoke->startSizeMin = 0.12f;
  smoke->startSizeMax = 0.25f;
  smoke->startColor = Color{0.55f, 0.55f, 0.58f, 0.6f};
  GameObject* sensorObject = GameObject::Create("FireTrigger", root.get());
  auto* sensor = sensorObject->AddComponent<BoxCollider>();
  // An offset of half the width starts the area at the turret and stretches it 11 units ahead,
  // with nothing behind. Vertically it spans -2 to 3.
  sensor->SetSize({11, 5});
  sensor->SetOffset({5.5f, 0.5f});
  sensor->SetTrigger(true);
  sensor->SetEnabled(false);  // switched on once placed
  auto* turret = sensorObject->AddComponent<Turret>();
  turret->tool = Ref<Tool>(tool);
  turret->joint = Ref<GameObject>(swivel);
  turret->ammoBox = Ref<GameObject>(mount);
  turret->fireTrigger = Ref<Collider>(sensor);
  turret->overheatPs = Ref<ParticleEmitter>(smoke);
  return root;
}

// What a throwable leaves the hand as: a small bouncing body carrying its ThownObject.
Detached Thrown(const char* name, const char* sprite, const char* contact, float delay, float radius = 0.1f) {
  // `contact` is the path of the template left behind on contact; null leaves the field unset, as
  // for the phone. The ball is solid, not a trigger, so it can bounce.
  auto root = GameObject::CreateDetached(name);
  root->SetLayer(ProjectLayers::kProjectile);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(1);
  rb->SetAngularDrag(0.5f);
  auto* ball = root->AddComponent<CircleCollider>();
  ball->SetRadius(radius);
  ball->SetBounciness(0.35f);
  auto* thrown = root->AddComponent<ThownObject>();
  thrown->col = Ref<Collider>(ball);
  thrown->rigidBody = Ref<Rigidbody>(rb);
  if (contact) thrown->gameObjectForContact = TemplateRef(contact);
  thrown->delay = delay;
  thrown->thownForce = 4;
  thrown->destroyTime = 0;
  thrown->destoryAfter = 10;
  AddSprite(root.get(), "Sprite", sprite, "Default", 30, {}, 1);
  return root;
}

// The toy grenade: the duck is a child with its own collider on the thrown body.
Detached DuckThrown() {
  // The body is on the root and the collider on the child, so `col` must be pointed at the child's
  // box. No contact object is set: the blast goes to DuckGrenade as `explosion`.
  auto root = GameObject::CreateDetached("DuckGrenadeThrown");
  root->SetLayer(ProjectLayers::kProjectile);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(1);
  rb->SetAngularDrag(1);
  auto* thrown = root->AddComponent<ThownObject>();
  thrown->rigidBody = Ref<Rigidbody>(rb);
  thrown->thownForce = 6;
  thrown->destoryAfter = 15;
  GameObject* duck = GameObject::Create("Duck", root.get());
  // A flat-bottomed box: it bounces, then settles instead of rolling on for ever.
  auto* body = duck->AddComponent<BoxCollider>();
  body->SetSize({0.3f, 0.22f});
  body->SetBounciness(0.5f);
  body->SetFriction(0.8f);
  thrown->col = Ref<Collider>(body);
  auto* grenade = duck->AddComponent<DuckGrenade>();
  grenade->rigidBody = Ref<Rigidbody>(rb);
  grenade->explosion = TemplateRef("Effects/DuckExplosion");
  grenade->audioSource = Ref<AudioSource>(OneShotSource(duck));
  grenade->startAudioClips = {AudioLibrary::Get("Tools/DuckQuack")};
  grenade->bounceHardAudioClips = {AudioLibrary::Get("Tools/DuckBounceHard")};
  grenade->bounceSoftAudioClips = {AudioLibrary::Get("Tools/DuckBounceSoft")};
  grenade->thrownHeight = 0.1f;
  AddSprite(duck, "Sprite", "Tools/DuckGrenade", "Default", 30);
  return root;
}

// The item as held, before it is thrown. It has no collider, so Tool's `col` stays empty and its
// ghost code skips the collider steps. A set `thrownObject` is what makes isThrowable() true.
Detached Throwable(const char* name, const char* sprite, const char* thrown, bool holdOnHand = false) {
  auto root = GameObject::CreateDetached(name);
  root->SetTag("Player");
  root->SetLayer(ProjectLayers::kTool);
  AddSprite(root.get(), "Sprite", sprite, "Default", 30);
  auto* tool = root->AddComponent<Tool>();
  tool->thrownObject = TemplateRef(thrown);
  tool->holdOnHand = holdOnHand;
  return root;
}

}  // namespace

// Only builders are stored here; an object is made when its path is asked for. The order runs from
// the simplest parts up: effects, blasts, thrown bodies, held items and placed tools.
void ToolTemplates::Register() {
  ToolArt::Register();
  RegisterSounds();
  DroneTemplate::Register();

  Templates::Register("Effects/ExplosionFx",
                      [] { return BlastEffect("ExplosionFx", "Blast/Flash", 1.6f, "Explosions/Blast1"); });
  Templates::Register("Effects/SmallExplosionFx", [] {
    return BlastEffect("SmallExplosionFx", "Blast/Flash", 1.0f, "Explosions/Blast2");
  });
  // The largest flash of the three, growing from 0.78 to 4.16.
  Templates::Register("Effects/AirStrikeFx",
                      [] { return BlastEffect("AirStrikeFx", "Blast/Flash", 2.6f, "Explosions/Blast3"); });
  Templates::Register("Effects/Crater", Crater);
  // The numbers are damage, force and the size of the kill zone. This one is the grenade's blast;
  // the duck's is slightly weaker and narrower, and the air strike's is the strongest at 400 over
  // a width of 6.
  Templates::Register("Effects/Explosion", [] {
    return Blast("Explosion", 150, 1000, {3.2f, 5}, "Effects/ExplosionFx", true);
  });
  Templates::Register("Effects/DuckExplosion", [] {
    return Blast("DuckExplosion", 120, 900, {2.6f, 5}, "Effects/SmallExplosionFx", true);
  });
  Templates::Register("Effects/AirStrike", [] {
    return Blast("AirStrike", 400, 1600, {6, 5}, "Effects/AirStrikeFx", true);
  });
  // Launchers' shells: a smaller blast without a crater (weapons use it as their contact object).
  Templates::Register("Effects/ShellExplosion", [] {
    return Blast("ShellExplosion", 120, 900, {2.4f, 4}, "Effects/SmallExplosionFx", false);
  });
  Templates::Register("Effects/StunExplosion", StunBlast);
  Templates::Register("Effects/BurningGround", BurningGround);
  Templates::Register("Effects/Flame", Flame);
  // The peel a thrown banana leaves (the creatures own it: it heals and trips).
  PetTemplates::RegisterProps();

  Templates::Register("Tools/GrenadeThrown",
                      [] { return Thrown("GrenadeThrown", "Tools/Grenade", "Effects/Explosion", 1.0f); });
  Templates::Register("Tools/StunGrenadeThrown", [] {
    return Thrown("StunGrenadeThrown", "Tools/StunGrenade", "Effects/StunExplosion", 1.0f);
  });
  // No delay, in contrast to the 1 s of the grenades.
  Templates::Register("Tools/MolotovThrown",
                      [] { return Thrown("MolotovThrown", "Tools/Molotov", "Effects/BurningGround", 0); });
  Templates::Register("Tools/BananaThrown",
                      [] { return Thrown("BananaThrown", "Tools/Banana", "Effects/BananaPeel", 0.3f); });
  // A small flash without sound, since the phone's crash is a clip of its own, set as
  // `groundAudio`.
  Templates::Register("Effects/PhoneCrack",
                      [] { return BlastEffect("PhoneCrack", "Blast/Flash", 0.4f, nullptr); });
  Templates::Register("Tools/CellphoneThrown", [] {
    Detached root = Thrown("CellphoneThrown", "Tools/Cellphone", nullptr, 0);
    // It stays where it lands until the player walks over it and picks it up.
    auto* thrown = root->GetComponent<ThownObject>();
    // Replaces the 10 that Thrown has just set, so it has to come after that call.
    thrown->destoryAfter = 0;
    thrown->pickupable = true;
    auto* phone = root->AddComponent<CellPhone>();
    phone->rb = Ref<Rigidbody>(root->GetComponent<Rigidbody>());
    phone->crack = TemplateRef("Effects/PhoneCrack");
    phone->groundAudio = AudioLibrary::Get("Tools/PhoneCrash");
    phone->pickupAudio = AudioLibrary::Get("Tools/PhonePickup");
    return root;
  });
  Templates::Register("Tools/AirSupportThrown", [] {
    return Thrown("AirSupportThrown", "Tools/AirSupport", "Effects/AirStrike", 2.0f);
  });
  Templates::Register("Tools/DuckGrenadeThrown", DuckThrown);

  // The same path serves as a sprite key and as a template key. The two libraries are separate, so
  // the names do not clash.
  Templates::Register("Tools/Grenade",
                      [] { return Throwable("Grenade", "Tools/Grenade", "Tools/GrenadeThrown"); });
  Templates::Register("Tools/StunGrenade", [] {
    return Throwable("StunGrenade", "Tools/StunGrenade", "Tools/StunGrenadeThrown");
  });
  Templates::Register("Tools/DuckGrenade", [] {
    return Throwable("DuckGrenade", "Tools/DuckGrenade", "Tools/DuckGrenadeThrown");
  });
  Templates::Register("Tools/Molotov",
                      [] { return Throwable("Molotov", "Tools/Molotov", "Tools/MolotovThrown"); });
  Templates::Register("Tools/Banana",
                      [] { return Throwable("Banana", "Tools/Banana", "Tools/BananaThrown"); });
  Templates::Register("Tools/Cellphone",
                      [] { return Throwable("Cellphone", "Tools/Cellphone", "Tools/CellphoneThrown"); });
  // The final `true` sets `holdOnHand`, so Tool::FixedUpdate keeps moving it to the player's left
  // hand.
  Templates::Register("Tools/AirSupport", [] {
    return Throwable("AirSupport", "Tools/AirSupport", "Tools/AirSupportThrown", true);
  });

  Templates::Register("Tools/Roadblock", [] {
    return Barricade("Roadblock", "Tools/Roadblock", {1.2f, 0.9f}, 200);
  });
  Templates::Register("Tools/ClaymoreMine", Mine);
  Templates::Register("Tools/CheckPoint", [] {
    return Placed("CheckPoint", "Tools/CheckPoint", {0.6f, 1.8f}, 0, false);
  });
  Templates::Register("Tools/Milk", [] { return Placed("Milk", "Tools/Milk", {0.9f, 0.4f}, 0, false); });
  Templates::Register("Tools/Turret", TurretStand);
  Templates::Register("Tools/SpikeBarrier", Spikes);
  Templates::Register("Tools/GroundSaw", Saw);
  Templates::Register("Tools/AnimalTrap", Trap);
  // The same width as the roadblock but four times its health, 800 against 200.
  Templates::Register("Tools/SteelBarrier", [] {
    return Barricade("SteelBarrier", "Tools/SteelBarrier", {1.2f, 1.1f}, 800);
  });
  Templates::Register("Tools/ExplosiveBarrel", Barrel);
  // A picture only: without a Tool component it has no ghost, no placing and no thrown object.
  Templates::Register("Tools/Smartwatch", [] {
    auto root = GameObject::CreateDetached("Smartwatch");
    AddSprite(root.get(), "Sprite", "Tools/Smartwatch", "Default", 30);
    return root;
  });
}
