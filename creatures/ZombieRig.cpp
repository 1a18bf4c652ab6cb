/*
 * Builds the object tree of a zombie template from a ZombieKind, and registers the effect
 * templates zombies use. Build sets up the root with its body, sounds, animator and Zombie
 * component, then walks a table of LimbDef rows, kHuman or kDog, making one object per row with
 * sprite, blood overlay, physics and BodyPart. After that it links hanging limbs, places the mouth
 * and vomit, and adds armour. Later steps find limbs by their row number, so the tables and Build
 * have to change together. RegisterEffects has to run first, because Build fetches the effect
 * templates.
 */
#include "creatures/ZombieRig.h"

#include <string>
#include <vector>

#include "bodies/Blood.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/BodyPartFire.h"
#include "bodies/RandomBlood.h"
#include "creatures/EffectLifetime.h"
#include "creatures/Vomit.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieArt.h"
#include "creatures/ZombieKind.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Gradient.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "world/ProjectLayers.h"
#include "world/StreetArt.h"

using namespace engine;

namespace {

// Which of the kind's colours multiplies the grey sprite; None ends up as white in TintOf.
enum class Tint { Skin, Shirt, Pants, None };

// One limb of a frame. Positions are the pivot relative to the parent limb's pivot
// (world units at scale 1); the rest rotation is local, degrees, counter-clockwise.
struct LimbDef {
  const char* name;
  // A parent's row has to come before its children's, because Build looks the parent up among the
  // limbs it has already made.
  int parent;  // index in the frame, -1: the root object
  Vec2 local;
  // Rotations add up along the chain: the left arm's -70 on the chest's -4 gives -74 from hanging
  // straight down, which reaches forwards to the left.
  float rotation;
  const char* shape;  // ZombieArt shape: sprite "Zombie/<shape>" and its blood overlays
  Tint tint;
  int order;           // drawing order inside the zombie (×10; blood +1, gear +2)
  // Both numbers have to be exactly equal to get a circle: the human head's 0.34 by 0.34 becomes a
  // circle of radius 0.17.
  Vec2 box;            // collider size; x == y: a circle of that diameter
  Vec2 offset;         // collider centre from the pivot
  // Unused for the first row of a frame, which has no hinge.
  float lower, upper;  // hinge limits, degrees from the rest pose
  // Starting values only: Build multiplies every resistance by the kind's scale, takes the head's
  // damage ratio from the kind, and takes the knock-back chance of head and human chest from it
  // too.
  float damageRatio, resistance, breakShare, knockbackChance;
  // Stretches the picture and the blood overlay only; the collider and the child limbs' positions
  // keep their own sizes.
  Vec2 spriteScale;
};

// A standing zombie, facing left at scale +1. Feet at the root's origin.
const std::vector<LimbDef> kHuman = {
    {"Hips",
     -1,
     {0, 0.92f},
     0,
     "Hips",
     Tint::Pants,
     4,
     {0.32f, 0.18f},
     {0, 0},
     0,
     0,
     1,
     120,
     99,
     0.2f,
     {1, 1}},
    {"ChestRb",
     0,
     {0, 0.06f},
     -4,
     "Torso",
     Tint::Shirt,
     6,
     {0.34f, 0.56f},
     {0, 0.3f},
     -25,
     25,
     1,
     120,
     99,
     0.2f,
     {1, 1}},
    {"HeadRb",
     1,
     {0.02f, 0.56f},
     4,
     "Head",
     Tint::Skin,
     9,
     {0.34f, 0.34f},
     {0, 0.22f},
     -35,
     35,
     2,
     80,
     0.6f,
     0.2f,
     {1, 1}},
    {"LeftArmRb",
     1,
     {-0.03f, 0.5f},
     -70,
     "Arm",
     Tint::Skin,
     2,
     {0.12f, 0.34f},
     {0, -0.17f},
     -80,
     80,
     0.8f,
     60,
     0.5f,
     0.1f,
     {1, 1}},
    {"ForeArmRb",
     3,
     {0, -0.33f},
     -15,
     "ForeArm",
     Tint::Skin,
     2,
     {0.1f, 0.36f},
     {0, -0.18f},
     -120,
     10,
     0.6f,
     40,
     0.4f,
     0.05f,
     {1, 1}},
    {"LeftThighRb",
     0,
     {-0.04f, -0.02f},
     8,
     "Thigh",
     Tint::Pants,
     3,
     {0.16f, 0.44f},
     {0, -0.22f},
     -70,
     70,
     0.8f,
     90,
     0.8f,
     0.15f,
     {1, 1}},
    {"CalfRb",
     5,
     {0, -0.44f},
     6,
     "Calf",
     Tint::Pants,
     3,
     {0.13f, 0.44f},
     {0, -0.22f},
     -5,
     130,
     0.6f,
     70,
     0.45f,
     0.2f,
     {1, 1}},
    {"RightThighRb",
     0,
     {0.04f, -0.02f},
     -10,
     "Thigh",
     Tint::Pants,
     5,
     {0.16f, 0.44f},
     {0, -0.22f},
     -70,
     70,
     0.8f,
     90,
     0.8f,
     0.15f,
     {1, 1}},
    {"CalfRb",
     7,
     {0, -0.44f},
     8,
     "Calf",
     Tint::Pants,
     5,
     {0.13f, 0.44f},
     {0, -0.22f},
     -5,
     130,
     0.6f,
     70,
     0.45f,
     0.2f,
     {1, 1}},
    {"RightArmRb",
     1,
     {0.03f, 0.5f},
     -85,
     "Arm",
     Tint::Skin,
     10,
     {0.12f, 0.34f},
     {0, -0.17f},
     -80,
     80,
     0.8f,
     60,
     0.5f,
     0.1f,
     {1, 1}},
    {"ForeArmRb",
     9,
     {0, -0.33f},
     -10,
     "ForeArm",
     Tint::Skin,
     10,
     {0.1f, 0.36f},
     {0, -0.18f},
     -120,
     10,
     0.6f,
     40,
     0.4f,
     0.05f,
     {1, 1}},
};

// A dog on four legs, its back 0.5 above the ground, head to the left.
const std::vector<LimbDef> kDog = {
    {"DogBody",
     -1,
     {0, 0.5f},
     0,
     "DogBody",
     Tint::Skin,
     5,
     {0.76f, 0.26f},
     {0, 0},
     0,
     0,
     1,
     100,
     99,
     0.2f,
     {1, 1}},
    {"HeadRb",
     0,
     {-0.34f, 0.1f},
     8,
     "DogHead",
     Tint::Skin,
     8,
     {0.26f, 0.26f},
     {-0.14f, 0.02f},
     -30,
     30,
     2,
     70,
     0.6f,
     0.2f,
     {1, 1}},
    {"BackLegLRb",
     0,
     {0.26f, -0.04f},
     10,
     "DogLeg",
     Tint::Skin,
     2,
     {0.1f, 0.24f},
     {0, -0.12f},
     -50,
     50,
     0.8f,
     60,
     0.7f,
     0.1f,
     {1, 0.7f}},
    {"CalfRb",
     2,
     {0, -0.24f},
     -12,
     "DogLeg",
     Tint::Skin,
     2,
     {0.08f, 0.26f},
     {0, -0.13f},
     -60,
     60,
     0.6f,
     50,
     0.4f,
     0.2f,
     {0.9f, 0.75f}},
    {"FrontLegLRb",
     0,
     {-0.26f, -0.04f},
     -10,
     "DogLeg",
     Tint::Skin,
     2,
     {0.1f, 0.24f},
     {0, -0.12f},
     -50,
     50,
     0.8f,
     60,
     0.7f,
     0.1f,
     {1, 0.7f}},
    {"CalfRb",
     4,
     {0, -0.24f},
     8,
     "DogLeg",
     Tint::Skin,
     2,
     {0.08f, 0.26f},
     {0, -0.13f},
     -60,
     60,
     0.6f,
     50,
     0.4f,
     0.2f,
     {0.9f, 0.75f}},
    {"BackLegRRb",
     0,
     {0.3f, -0.04f},
     -8,
     "DogLeg",
     Tint::Skin,
     7,
     {0.1f, 0.24f},
     {0, -0.12f},
     -50,
     50,
     0.8f,
     60,
     0.7f,
     0.1f,
     {1, 0.7f}},
    {"CalfRb",
     6,
     {0, -0.24f},
     10,
     "DogLeg",
     Tint::Skin,
     7,
     {0.08f, 0.26f},
     {0, -0.13f},
     -60,
     60,
     0.6f,
     50,
     0.4f,
     0.2f,
     {0.9f, 0.75f}},
    {"FrontLegRRb",
     0,
     {-0.22f, -0.04f},
     12,
     "DogLeg",
     Tint::Skin,
     7,
     {0.1f, 0.24f},
     {0, -0.12f},
     -50,
     50,
     0.8f,
     60,
     0.7f,
     0.1f,
     {1, 0.7f}},
    {"CalfRb",
     8,
     {0, -0.24f},
     -10,
     "DogLeg",
     Tint::Skin,
     7,
     {0.08f, 0.26f},
     {0, -0.13f},
     -60,
     60,
     0.6f,
     50,
     0.4f,
     0.2f,
     {0.9f, 0.75f}},
};

Color TintOf(const ZombieKind& k, Tint t) {
  switch (t) {
    case Tint::Skin:
      return k.skin;
    case Tint::Shirt:
      return k.shirt;
    case Tint::Pants:
      return k.pants;
    case Tint::None:
      break;
  }
  return Color::White;
}

Sprite ShapeSprite(const char* shape) {
  return SpriteLibrary::Get(std::string("Zombie/") + shape);
}

SpriteRenderer* AddSprite(GameObject* o, Sprite sprite, Color color, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = color;
  r->sortingOrder = order;
  return r;
}

// The physical part of a limb: kinematic while alive, a collider tagged "Body",
// a limited hinge to its parent limb.
void AddPhysics(GameObject* o, Vec2 box, Vec2 offset, Rigidbody* parent, float lower, float upper) {
  // Builds the collider in the limb's own space, so it turns and moves with the limb.
  o->SetTag("Body");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetBodyType(BodyType::Kinematic);
  rb->SetMass(2);
  // An exact comparison is enough, since a circle's two sizes come from the same literal in the
  // tables.
  if (box.x == box.y) {
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(box.x * 0.5f);
    c->SetOffset(offset);
  } else {
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(box);
    c->SetOffset(offset);
  }
  // The first limb of a frame passes null and gets no hinge; the others are tied to the limb they
  // hang from.
  if (parent) {
    auto* h = o->AddComponent<HingeJoint>();
    h->SetConnectedBody(parent);
    h->SetUseLimits(true);
    h->SetLimits(lower, upper);
  }
}

// Armour worn over a limb: a limb of its own that soaks up hits and falls off when the zombie goes down.
GameObject* AddArmour(GameObject* on, const char* name, const char* sprite, Vec2 local, Vec2 box, Vec2 offset,
                      int order, float damageRatio, float resistance, Zombie* z) {
  // A child of the limb it covers, so it follows that limb's movement. The limb must already have
  // its Rigidbody, which the hinge below connects to.
  GameObject* o = GameObject::Create(name, on);
  o->transform().SetLocalPosition({local.x, local.y, 0});
  AddSprite(o, SpriteLibrary::Get(sprite), Color::White, order);
  AddPhysics(o, box, offset, on->GetComponent<Rigidbody>(), -10, 10);
  auto* part = o->AddComponent<BodyPart>();
  part->damageRatio = damageRatio;
  part->resistance = resistance;
  // The armour is a BodyPart of its own with its own collider and values, so a hit on it is judged
  // by these numbers and not by those of the limb beneath. It has no knock-back weight and is
  // fireproof whatever the kind says.
  part->knockbackChance = 0;
  part->breakAfterDamageShare = 0.6f;
  part->isFireproof = true;
  part->hitAudios = {AudioLibrary::Get("Impacts/Metal")};
  // Records the piece with the zombie, which needs this list to know what to let go of when it
  // goes down.
  z->dropWhenDown.emplace_back(o);
  return o;
}

// The emitter, the Vomit component and the sound share one object under the head, so they move
// with the mouth. Nothing starts by itself: both emitter and sound have playOnAwake off, and the
// caller stores the emitter in the Body.
ParticleEmitter* AddVomit(GameObject* head, Vec2 at) {
  GameObject* o = GameObject::Create("Vomit", head);
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* ps = o->AddComponent<ParticleEmitter>();
  ps->playOnAwake = false;
  ps->looping = false;
  // One go lasts 1.2 seconds at 45 drops a second, about 54 drops.
  ps->duration = 1.2f;
  ps->rateOverTime = 45;
  ps->lifetimeMin = 0.6f, ps->lifetimeMax = 0.9f;
  ps->speedMin = 3, ps->speedMax = 4.5f;
  ps->direction = 185;  // out of the mouth, forwards (mirrored with the zombie)
  ps->spread = 18;
  ps->gravityScale = 0.6f;
  ps->startSizeMin = 0.05f, ps->startSizeMax = 0.1f;
  ps->startColor = Color::FromHex("#9FBF3A");
  ps->colorOverLife = Gradient::TwoColors(Color{1, 1, 1, 1}, Color{0.7f, 0.8f, 0.4f, 0});
  ps->collision.enabled = true;
  // The mask is one bit shifted to the layer's number, so the drops collide with that single
  // layer.
  ps->collision.collidesWith = 1u << ProjectLayers::kVomitGround;
  ps->trigger.enabled = true;
  o->AddComponent<Vomit>();
  auto* sound = o->AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->clip = AudioLibrary::Get("Zombies/Vomit");
  return ps;
}

// Adds an emitter that throws `count` particles at once in every direction. With no steady rate,
// the single burst at time 0 is the only source, and maxParticles matches it. Callers may narrow
// the result afterwards, as the blood spray does with direction and spread.
ParticleEmitter* Burst(GameObject* o, int count, float speedMin, float speedMax, Color color, float size) {
  auto* ps = o->AddComponent<ParticleEmitter>();
  ps->looping = false;
  ps->duration = 0.3f;
  ps->rateOverTime = 0;
  ps->bursts = {ParticleBurst{0, count}};
  ps->lifetimeMin = 0.5f, ps->lifetimeMax = 1.1f;
  ps->speedMin = speedMin, ps->speedMax = speedMax;
  ps->spread = 360;
  ps->gravityScale = 1;
  // Sizes vary between 60 and 100 percent of `size`, so 0.07 gives drops from 0.042 to 0.07.
  ps->startSizeMin = size * 0.6f, ps->startSizeMax = size;
  ps->startColor = color;
  ps->collision.enabled = true;
  ps->maxParticles = count;
  return ps;
}

}  // namespace

void ZombieRig::RegisterEffects() {
  // The blood spray of a hit: its drops leave stains where they land on the lane.
  Templates::Register("Effects/ZombieBlood", [] {
    auto root = GameObject::CreateDetached("ZombieBlood");
    GameObject* spray = GameObject::Create("BulletHitBodyBlooding", root.get());
    ParticleEmitter* ps = Burst(spray, 10, 1.5f, 3.5f, Color{0.55f, 0.02f, 0.03f, 1}, 0.07f);
    // Overrides the full circle set by Burst with a fan 140 degrees wide around straight up.
    ps->direction = 90;
    ps->spread = 140;
    spray->AddComponent<Blood>();
    // Two seconds outlast the longest drop, which lives 1.1 seconds.
    root->AddComponent<EffectLifetime>()->seconds = 2;
    return root;
  });
  // A limb bursting: chunks and a cloud of blood.
  Templates::Register("Effects/ZombieGore", [] {
    auto root = GameObject::CreateDetached("ZombieGore");
    Burst(root.get(), 28, 2, 6, Color{0.5f, 0.03f, 0.04f, 1}, 0.12f);
    GameObject* drops = GameObject::Create("BulletHitBodyBlooding", root.get());
    // A second emitter on a child object, because Blood belongs only to these 16 drops; the 28
    // chunks on the root do without it.
    Burst(drops, 16, 1, 4, Color{0.6f, 0.02f, 0.03f, 1}, 0.08f);
    drops->AddComponent<Blood>();
    root->AddComponent<EffectLifetime>()->seconds = 2.5f;
    return root;
  });
  // The splash of a bite on an unarmoured player.
  Templates::Register("Effects/ZombieBite", [] {
    auto root = GameObject::CreateDetached("ZombieBite");
    Burst(root.get(), 8, 1, 2.5f, Color{0.6f, 0.03f, 0.03f, 1}, 0.06f);
    return root;
  });
  // The fire a burning area or a flame sets on a limb.
  Templates::Register("Effects/LimbFire", [] {
    auto fire = GameObject::CreateDetached("LimbFire");
    auto* crackle = fire->AddComponent<AudioSource>();
    crackle->playOnAwake = false;
    auto* flames = fire->AddComponent<ParticleEmitter>();
    flames->rateOverTime = 18;
    flames->lifetimeMin = 0.3f, flames->lifetimeMax = 0.6f;
    flames->speedMin = 0.4f, flames->speedMax = 1;
    flames->spread = 40;
    flames->startSizeMin = 0.08f, flames->startSizeMax = 0.16f;
    flames->startColor = Color::FromHex("#FFB43A");
    flames->colorOverLife = Gradient::TwoColors(Color{1, 1, 1, 1}, Color{1, 0.2f, 0, 0});
    auto* f = fire->AddComponent<BodyPartFire>();
    // The fire component is handed its sound and flames directly, so both must exist before it is
    // wired up.
    f->audioSource = Ref<AudioSource>(crackle);
    f->ps = Ref<ParticleEmitter>(flames);
    return fire;
  });
  // The stain a blood drop leaves on the road (pooled by the swap pool).
  Templates::Register("Effects/BloodStain", [] {
    // Has to come before the stain sprites are looked up by name below.
    StreetArt::Register();
    auto stain = GameObject::CreateDetached("BloodStain");
    auto* r = stain->AddComponent<SpriteRenderer>();
    r->SetSortingLayer("Decals");
    auto* blood = stain->AddComponent<RandomBlood>();
    for (const char* name : {"Figure/Stain1", "Figure/Stain2", "Figure/Stain3"})
      blood->sprites.push_back(SpriteLibrary::Get(name));
    blood->colors = Gradient::TwoColors(Color{0.45f, 0.02f, 0.03f, 0.85f}, Color{0.25f, 0.0f, 0.02f, 0.9f});
    return stain;
  });
}

// Makes one detached zombie and hands its ownership to the caller; the raw pointers used below
// stay valid because the root owns the whole tree. Heavy zombies use the human table with a few
// changes on the way, while dogs have their own. The limbs are built before the armour, mouth and
// vomit, which attach to them.
std::unique_ptr<GameObject> ZombieRig::Build(const ZombieKind& kind) {
  // The sprites have to be in the library before any limb asks for one.
  ZombieArt::Register();
  const bool dog = kind.frame == ZombieKind::Frame::Dog;
  const bool heavy = kind.frame == ZombieKind::Frame::Heavy;

  auto root = GameObject::CreateDetached(kind.name);
  GameObject* r = root.get();
  r->SetTag("Zombie");
  r->SetLayer(ProjectLayers::kZombie);
  auto* rb = r->AddComponent<Rigidbody>();
  rb->SetGravityScale(0);
  // Together with the missing gravity this keeps the root upright at its place on the road when
  // something pushes it; only the limbs turn.
  rb->SetConstraints(kFreezeRotation);
  rb->SetMass(20);
  rb->SetLinearDrag(4);
  // The contact area: what it touches of the player and placed tools.
  auto* area = r->AddComponent<BoxCollider>();
  area->SetSize(dog ? Vec2{0.9f, 0.6f} : Vec2{0.5f, 1.7f});
  // Half the human height, 0.85 of 1.7, so the area starts at the feet, where the root has its
  // origin. The dog's runs from 0.1 to 0.7 above the ground.
  area->SetOffset(dog ? Vec2{0, 0.4f} : Vec2{0, 0.85f});
  area->SetTrigger(true);
  r->AddComponent<SortingGroup>();
  auto* voice = r->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  Body* body = r->AddComponent<Body>();
  body->audioSource = Ref<AudioSource>(voice);
  if (dog) {
    body->voiceAudios = {AudioLibrary::Get("Animals/DogGrowl")};
    body->bitAudios = {AudioLibrary::Get("Animals/DogBark1"), AudioLibrary::Get("Animals/DogBark2")};
  } else {
    // The prefix is completed with 1 to 4, so "Zombies/Groan" asks for "Zombies/Groan1" to
    // "Zombies/Groan4". Dogs do not use the kind's voice.
    for (int i = 1; i <= 4; ++i)
      body->voiceAudios.push_back(AudioLibrary::Get(kind.voice + std::to_string(i)));
    body->bitAudios = {AudioLibrary::Get("Zombies/Bite1"), AudioLibrary::Get("Zombies/Bite2")};
  }
  // A copy, so it has to follow the filling of voiceAudios above.
  body->hurtAudios = body->voiceAudios;
  // These point at the shared templates themselves, not at copies. The const_cast is there only
  // because Ref takes a non-const object; changing one through the Ref would change it for every
  // zombie.
  body->bitEffect = Ref<GameObject>(const_cast<GameObject*>(Templates::Get("Effects/ZombieBite")));
  body->bodyExplosionPs = Ref<GameObject>(const_cast<GameObject*>(Templates::Get("Effects/ZombieGore")));
  GameObject* blood = const_cast<GameObject*>(Templates::Get("Effects/ZombieBlood"));
  const std::vector<ClipPtr> flesh = {AudioLibrary::Get("Impacts/Flesh1"),
                                      AudioLibrary::Get("Impacts/Flesh2")};

  auto* animator = r->AddComponent<Animator>();
  // Heavy zombies share the human controller, as they have the same limbs under the same names.
  animator->SetController(AnimatorController::Get(dog ? "zombie_dog" : "zombie"));
  Zombie* z = r->AddComponent<Zombie>();
  z->body = Ref<Body>(body);
  z->rb = Ref<Rigidbody>(rb);
  z->col = Ref<Collider>(area);
  z->animator = Ref<Animator>(animator);
  z->deployPriority = kind.deployPriority;
  z->deployAfterDay = kind.deployAfterDay;
  z->health = kind.health;
  z->damage = kind.damage;
  z->money = kind.money;
  z->speed = kind.speed;
  // Starts equal to the base speed, so the zombie has a usable speed before any factor is applied.
  z->realSpeed = kind.speed;
  z->speedDeviation = kind.speedDeviation;
  z->vomitChance = kind.vomitChance;
  z->attackSleep = kind.attackSleep;
  z->isDog = dog;

  const std::vector<LimbDef>& frame = dog ? kDog : kHuman;
  // `limbs` and `parts` are filled in step with the table, so row i of the frame is limbs[i] and
  // parts[i].
  std::vector<GameObject*> limbs;
  std::vector<BodyPart*> parts;
  for (const LimbDef& def : frame) {
    GameObject* parent = def.parent < 0 ? r : limbs[size_t(def.parent)];
    GameObject* o = GameObject::Create(def.name, parent);
    Vec2 local = def.local;
    const char* shape = def.shape;
    // The changed shape is used again for the blood overlays further down, which have to be cut to
    // the wider torso.
    if (heavy && std::string(shape) == "Torso") shape = "HeavyTorso";
    // Matches both thighs by part of the name and moves them apart: -0.04 and 0.04 become -0.088
    // and 0.088. The calves follow as their children.
    if (heavy && std::string(def.name).find("Thigh") != std::string::npos) local.x *= 2.2f;  // a wider stance
    o->transform().SetLocalPosition({local.x, local.y, 0});
    o->transform().SetLocalRotation(def.rotation);
    if (def.spriteScale.x == 1 && def.spriteScale.y == 1) {
      AddSprite(o, ShapeSprite(shape), TintOf(kind, def.tint), def.order * 10);
    } else {
      // Squashed parts draw through a child so the limb's own frame (and its children) keep scale 1.
      GameObject* look = GameObject::Create("Look", o);
      look->transform().SetLocalScale({def.spriteScale.x, def.spriteScale.y, 1});
      AddSprite(look, ShapeSprite(shape), TintOf(kind, def.tint), def.order * 10);
    }
    GameObject* overlay = GameObject::Create("Blood", o);
    // Hangs on the limb and not on "Look", so it needs the same scale itself to cover the sprite
    // exactly.
    overlay->transform().SetLocalScale({def.spriteScale.x, def.spriteScale.y, 1});
    // Starts with no picture, the same as the clean first entry of bloodSprites. The order is one
    // above the limb's sprite, so the blood lies on it but below a limb of the next order.
    AddSprite(overlay, Sprite(), Color::White, def.order * 10 + 1);
    Vec2 box = def.box, offset = def.offset;
    // Widens the collider from 0.34 to 0.51 to go with the broader torso picture.
    if (heavy && std::string(def.name) == "ChestRb") box.x *= 1.5f;
    // The parent's Rigidbody exists by now, since its row was handled in an earlier turn of this
    // loop.
    AddPhysics(o, box, offset,
               def.parent < 0 ? nullptr : limbs[size_t(def.parent)]->GetComponent<Rigidbody>(), def.lower,
               def.upper);
    auto* part = o->AddComponent<BodyPart>();
    part->damageRatio = def.damageRatio;
    // Replaces the value from the table, so the 2 written in the head rows has no effect of its
    // own.
    if (std::string(def.name) == "HeadRb") part->damageRatio = kind.headRatio;
    // With a scale of 1.5 the human head's 80 becomes 120.
    part->resistance = def.resistance * kind.resistanceScale;
    part->breakAfterDamageShare = def.breakShare;
    part->knockbackChance = def.knockbackChance;
    if (std::string(def.name) == "HeadRb" || std::string(def.name) == "ChestRb")
      part->knockbackChance = kind.knockbackChance;
    part->bloodSprites = ZombieArt::BloodSprites(shape);
    part->hitAudios = flesh;
    part->struckEffect = Ref<GameObject>(blood);
    part->isFireproof = kind.fireproof;
    limbs.push_back(o);
    parts.push_back(part);
  }
  // Hanging limbs: a broken upper arm takes its forearm with it, a thigh its calf.
  for (size_t i = 0; i < frame.size(); ++i)
    if (frame[i].parent > 0 && parts[size_t(frame[i].parent)] &&
        std::string(frame[size_t(frame[i].parent)].name) != "ChestRb" && !dog)
      parts[size_t(frame[i].parent)]->childBodyParts.emplace_back(parts[i]);
  if (!dog) {
    // Fixed row numbers of kHuman: 3 and 9 are the upper arms, 8 is the calf under the right
    // thigh, which is drawn in front of the left leg. Moving rows in the table means changing
    // these numbers, those in the loop's result and the head and chest below.
    parts[3]->brokenChance = parts[9]->brokenChance = kind.armBrokenChance;
    parts[8]->brokenChance = kind.legBrokenChance;
  }

  // Row 1 is the dog's head but the human's chest, hence the correction to row 2 for humans. A
  // dog's trunk, row 0, counts as its chest.
  GameObject* head = limbs[1];
  GameObject* chest = dog ? limbs[0] : limbs[1];
  if (!dog) head = limbs[2];
  body->chest = Ref<GameObject>(chest);
  GameObject* mouth = GameObject::Create("Mouth", head);
  // In the head's own space, to the left of its pivot where the face is, so it follows every nod.
  mouth->transform().SetLocalPosition(dog ? Vec3{-0.3f, -0.04f, 0} : Vec3{-0.12f, 0.12f, 0});
  body->mouth = Ref<GameObject>(mouth);
  // With a chance of 0 no emitter is made and body->vomitPs stays unset.
  if (kind.vomitChance > 0)
    body->vomitPs = Ref<ParticleEmitter>(AddVomit(head, dog ? Vec2{-0.3f, -0.04f} : Vec2{-0.13f, 0.12f}));

  // The drawing orders slot the pieces between the limbs: the vest at 65 covers the torso (60) and
  // its blood (61) but stays under the head (90), helmets at 95 cover the head but not the front
  // arm (100), and the shield at 120 lies over them all. Head and chest already have their
  // Rigidbody here, as AddArmour needs.
  switch (kind.gear) {
    case ZombieKind::Gear::Shield:
      AddArmour(chest, "Shield", "Zombie/Shield", {-0.34f, 0.28f}, {0.34f, 0.9f}, {0, 0}, 120, 0.05f, 400, z);
      break;
    case ZombieKind::Gear::RiderHelmet:
      AddArmour(head, "RiderHelmet", "Zombie/RiderHelmet", {0, -0.01f}, {0.46f, 0.46f}, {0, 0.22f}, 95, 0.1f,
                300, z);
      break;
    case ZombieKind::Gear::Gear:
      AddArmour(chest, "Gear", "Zombie/GearVest", {0, 0.04f}, {0.4f, 0.48f}, {0, 0.25f}, 65, 0.3f, 250, z);
      AddArmour(head, "GearHelmet", "Zombie/GearHelmet", {0, 0.32f}, {0.44f, 0.2f}, {0, 0.08f}, 95, 0.2f, 250,
                z);
      break;
    case ZombieKind::Gear::None:
      break;
  }
  // Scaling the root resizes the whole figure at once, so the tables and offsets above stay
  // written for scale 1. At 1.2 the hips rise from 0.92 to about 1.1 above the feet, which stay on
  // the origin.
  if (kind.scale != 1) r->transform().SetLocalScale({kind.scale, kind.scale, 1});
  return root;
}
