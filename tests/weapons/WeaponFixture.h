#pragma once
// A small shooting range for the weapon tests: a player stand-in (its
// controller switched off, so nothing but the gun runs), guns built from a
// detached template like the real ones, and plain ragdolls whose limbs stand
// wherever a test wants them on lane 1.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "state/DO.h"
#include "weapons/BulletFire.h"
#include "weapons/BulletShell.h"
#include "weapons/Magazine.h"
#include "weapons/Weapon.h"

namespace weapons_test {

using namespace engine;

/// One limb of a test ragdoll, in world units relative to the body's root.
struct LimbDef {
  std::string name;
  Vec2 at;
  Vec2 size{0.2f, 0.2f};
  float resistance = 100;
};

class WeaponFixture : public FreshProcessTest {
 protected:
  static constexpr int kLaneBodyLayer = 24;

  void SetUp() override {
    Random::Global().Seed(5);
    DO::Campaign().playerStrength = 1;  // recoil undivided
    GameObject* root = GameObject::Create("Player");
    player = root->AddComponent<Player>();
    player->SetEnabled(false);  // the controller itself stays out of the way
    player->controllable = true;
    player->speed = 2;
    player->strength = 2;
    GameObject* rig = GameObject::Create("Rig", GameObject::Create("Suit", root));
    suit = rig->AddComponent<PlayerBody>();
    suit->SetEnabled(false);
    magazineHolder = GameObject::Create("MagazineHolder", rig);
    suit->magazineHolder = Ref<GameObject>(magazineHolder);
    player->body = Ref<PlayerBody>(suit);
    loop = std::make_shared<AudioClip>("loop", 1, std::vector<float>(441, 0.0f));
  }
  /// A gun template: "Body" with a flash muzzle at (0.3, 0), a seated magazine, two grips,
  /// an ejection port case and an animator with "Cock<name>" and "Magazine<name>" states.
  std::unique_ptr<GameObject> GunTemplate(const std::string& name,
                                          const std::function<void(Weapon&)>& configure) {
    auto root = GameObject::CreateDetached(name);
    Weapon* w = root->AddComponent<Weapon>();
    Animator* a = root->AddComponent<Animator>(Controller(name));
    GameObject* body = GameObject::Create("Body", root.get());
    GameObject* muzzle = GameObject::Create("BulletFire", body);
    muzzle->transform().SetLocalPosition({0.3f, 0, 0});
    muzzle->SetActive(false);
    BulletFire* fx = muzzle->AddComponent<BulletFire>();
    fx->sr = Ref<SpriteRenderer>(muzzle->AddComponent<SpriteRenderer>());
    GameObject* seat = GameObject::Create("MagazinePos", body);
    GameObject* mag = GameObject::Create("Magazine", seat);
    Magazine* m = mag->AddComponent<Magazine>();
    m->sr = Ref<SpriteRenderer>(mag->AddComponent<SpriteRenderer>());
    GameObject* shell = GameObject::Create("Shell", body);
    shell->SetActive(false);
    BulletShell* case_ = shell->AddComponent<BulletShell>();
    w->animator = Ref<Animator>(a);
    w->bulletFire = Ref<BulletFire>(fx);
    w->magazinePos = Ref<GameObject>(seat);
    w->bulletShell = Ref<BulletShell>(case_);
    w->leftHandHandler = Ref<GameObject>(GameObject::Create("LeftHand", body));
    w->rightHandHandler = Ref<GameObject>(GameObject::Create("RightHand", body));
    w->magazineHandler = Ref<GameObject>(GameObject::Create("MagazineHandler", body));
    w->recoil = 0;
    w->shakePower = 0;
    configure(*w);
    return root;
  }

  /// The player's gun in hand, made from `GunTemplate`.
  Weapon* HeldGun(const std::function<void(Weapon&)>& configure, const std::string& name = "TestGun") {
    auto t = GunTemplate(name, [&](Weapon& w) {
      w.player = Ref<Player>(player);
      configure(w);
    });
    GameObject* gun = Templates::Instantiate(*t, player->gameObject());
    gun->SetName(name);
    Weapon* w = gun->GetComponent<Weapon>();
    player->weapon = Ref<Weapon>(w);
    templates.push_back(std::move(t));
    return w;
  }

  /// A gun with no owner (a turret's), in the world at the origin.
  Weapon* MountedGun(const std::function<void(Weapon&)>& configure) {
    auto t = GunTemplate("TurretGun", configure);
    Weapon* w = Templates::Instantiate(*t, Vec3{}, 0)->GetComponent<Weapon>();
    templates.push_back(std::move(t));
    return w;
  }

  /// A ragdoll root at `at` with the given limbs (kinematic, tagged "Body", on lane 1).
  Body* Ragdoll(Vec2 at, const std::vector<LimbDef>& limbs, bool withZombie = false, float health = 10000) {
    auto root = GameObject::CreateDetached("Walker");
    Rigidbody* rootBody = root->AddComponent<Rigidbody>();
    root->AddComponent<Body>();
    if (withZombie) {
      // Like a real zombie: a weightless dynamic root that weapons push.
      rootBody->SetGravityScale(0);
      root->AddComponent<BoxCollider>()->SetTrigger(true);  // gives the root its mass
      Zombie* z = root->AddComponent<Zombie>();
      z->health = health;
      z->rb = Ref<Rigidbody>(rootBody);
    } else {
      rootBody->SetBodyType(BodyType::Kinematic);
    }
    GameObject* first = nullptr;
    for (const LimbDef& def : limbs) {
      GameObject* o = GameObject::Create(def.name, root.get());
      o->SetTag("Body");
      o->SetLayer(kLaneBodyLayer);
      o->transform().SetLocalPosition(Vec3(def.at));
      o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
      o->AddComponent<BoxCollider>()->SetSize(def.size);
      if (first && def.name == "HeadRb")
        o->AddComponent<HingeJoint>()->SetConnectedBody(first->GetComponent<Rigidbody>());
      o->AddComponent<BodyPart>()->resistance = def.resistance;
      if (!first) first = o;
    }
    GameObject* copy = Templates::Instantiate(*root, Vec3(at), 0);
    Body* body = copy->GetComponent<Body>();
    body->health = health;
    for (auto& part : body->bodyParts) part->damageCount = part->damageShare = 0;
    Physics::SyncTransforms();
    return body;
  }

  static BodyPart* Part(Body* body, const std::string& name) {
    GameObject* o = body->gameObject()->FindDeep(name);
    return o ? o->GetComponent<BodyPart>() : nullptr;
  }

  void Run(double seconds) { engine.RunGameSeconds(seconds); }
  double Now() const { return Time::time(); }

  static int LiveCount(const std::string& objectName) {
    int n = 0;
    World::Current().ForEachActive([&](GameObject* o) {
      if (o->name() == objectName) ++n;
      return true;
    });
    return n;
  }

  Engine engine;
  Player* player = nullptr;
  PlayerBody* suit = nullptr;
  GameObject* magazineHolder = nullptr;
  ClipPtr loop;
  std::vector<std::unique_ptr<GameObject>> templates;

 private:
  static std::shared_ptr<const AnimatorController> Controller(const std::string& name) {
    const std::string text = R"({"parameters": [{"name": "speed", "type": "float", "default": 1}],
      "clips": {"Idle": {"length": 1, "tracks": []}, "Hold": {"length": 5, "tracks": []}},
      "layers": [{"name": "Base", "default": "Idle", "states": [
        {"name": "Idle", "clip": "Idle"}, {"name": "Cock)" +
                             name + R"(", "clip": "Hold"},
        {"name": "Magazine)" +
                             name + R"(", "clip": "Hold"}]}]})";
    Json doc;
    ParseJson(text, doc, nullptr);
    return AnimatorController::FromJson(doc, "test_" + name);
  }
};

}  // namespace weapons_test
