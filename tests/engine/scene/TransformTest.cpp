/*
 * Checks how positions, rotations and version numbers follow from a chain of parents. The tests
 * write local or world values on one object and read world values on another, with numbers that
 * can be worked out by hand. Results are compared with a small tolerance, since they pass through
 * sines, cosines and float arithmetic. The last test follows the version counter, which must tell
 * a reader of any change above an object.
 */
#include <gtest/gtest.h>

#include <functional>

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
  // Scale comes first, then rotation, then position: 1, 0 becomes 2, 0, turns to 0, 2 and moves by
  // 2, 1 to 2, 3.
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);

  // The way back: 0, 1 less the parent's 2, 1 is -2, 0; turned by -90 it is 0, 2, and halved it is
  // 0, 1.
  child->transform().SetPosition(Vec3{0, 1, 0});
  EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().y, 1, 1e-5);
  Vec2 back = child->transform().InverseTransformPoint(child->transform().TransformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3f, 1e-5);
  EXPECT_NEAR(back.y, -0.7f, 1e-5);

  // Moving the parent moves the cached child placement.
  parent->transform().SetLocalPosition({0, 0, 0});
  // The child's local 0, 1 is doubled to 0, 2 and turned to -2, 0, now without the parent's
  // offset.
  EXPECT_NEAR(child->transform().position().x, -2, 1e-5);
}

// Changing the parent rewrites the local values so that the world ones stay. Under a parent turned
// by 30, b keeps its world rotation of 0.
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
  EXPECT_NEAR(b->transform().rotation(), 0, 1e-4);
  b->SetParent(nullptr);
  EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
  EXPECT_EQ(b->parent(), nullptr);
  a->SetParent(a);  // refused, not a cycle
  EXPECT_EQ(a->parent(), nullptr);
}

// Mirroring x turns the child's direction from cos 30, sin 30 into -cos 30, sin 30, which is why
// the x below is negative and the rotation reads -30.
TEST(TransformTest, MirroredParentTurnsRotationsTheOtherWay) {
  Engine engine;
  GameObject* p = GameObject::Create("P");
  p->transform().SetLocalScale({-1, 1, 1});
  GameObject* c = GameObject::Create("C", p);
  c->transform().SetLocalRotation(30);
  EXPECT_NEAR(c->transform().rotation(), -30, 1e-4);
  Vec2 r = c->transform().TransformPoint({1, 0});
  EXPECT_NEAR(r.x, -std::cos(30 * 3.14159265f / 180), 1e-4);
}

// Physics follows a transform by its version: every move of anything above it must
// change the version it reads next, however many writes came in between unread,
// and a move elsewhere must not.
TEST(TransformTest, EveryMoveAboveChangesTheVersionReadNext) {
  Engine engine;
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* aside = GameObject::Create("Aside", root);
  mid->transform().SetLocalPosition({1, 0, 0});
  leaf->transform().SetLocalPosition({1, 0, 0});

  // `leafX` is the leaf's world x after the write, and `movesAside` says whether its cousin under
  // the root moves too. Steps build on each other: the second gives 10 + 1 + 1 = 12, the third 30
  // + 2 + 1 = 33. Turning the middle points the leaf's offset along y, which leaves 32.
  struct Step {
    const char* what;
    std::function<void()> write;
    float leafX;
    bool movesAside;
  };
  const Step steps[] = {
      {"the leaf itself",
       [&] {
         leaf->transform().SetLocalPosition({2, 0, 0});
       },
       3, false},
      {"the leaf, then the root, unread between",
       [&] {
         leaf->transform().SetLocalPosition({1, 0, 0});
         root->transform().SetLocalPosition({10, 0, 0});
       },
       12, true},
      {"the root, then the middle, then the root again",
       [&] {
         root->transform().SetLocalPosition({20, 0, 0});
         mid->transform().SetLocalPosition({2, 0, 0});
         root->transform().SetLocalPosition({30, 0, 0});
       },
       33, true},
      {"the middle turned", [&] { mid->transform().SetLocalRotation(90); }, 32, false},
  };
  uint32_t seen = leaf->transform().version();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Read before the write, so that the comparison below shows this step's change alone.
    const uint32_t asideSeen = aside->transform().version();
    s.write();
    const uint32_t now = leaf->transform().version();
    EXPECT_NE(now, seen);
    EXPECT_NEAR(leaf->transform().position().x, s.leafX, 1e-4);
    EXPECT_EQ(leaf->transform().version(), now) << "read twice without a move between";
    EXPECT_EQ(aside->transform().version() != asideSeen, s.movesAside);
    // Aside has no offset of its own, so it must stand at the root's x after each step.
    EXPECT_NEAR(aside->transform().position().x, root->transform().position().x, 1e-4);
    seen = now;
  }
  // Read while stale, then moved from above: the next read still tells.
  mid->transform().SetLocalPosition({1, 0, 0});
  // Only the version is read here, not the position. That read alone must be enough for the root's
  // move to show in the next one.
  const uint32_t readStale = leaf->transform().version();
  root->transform().SetLocalPosition({40, 0, 0});
  EXPECT_NE(leaf->transform().version(), readStale);
  EXPECT_NEAR(leaf->transform().position().x, 41, 1e-4);
}

}  // namespace
