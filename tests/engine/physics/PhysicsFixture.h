#pragma once
// Shared set-up of the physics tests: an engine, a clean layer matrix and small
// builders for grounds, boxes and a component that records contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace physics_test {

using namespace engine;

/// Records every contact call as "<Hook>:<other object's name>".
class ContactLog : public ComponentT<ContactLog> {
 public:
  std::vector<std::string> events;
  int touching = 0;  // trigger enters minus exits
  Collision lastEnter;

  void OnTriggerEnter(Collider* other) override {
    events.push_back("TriggerEnter:" + other->gameObject()->name());
    ++touching;
  }
  void OnTriggerExit(Collider* other) override {
    events.push_back("TriggerExit:" + other->gameObject()->name());
    --touching;
  }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("CollisionEnter:" + c.gameObject->name());
    lastEnter = c;
  }
  void OnCollisionExit(const Collision& c) override {
    events.push_back("CollisionExit:" + c.gameObject->name());
  }

  int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::ResetLayerCollisions();
    Physics::queriesHitTriggers = true;
    Physics::queriesStartInColliders = true;
  }
  void TearDown() override { Physics::ResetLayerCollisions(); }

  /// A static box (a collider without a body).
  GameObject* Ground(Vec2 center, Vec2 size, int layer = 0, const std::string& name = "Ground") {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
  }
  /// A box with a rigid body of `type`.
  GameObject* Box(Vec2 center, Vec2 size, BodyType type = BodyType::Dynamic, int layer = 0,
                  const std::string& name = "Box", GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLayer(layer);
    o->transform().SetPosition(center);
    o->AddComponent<Rigidbody>()->SetBodyType(type);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(Clock::kFixedStep);
  }

  Engine engine;
};

}  // namespace physics_test
