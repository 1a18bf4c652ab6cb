#include "creatures/ZombieKinds.h"

#include "bodies/Body.h"
#include "bodies/BodyPartFire.h"
#include "engine/audio/AudioSource.h"
#include "bodies/RandomBlood.h"
#include "engine/base/Gradient.h"
#include "world/StreetArt.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "world/ProjectLayers.h"
#include "world/SpritePiece.h"

using namespace engine;

namespace {

GameObject* Part(GameObject* body, const char* name, const char* sprite, Vec3 pos, float rot, Vec3 scale, Color c, int order) {
  GameObject* o = SpritePiece{sprite, pos, rot, scale, c, order}.Place(body, name)->gameObject();
  o->SetTag("Body");
  return o;
}

// A limb: a sprite the body books hits on.
GameObject* Limb(GameObject* body, const char* name, const char* sprite, Vec3 pos, float rot, Vec3 scale, Color c,
                 int order) {
  GameObject* o = Part(body, name, sprite, pos, rot, scale, c, order);
  o->AddComponent<BodyPart>();
  return o;
}

}  // namespace

void ZombieKinds::Register() {
  // The fire a burning area or a flame sets on a limb (its flames come with the fire effects).
  Templates::Register("Effects/LimbFire", [] {
    auto fire = GameObject::CreateDetached("LimbFire");
    auto* crackle = fire->AddComponent<AudioSource>();
    crackle->playOnAwake = false;
    auto* f = fire->AddComponent<BodyPartFire>();
    f->audioSource = Ref<AudioSource>(crackle);
    return fire;
  });
  // The stain a blood drop leaves on the road (pooled by the swap pool).
  Templates::Register("Effects/BloodStain", [] {
    StreetArt::Register();
    auto stain = GameObject::CreateDetached("BloodStain");
    auto* r = stain->AddComponent<SpriteRenderer>();
    r->SetSortingLayer("Decals");
    auto* blood = stain->AddComponent<RandomBlood>();
    for (const char* name : {"Figure/Stain1", "Figure/Stain2", "Figure/Stain3"}) blood->sprites.push_back(SpriteLibrary::Get(name));
    blood->colors = Gradient::TwoColors(Color{0.45f, 0.02f, 0.03f, 0.85f}, Color{0.25f, 0.0f, 0.02f, 0.9f});
    return stain;
  });
  Templates::Register("Zombies/ZombieWalking", [] {
    auto root = GameObject::CreateDetached("ZombieWalking");
    GameObject* holder = root.get();
    holder->SetTag("Zombie");
    holder->SetLayer(ProjectLayers::kZombie);
    auto* rb = holder->AddComponent<Rigidbody>();
    rb->SetBodyType(BodyType::Kinematic);
    auto* box = holder->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 1.7f});
    box->SetOffset({0, 0.85f});
    box->SetTrigger(true);
    holder->AddComponent<SortingGroup>();
    GameObject* bodyObject = GameObject::Create("Body", holder);
    Body* body = bodyObject->AddComponent<Body>();
    const Color skin = Color::FromHex("#7FA36B"), shirt = Color::FromHex("#4C5A6E"), pants = Color::FromHex("#3A3128");
    Part(bodyObject, "Shadow", "Figure/Shadow", {0, 0.02f, 0}, 0, {0.8f, 0.8f, 1}, Color{1, 1, 1, 0.8f}, -5);
    Limb(bodyObject, "LeftThighRb", "Figure/Limb", {-0.08f, 0.85f, 0}, 172, {1, 1.05f, 1}, pants, -2);
    Limb(bodyObject, "RightThighRb", "Figure/Limb", {0.08f, 0.85f, 0}, 188, {1, 1.05f, 1}, pants, 1);
    body->chest = Limb(bodyObject, "ChestRb", "Figure/Torso", {0, 1.18f, 0}, -6, {1, 1, 1}, shirt, 0);
    Limb(bodyObject, "LeftArmRb", "Figure/Limb", {-0.06f, 1.5f, 0}, 100, {0.85f, 0.9f, 1}, skin, -1);
    Limb(bodyObject, "ForeArmRb", "Figure/Limb", {0.06f, 1.48f, 0}, 95, {0.85f, 0.9f, 1}, skin, 2);
    Limb(bodyObject, "HeadRb", "Figure/Head", {0.02f, 1.82f, 0}, -8, {0.62f, 0.62f, 1}, skin, 3);
    Zombie* z = holder->AddComponent<Zombie>();
    z->body = Ref<Body>(body);
    z->rb = Ref<Rigidbody>(rb);
    z->deployPriority = Curve::Constant(1);
    z->health = 100;
    z->speed = 0.9f;
    z->money = 2;
    // Walkers face left, towards the player.
    holder->transform().SetLocalScale({-1, 1, 1});
    return root;
  });
}
