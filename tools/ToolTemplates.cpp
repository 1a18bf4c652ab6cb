#include "tools/ToolTemplates.h"

#include <string>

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
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "tools/BlastFlash.h"
#include "tools/BurningArea.h"
#include "tools/CellPhone.h"
#include "tools/DuckGrenade.h"
#include "tools/Explosion.h"
#include "tools/ExplosiveDevice.h"
#include "tools/StunExplosion.h"
#include "tools/Tool.h"
#include "tools/ToolArt.h"
#include "weapons/FlamethowerFire.h"
#include "weapons/ThownObject.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {

using Detached = std::unique_ptr<GameObject>;

// A template already registered, as a reference field value (built on first use).
Ref<GameObject> TemplateRef(const char* path) {
  return Ref<GameObject>(const_cast<GameObject*>(Templates::Get(path)));
}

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

AudioSource* OneShotSource(GameObject* o, const char* clip = nullptr) {
  auto* src = o->AddComponent<AudioSource>();
  src->playOnAwake = clip != nullptr;
  if (clip) src->clip = AudioLibrary::Get(clip);
  return src;
}

// ---- sounds ----

ClipPtr Squeak(const char* name, float f0, float f1, float seconds) {
  Synth::Buffer b = Synth::Tone(seconds, f0, f1, Synth::Wave::Triangle);
  Synth::Apply(b, Synth::Filter::LowPass, 3200);
  Synth::Envelope(b, {0.005f, seconds * 0.3f, seconds * 0.4f});
  Synth::Normalize(b, 0.5f);
  Synth::FadeOut(b, 0.02f);
  return Synth::MakeClip(name, b);
}

// The phone's crash: a hard plastic crack over a low thump.
ClipPtr PhoneCrash() {
  Random rng(Synth::Seed("Tools/PhoneCrash"));
  Synth::Buffer crack = Synth::WhiteNoise(0.35f, rng);
  Synth::Apply(crack, Synth::Filter::HighPass, 1800);
  Synth::Envelope(crack, {0.001f, 0.04f, 0.25f});
  Synth::Buffer thump = Synth::Tone(0.35f, 120, 45, Synth::Wave::Sine);
  Synth::Envelope(thump, {0.002f, 0.05f, 0.25f});
  for (size_t i = 0; i < crack.size() && i < thump.size(); ++i) crack[i] = crack[i] * 0.6f + thump[i];
  Synth::Normalize(crack, 0.7f);
  return Synth::MakeClip("Tools/PhoneCrash", crack);
}

void RegisterSounds() {
  AudioLibrary::Register("Tools/PhoneCrash", PhoneCrash);
  // Picking the phone up: two quick rising chirps.
  AudioLibrary::Register("Tools/PhonePickup", [] { return Squeak("Tools/PhonePickup", 1400, 2100, 0.16f); });
  AudioLibrary::Register("Tools/DuckQuack", [] { return Squeak("Tools/DuckQuack", 900, 520, 0.28f); });
  AudioLibrary::Register("Tools/DuckBounceHard",
                         [] { return Squeak("Tools/DuckBounceHard", 1500, 1100, 0.12f); });
  AudioLibrary::Register("Tools/DuckBounceSoft",
                         [] { return Squeak("Tools/DuckBounceSoft", 1200, 1000, 0.07f); });
}

// ---- effects ----

// Sparks and the swelling fireball of a blast, with its bang.
Detached BlastEffect(const char* name, const char* flash, float size, const char* clip) {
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

Detached Crater() {
  auto root = GameObject::CreateDetached("Crater");
  AddSprite(root.get(), "Sprite", "Blast/Crater", "Decals", 5, {0, 0.05f, 0}, 1.3f);
  return root;
}

Detached StunBlast() {
  auto root = GameObject::CreateDetached("StunExplosion");
  auto* area = root->AddComponent<BoxCollider>();
  area->SetSize({3.5f, 5});
  area->SetTrigger(true);
  auto* stun = root->AddComponent<StunExplosion>();
  stun->minStunTime = 3;
  stun->maxStunTime = 5;
  root->AddComponent<EffectLifetime>()->seconds = 2;
  OneShotSource(root.get(), "Explosions/Blast2");
  SpriteRenderer* flash = AddSprite(root.get(), "Flash", "Blast/StunFlash", "Effects", 10);
  auto* grow = flash->gameObject()->AddComponent<BlastFlash>();
  grow->seconds = 0.7f;
  grow->startScale = 0.5f;
  grow->endScale = 4;
  return root;
}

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
  OneShotSource(root.get(), "Fire/Crackle");
  SpriteRenderer* sprite = AddSprite(root.get(), "Flames", "Blast/Flames", "Effects", 8, {0, -0.1f, 0});
  auto* fade = sprite->gameObject()->AddComponent<BlastFlash>();
  fade->seconds = burning->duration + 1;
  fade->startScale = fade->endScale = 1.1f;
  fade->destroyWhenDone = false;
  return root;
}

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
  root->AddComponent<EffectLifetime>()->seconds = 0.7f;
  return root;
}

// ---- tools ----

// A tool root: tagged "Player" on the tool layer, with a kinematic body so that
// its ghost's trigger area sees other tools, and the icon child "Sprite".
Detached ToolRoot(const char* name, const char* sprite, float scale = 1) {
  auto root = GameObject::CreateDetached(name);
  root->SetTag("Player");
  root->SetLayer(ProjectLayers::kTool);
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  AddSprite(root.get(), "Sprite", sprite, "Default", 20, {}, scale);
  return root;
}

Tool* PlacedTool(GameObject* root, Vec2 size, float health, bool damageable) {
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(size);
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
    hit->SetActive(false);
    tool->hitEffect = Ref<GameObject>(hit);
  }
  return tool;
}

Detached Placed(const char* name, const char* sprite, Vec2 size, float health, bool damageable,
                float scale = 1) {
  auto root = ToolRoot(name, sprite, scale);
  PlacedTool(root.get(), size, health, damageable);
  return root;
}

Detached Mine() {
  auto root = ToolRoot("ClaymoreMine", "Tools/ClaymoreMine");
  Tool* tool = PlacedTool(root.get(), {0.8f, 0.5f}, 50, false);
  GameObject* light = GameObject::Create("TriggerObject", root.get());
  AddSprite(light, "Light", "Tools/MineLight", "Effects", 21, {0, 0.5f, 0});
  light->SetActive(false);
  GameObject* blastObject = GameObject::Create("Explosion", root.get());
  blastObject->transform().SetLocalPosition({0, 0.2f, 0});
  auto* killzone = blastObject->AddComponent<BoxCollider>();
  killzone->SetSize({3.2f, 5});
  killzone->SetTrigger(true);
  killzone->SetEnabled(false);
  auto* blast = blastObject->AddComponent<Explosion>();
  blast->killzone = Ref<Collider>(killzone);
  blast->damage = 250;
  blast->force = 1500;
  blast->randomForceY = {0.5f, 2.0f};
  blast->effect = TemplateRef("Effects/ExplosionFx");
  blast->holePrefab = TemplateRef("Effects/Crater");
  blastObject->SetActive(false);
  // The sensor reaches over every lane: a zombie walking past at any depth sets it off.
  GameObject* sensorObject = GameObject::Create("Sensor", root.get());
  auto* sensor = sensorObject->AddComponent<BoxCollider>();
  sensor->SetSize({0.6f, 5});
  sensor->SetTrigger(true);
  auto* device = sensorObject->AddComponent<ExplosiveDevice>();
  device->trigger = Ref<Collider>(sensor);
  device->tool = Ref<Tool>(tool);
  device->explosion = Ref<GameObject>(blastObject);
  device->triggerObject = Ref<GameObject>(light);
  device->delay = 0.3f;
  return root;
}

// What a throwable leaves the hand as: a small bouncing body carrying its ThownObject.
Detached Thrown(const char* name, const char* sprite, const char* contact, float delay, float radius = 0.1f) {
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

void ToolTemplates::Register() {
  ToolArt::Register();
  RegisterSounds();

  Templates::Register("Effects/ExplosionFx",
                      [] { return BlastEffect("ExplosionFx", "Blast/Flash", 1.6f, "Explosions/Blast1"); });
  Templates::Register("Effects/SmallExplosionFx", [] {
    return BlastEffect("SmallExplosionFx", "Blast/Flash", 1.0f, "Explosions/Blast2");
  });
  Templates::Register("Effects/AirStrikeFx",
                      [] { return BlastEffect("AirStrikeFx", "Blast/Flash", 2.6f, "Explosions/Blast3"); });
  Templates::Register("Effects/Crater", Crater);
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
  Templates::Register("Tools/MolotovThrown",
                      [] { return Thrown("MolotovThrown", "Tools/Molotov", "Effects/BurningGround", 0); });
  Templates::Register("Tools/BananaThrown",
                      [] { return Thrown("BananaThrown", "Tools/Banana", "Effects/BananaPeel", 0.3f); });
  Templates::Register("Effects/PhoneCrack",
                      [] { return BlastEffect("PhoneCrack", "Blast/Flash", 0.4f, nullptr); });
  Templates::Register("Tools/CellphoneThrown", [] {
    Detached root = Thrown("CellphoneThrown", "Tools/Cellphone", nullptr, 0);
    // It stays where it lands until the player walks over it and picks it up.
    auto* thrown = root->GetComponent<ThownObject>();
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
  Templates::Register("Tools/AirSupport", [] {
    return Throwable("AirSupport", "Tools/AirSupport", "Tools/AirSupportThrown", true);
  });

  Templates::Register("Tools/Roadblock", [] {
    return Placed("Roadblock", "Tools/Roadblock", {1.2f, 0.9f}, 200, true);
  });
  Templates::Register("Tools/ClaymoreMine", Mine);
  Templates::Register("Tools/CheckPoint", [] {
    return Placed("CheckPoint", "Tools/CheckPoint", {0.6f, 1.8f}, 0, false);
  });
  Templates::Register("Tools/Milk", [] { return Placed("Milk", "Tools/Milk", {0.9f, 0.4f}, 0, false); });
  // Tools whose working parts come with their own components later: they place, stand and wear down.
  Templates::Register("Tools/Turret", [] { return Placed("Turret", "Tools/Turret", {1, 1.1f}, 400, true); });
  Templates::Register("Tools/SpikeBarrier", [] {
    return Placed("SpikeBarrier", "Tools/SpikeBarrier", {1.2f, 0.6f}, 300, true);
  });
  Templates::Register("Tools/GroundSaw", [] {
    return Placed("GroundSaw", "Tools/GroundSaw", {0.9f, 0.5f}, 300, true);
  });
  Templates::Register("Tools/AnimalTrap", [] {
    return Placed("AnimalTrap", "Tools/AnimalTrap", {0.9f, 0.3f}, 0, false);
  });
  Templates::Register("Tools/SteelBarrier", [] {
    return Placed("SteelBarrier", "Tools/SteelBarrier", {1.2f, 1.1f}, 800, true);
  });
  Templates::Register("Tools/ExplosiveBarrel", [] {
    return Placed("ExplosiveBarrel", "Tools/ExplosiveBarrel", {0.7f, 1}, 60, true);
  });
  Templates::Register("Tools/Smartwatch", [] {
    auto root = GameObject::CreateDetached("Smartwatch");
    AddSprite(root.get(), "Sprite", "Tools/Smartwatch", "Default", 30);
    return root;
  });
}
