/*
 * Checks how local and world placement convert into each other through parents that are moved,
 * rotated, scaled or mirrored. Parent links come from Create or SetParent, and each test sets
 * local values and compares the world values with results worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

TEST(TransformTest, WorldAndLocalThroughRotatedScaledParents) {
  Engine engine;
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetLocalPosition({2, 1, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("C", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale first, then rotation, then offset: (1, 0) becomes (2, 0), turns by 90 degrees to (0, 2)
  // and moves by (2, 1) to (2, 3).
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);

  // The same steps backwards: (0, 1) less (2, 1) is (-2, 0), turned back it is (0, 2), and halved
  // it is the local (0, 1).
  child->transform().SetPosition(Vec3{0, 1, 0});
  EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().y, 1, 1e-5);
  Vec2 back = child->transform().InverseTransformPoint(child->transform().TransformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3f, 1e-5);
  EXPECT_NEAR(back.y, -0.7f, 1e-5);

  // Moving the parent moves the cached child placement.
  parent->transform().SetLocalPosition({0, 0, 0});
  // The local (0, 1) is scaled to (0, 2) and turned to (-2, 0), now with no offset.
  EXPECT_NEAR(child->transform().position().x, -2, 1e-5);
}

TEST(TransformTest, ReparentKeepsWorldPlacement) {
  Engine engine;
  GameObject* a = GameObject::Create("A");
  a->transform().SetLocalPosition({5, 0, 0});
  a->transform().SetLocalRotation(30);
  GameObject* b = GameObject::Create("B");
  b->transform().SetLocalPosition({1, 2, 0});
  b->SetParent(a);
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
  // The world angle stays 0 although the new parent is turned by 30, so the local angle has to
  // make up for it with -30.
  EXPECT_NEAR(b->transform().rotation(), 0, 1e-4);
  b->SetParent(nullptr);
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  EXPECT_EQ(b->parent(), nullptr);
  a->SetParent(a);  // refused, not a cycle
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(TransformTest, MirroredParentTurnsRotationsTheOtherWay) {
  Engine engine;
  GameObject* p = GameObject::Create("P");
  p->transform().SetLocalScale({-1, 1, 1});
  GameObject* c = GameObject::Create("C", p);
  c->transform().SetLocalRotation(30);
  EXPECT_NEAR(c->transform().rotation(), -30, 1e-4);
  Vec2 r = c->transform().TransformPoint({1, 0});
  // The child turns (1, 0) to (cos 30, sin 30), and the parent's mirror then negates x, giving
  // about -0.866.
  EXPECT_NEAR(r.x, -std::cos(30 * 3.14159265f / 180), 1e-4);
}

}  // namespace
