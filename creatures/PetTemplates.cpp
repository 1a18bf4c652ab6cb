/*
 * Builds the templates for the pets, the hen and her effects, the banana peel and the bus, and
 * registers a builder for each by path. A builder creates a detached object, adds physics, voice
 * and sprites, then hands its behaviour component references to those parts, and returns ownership
 * to the caller. The dog, tiger and bear share one skeleton, and both hens come from one function
 * with a flag. Builders that need this family's sprites or clips register them before looking them
 * up, so it does not matter which template is built first.
 */
#include "creatures/PetTemplates.h"

#include <memory>
#include <string>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/StrollController.h"
#include "creatures/Banana.h"
#include "creatures/Bear.h"
#include "creatures/Bus.h"
#include "creatures/Chicken.h"
#include "creatures/Dog.h"
#include "creatures/EffectLifetime.h"
#include "creatures/GoldenEgg.h"
#include "creatures/PetArt.h"
#include "creatures/PetSounds.h"
#include "creatures/Tiger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {

using Detached = std::unique_ptr<GameObject>;

// The reference points at the shared template itself, not at a copy, and the const_cast only
// satisfies the field's type. Whoever holds it should treat it as a source to copy from, since a
// change made through it would alter the template for everyone.
Ref<GameObject> TemplateRef(const char* path) {
  return Ref<GameObject>(const_cast<GameObject*>(Templates::Get(path)));
}

// The sprite's name must already be registered when this runs. The renderer is returned so that
// callers can go on to set its sorting layer.
SpriteRenderer* AddSprite(GameObject* o, const std::string& sprite, int order, Color color = Color::White) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Get(sprite);
  r->sortingOrder = order;
  r->color = color;
  return r;
}

// Position and rotation are relative to the parent, so a piece hung on another moves and turns
// with it.
GameObject* Piece(GameObject* parent, const char* name, const std::string& sprite, Vec2 at, float rotation,
                  int order, Color color = Color::White) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition({at.x, at.y, 0});
  o->transform().SetLocalRotation(rotation);
  AddSprite(o, sprite, order, color);
  return o;
}

// Keeps the order of the names.
std::vector<ClipPtr> Clips(std::initializer_list<const char*> names) {
  std::vector<ClipPtr> out;
  for (const char* n : names) out.push_back(AudioLibrary::Get(n));
  return out;
}

// The picture the item bar, the shop and the preparation show: a child "Sprite" that is
// never drawn in the street.
void AddIcon(GameObject* root, const std::string& sprite) {
  GameObject* icon = GameObject::Create("Sprite", root);
  AddSprite(icon, sprite, 0);
  icon->SetActive(false);
}

// A four-legged animal's build in world units: torso size, leg length.
struct Build {
  // Used as the object's name and as the sprite prefix, so it must equal the name of a Beast in
  // PetArt. Length and height are that beast's torso pixels divided by 100.
  const char* name;
  float length, height, leg;
};

// The pet's root: tagged "Pet" on the pet layer with a kinematic body (it is moved by
// setting its position), a trigger area, its voice, and under "Body" its look.
Detached BeastRoot(const Build& b, Vec2 area, Vec2 areaOffset, const char* controller) {
  // Must come before the first sprite or clip lookup below and in the callers.
  PetArt::Register();
  PetSounds::Register();
  auto root = GameObject::CreateDetached(b.name);
  root->SetTag("Pet");
  root->SetLayer(ProjectLayers::kPet);
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(area);
  box->SetOffset(areaOffset);
  // A trigger reports overlaps without pushing, so the animal walks through zombies and learns of
  // them by contact callbacks.
  box->SetTrigger(true);
  // Makes the pieces' orders, 20 to 80, count only within this animal, so that two overlapping
  // pets do not interleave their limbs.
  root->AddComponent<SortingGroup>();
  auto* voice = root->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  root->AddComponent<Animator>()->SetController(AnimatorController::Get(controller));

  const std::string prefix = std::string("Pets/") + b.name;
  const Color far{0.72f, 0.72f, 0.72f, 1};  // the legs on the far side are in shade
  GameObject* body = GameObject::Create("Body", root.get());
  // With the hips 0.2 of the height below the torso's origin, they end up at leg + 0.1 × height:
  // for the dog 0.3 + 0.034 = 0.334 above the root. The other pieces are children of the torso and
  // follow its motion.
  GameObject* torso = Piece(body, "Torso", prefix + "Torso", {0, b.leg + b.height * 0.3f}, 0, 50);
  const float fx = b.length * 0.32f, bx = -b.length * 0.3f, hy = -b.height * 0.2f;
  // Depth comes from the orders: far legs 20, tail 30, torso 50, near legs 70, head 80. The far
  // pair is also shifted by 0.04 so that it shows beside the near one.
  Piece(torso, "FrontLegFar", prefix + "Leg", {fx + 0.04f, hy}, 0, 20, far);
  Piece(torso, "BackLegFar", prefix + "Leg", {bx + 0.04f, hy}, 0, 20, far);
  Piece(torso, "Tail", prefix + "Tail", {-b.length * 0.46f, b.height * 0.18f}, -20, 30);
  Piece(torso, "FrontLegNear", prefix + "Leg", {fx, hy}, 0, 70);
  Piece(torso, "BackLegNear", prefix + "Leg", {bx, hy}, 0, 70);
  Piece(torso, "Head", prefix + "Head", {b.length * 0.42f, b.height * 0.22f}, 0, 80);
  AddIcon(root.get(), prefix + "Head");
  return root;
}

AudioSource* VoiceOf(GameObject* root) {
  return root->GetComponent<AudioSource>();
}

// The dog's area, 10 × 5, is far larger than the big pets' boxes and is handed over as its
// detectCollider. The barks and the growl are not among the clips PetSounds registers.
Detached DogTemplate() {
  auto root = BeastRoot({"Dog", 0.84f, 0.34f, 0.3f}, {10, 5}, {0, 0}, "pet_dog");
  auto* dog = root->AddComponent<Dog>();
  dog->animator = Ref<Animator>(root->GetComponent<Animator>());
  dog->audioSource = Ref<AudioSource>(VoiceOf(root.get()));
  dog->detectCollider = Ref<Collider>(root->GetComponent<BoxCollider>());
  dog->actionInterval = 2;
  dog->woof = Clips({"Animals/DogBark1", "Animals/DogBark2"});
  dog->attackSounds = Clips({"Animals/DogSnarl", "Animals/DogGrowl"});
  return root;
}

// Sets what the tiger and the bear have in common; the four intervals repeat MaulingPet's
// defaults, so only speed differs. With attackInterval left at 1.2 and an extra pause of 0.5 to
// 1.5, attacks come at least 1.7 to 2.7 s apart.
void SetUpMauler(MaulingPet* pet, GameObject* root, float speed) {
  pet->animator = Ref<Animator>(root->GetComponent<Animator>());
  pet->audioSource = Ref<AudioSource>(VoiceOf(root));
  pet->speed = speed;
  pet->minAttackInterval = 0.5f;
  pet->maxAttackInterval = 1.5f;
  pet->minActionInterval = 1.5f;
  pet->maxActionInterval = 4;
}

Detached TigerTemplate() {
  // The box spans x from -1.3 to 1.9 and y from 0.1 to 1.1 about the root, reaching further ahead
  // than behind because the art faces right.
  auto root = BeastRoot({"Tiger", 1.5f, 0.56f, 0.5f}, {3.2f, 1.0f}, {0.3f, 0.6f}, "pet_tiger");
  auto* tiger = root->AddComponent<Tiger>();
  SetUpMauler(tiger, root.get(), 5);
  tiger->attackAudios = Clips({"Animals/TigerRoar", "Animals/TigerGrowl"});
  tiger->hurtAudios = Clips({"Animals/Maul1", "Animals/Maul2"});
  return root;
}

Detached BearTemplate() {
  // A shorter reach than the tiger's: x from -0.9 to 1.3, y from 0.15 to 1.25.
  auto root = BeastRoot({"Bear", 1.6f, 0.8f, 0.52f}, {2.2f, 1.1f}, {0.2f, 0.7f}, "pet_bear");
  auto* bear = root->AddComponent<Bear>();
  SetUpMauler(bear, root.get(), 4);
  // This is the same trigger box that gathers contacts, so a change made through bodyCollider
  // affects the maul's reach as well.
  bear->bodyCollider = Ref<Collider>(root->GetComponent<BoxCollider>());
  bear->dashChance = 0.2f;
  bear->attackAudios = Clips({"Animals/BearRoar", "Animals/BearGrowl"});
  bear->hurtAudios = Clips({"Animals/Maul1", "Animals/Maul2"});
  return root;
}

// The hen: a dynamic root the stroller moves (tagged like a zombie, so blasts find it),
// and the one limb "ChickenBody" that carries its ragdoll Body.
Detached ChickenTemplate(bool pet) {
  PetArt::Register();
  PetSounds::Register();
  auto root = GameObject::CreateDetached(pet ? "Chicken" : "WildChicken");
  root->SetTag("Zombie");
  root->SetLayer(ProjectLayers::kPet);
  auto* rb = root->AddComponent<Rigidbody>();
  // With gravity off she does not fall down the screen, and frozen rotation keeps her upright when
  // something pushes her.
  rb->SetGravityScale(0);
  rb->SetConstraints(kFreezeRotation);
  rb->SetMass(2);
  auto* area = root->AddComponent<BoxCollider>();
  area->SetSize({0.45f, 0.45f});
  area->SetOffset({0, 0.22f});
  area->SetTrigger(true);
  root->AddComponent<SortingGroup>();
  auto* voice = root->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("pet_chicken"));
  auto* stroller = root->AddComponent<StrollController>();
  stroller->rb = Ref<Rigidbody>(rb);
  stroller->radius = {2.5f, 0.9f};
  stroller->offset = {0.5f, 0};
  stroller->speed = 1.2f;
  stroller->minInterval = 1.5f;
  stroller->maxInterval = 4;
  // Where no lanes are built; on the street she keeps to its lanes (Chicken::Start).
  stroller->minBorder = {0, Pet::kNoLanes.bottom};
  stroller->maxBorder = {0, Pet::kNoLanes.top};

  GameObject* limb = GameObject::Create("ChickenBody", root.get());
  limb->SetTag("Body");
  auto* limbRb = limb->AddComponent<Rigidbody>();
  // Kinematic, so forces do not pull the limb away from the root that carries it.
  limbRb->SetBodyType(BodyType::Kinematic);
  limbRb->SetMass(1);
  auto* limbBox = limb->AddComponent<BoxCollider>();
  limbBox->SetSize({0.38f, 0.3f});
  limbBox->SetOffset({0, 0.24f});
  // The hips at 0.13 meet the underside of the body sprite, about 0.138 above the limb's origin.
  // Orders 10, 20 and 30 put the body between the far and the near leg.
  Piece(limb, "LegFar", "Pets/ChickenLeg", {0.03f, 0.13f}, 0, 10, Color{0.8f, 0.8f, 0.8f, 1});
  AddSprite(limb, "Pets/ChickenBody", 20);
  Piece(limb, "LegNear", "Pets/ChickenLeg", {-0.03f, 0.13f}, 0, 30);
  auto* body = limb->AddComponent<Body>();
  body->health = 30;
  body->audioSource = Ref<AudioSource>(voice);
  body->hurtAudios = Clips({"Animals/Cluck1", "Animals/Cluck2"});
  if (pet) {
    body->voiceAudios = body->hurtAudios;
  } else {
    // A wild hen waits hidden, silent and still; she finds her voice and her legs when she turns up.
    body->SetEnabled(false);
    stroller->SetEnabled(false);
  }
  // With a single limb, the chest is the very object the Body sits on.
  body->chest = Ref<GameObject>(limb);
  auto* part = limb->AddComponent<BodyPart>();
  part->resistance = 20;
  part->knockbackChance = 0;
  part->hitAudios = Clips({"Impacts/Flesh1"});
  // The same feather burst serves for each strike and, as diePs below, for her death. The effect
  // paths must be registered by the time a hen is built.
  part->struckEffect = TemplateRef("Effects/ChickenFeathers");

  AddIcon(root.get(), "Pets/ChickenBody");
  // Added last, once the parts it refers to exist. The deploy curve climbs by 0.05 a day from zero
  // on day 2: 0.05 on day 3, 0.25 on day 7 and 0.5 on day 12. The pet lays at shorter intervals
  // than the wild hen and has a higher egg limit.
  auto* chicken = root->AddComponent<Chicken>();
  chicken->rb = Ref<Rigidbody>(rb);
  chicken->isPet = pet;
  chicken->animator = Ref<Animator>(animator);
  chicken->sc = Ref<StrollController>(stroller);
  chicken->audioSource = Ref<AudioSource>(voice);
  chicken->layEggAudio = AudioLibrary::Get("Animals/EggLay");
  chicken->layShitAudio = AudioLibrary::Get("Animals/Plop");
  chicken->body = Ref<Body>(body);
  // A wild hen turns up from day 3, more often as the days go on.
  chicken->deployChance = Curve::Linear(2, 0, 12, 0.5f);
  chicken->minLayEggInterval = pet ? 15 : 20;
  chicken->maxLayEggInterval = pet ? 30 : 40;
  chicken->maxLayEgg = pet ? 3 : 2;
  chicken->egg = TemplateRef("Effects/GoldenEgg");
  chicken->shit = TemplateRef("Effects/ChickenDropping");
  chicken->diePs = TemplateRef("Effects/ChickenFeathers");
  return root;
}

Detached GoldenEggTemplate() {
  PetArt::Register();
  PetSounds::Register();
  auto root = GameObject::CreateDetached("GoldenEgg");
  // Egg, dropping and peel share the "Decals" layer with orders 5, 4 and 6, so an egg is drawn
  // over a dropping and a peel over both.
  AddSprite(root.get(), "Pets/GoldenEgg", 5)->SetSortingLayer("Decals");
  auto* egg = root->AddComponent<GoldenEgg>();
  egg->gold = 2;
  egg->pickupAudio = AudioLibrary::Get("Props/EggPickup");
  return root;
}

Detached DroppingTemplate() {
  PetArt::Register();
  auto root = GameObject::CreateDetached("ChickenDropping");
  AddSprite(root.get(), "Pets/Dropping", 4)->SetSortingLayer("Decals");
  root->AddComponent<EffectLifetime>()->seconds = 20;
  return root;
}

Detached FeathersTemplate() {
  auto root = GameObject::CreateDetached("ChickenFeathers");
  auto* ps = root->AddComponent<ParticleEmitter>();
  ps->looping = false;
  ps->duration = 0.3f;
  ps->rateOverTime = 0;
  // One burst at time 0 supplies all the feathers, as the steady rate is zero. maxParticles below
  // equals the burst's 18; raise both together or the extra feathers are lost.
  ps->bursts = {ParticleBurst{0, 18}};
  ps->lifetimeMin = 0.8f, ps->lifetimeMax = 1.6f;
  ps->speedMin = 1, ps->speedMax = 3;
  ps->spread = 360;
  ps->gravityScale = 0.15f;
  ps->startSizeMin = 0.05f, ps->startSizeMax = 0.1f;
  ps->startColor = Color{0.97f, 0.95f, 0.9f, 1};
  ps->maxParticles = 18;
  root->transform().SetLocalPosition({0, 0.25f, 0});
  // Longer than the longest feather life, 1.6 s from the burst at time 0. Keep it so when changing
  // lifetimeMax.
  root->AddComponent<EffectLifetime>()->seconds = 2;
  return root;
}

Detached PeelTemplate() {
  auto root = GameObject::CreateDetached("BananaPeel");
  root->SetLayer(ProjectLayers::kProjectile);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetGravityScale(0);
  // With no gravity, drag is what brings a sliding peel to rest.
  rb->SetLinearDrag(8);
  rb->SetConstraints(kFreezeRotation);
  // Two colliders with separate roles: this small circle is the one Banana receives as col, while
  // the wider trigger box only reports who steps on it. Keeping the pointer avoids having to tell
  // them apart by lookup.
  auto* landing = root->AddComponent<CircleCollider>();
  landing->SetRadius(0.08f);
  auto* trip = root->AddComponent<BoxCollider>();
  trip->SetSize({0.5f, 0.3f});
  trip->SetTrigger(true);
  auto* peel = root->AddComponent<Banana>();
  peel->col = Ref<Collider>(landing);
  peel->max = 3;
  GameObject* look = Piece(root.get(), "Sprite", "Tools/Peel", {0, 0}, 0, 6);
  // Scales only the picture; the colliders on the root keep their sizes.
  look->transform().SetLocalScale({0.8f, 0.8f, 1});
  look->GetComponent<SpriteRenderer>()->SetSortingLayer("Decals");
  return root;
}

Detached BusTemplate() {
  PetArt::Register();
  PetSounds::Register();
  auto root = GameObject::CreateDetached("Bus");
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetGravityScale(0);
  rb->SetConstraints(kFreezeRotation);
  rb->SetMass(8000);
  auto* area = root->AddComponent<BoxCollider>();
  area->SetSize({5.4f, 1.9f});
  area->SetOffset({0, 1.1f});
  // As a trigger the bus is not stopped or deflected by what it runs into. The area covers x from
  // -2.7 to 2.7 and y from 0.15 to 2.05.
  area->SetTrigger(true);
  auto* group = root->AddComponent<SortingGroup>();
  group->sortingOrder = 50;
  auto* sound = root->AddComponent<AudioSource>();
  sound->playOnAwake = false;
  // Raised by 0.2, the shell's lower edge lies at 0.2 + 0.28 = 0.48 above the root, so it overlaps
  // the tops of the wheels.
  Piece(root.get(), "Sprite", "Props/Bus", {0, 0.2f}, 0, 10);
  auto* bus = root->AddComponent<Bus>();
  bus->rb = Ref<Rigidbody>(rb);
  bus->audioSource = Ref<AudioSource>(sound);
  bus->crashAudioClip = AudioLibrary::Get("Props/BusCrash");
  // Both pairs deduce to const char* and float despite the names' different lengths, which the
  // braced list needs. The height 0.38 equals the tyre's 38-pixel radius, so the wheels stand on
  // the root's line, drawn over the body.
  for (auto [name, x] : {std::pair{"WheelFront", 1.75f}, std::pair{"WheelBack", -1.75f}}) {
    GameObject* wheel = Piece(root.get(), name, "Props/BusWheel", {x, 0.38f}, 0, 20);
    bus->wheels.emplace_back(wheel);
  }
  return root;
}

}  // namespace

// Kept apart so that the peel can be registered without the animals. It needs no PetArt call,
// since "Tools/Peel" is not one of PetArt's sprites.
void PetTemplates::RegisterProps() {
  Templates::Register("Effects/BananaPeel", PeelTemplate);
}

// Includes the props, so a caller needs only this one for the full set. It hands over builders and
// does not build the objects here itself.
void PetTemplates::Register() {
  RegisterProps();
  Templates::Register("Effects/GoldenEgg", GoldenEggTemplate);
  Templates::Register("Effects/ChickenDropping", DroppingTemplate);
  Templates::Register("Effects/ChickenFeathers", FeathersTemplate);
  Templates::Register("Pets/Dog", DogTemplate);
  Templates::Register("Pets/Tiger", TigerTemplate);
  Templates::Register("Pets/Bear", BearTemplate);
  // The lambdas fix the flag, since a builder takes no arguments: true for the player's hen, false
  // for the one that waits hidden.
  Templates::Register("Pets/Chicken", [] { return ChickenTemplate(true); });
  Templates::Register("Pets/WildChicken", [] { return ChickenTemplate(false); });
  Templates::Register("Props/Bus", BusTemplate);
}
