/*
 * Checks the order in which sprites reach the draw list. Most tests build a RenderScene, change
 * layers, orders, depths, groups or active states, and compare the ids from DrawOrder with a
 * literal list, back to front. DrawOrder builds a new frame on each call, so a test can change the
 * scene and ask again. Sprites that tie keep their creation order, so the order of the AddSprite
 * calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/Templates.h"

using namespace engine;
using engine::test::RenderScene;

namespace {

// One sprite of a case. It has no x or y: the sprites of a case all stand at 0, 0, so only these
// values and the creation order tell them apart.
struct SpriteDef {
  int id;
  int layer;
  int order;
  float z;
};
struct OrderCase {
  const char* what;
  std::vector<SpriteDef> sprites;  // created in this order
  std::vector<int> expected;       // ids back to front
};

// Each case sets one sort key against a weaker one. In the first, sprite 2 has order 100 but lies
// in Background, so it comes before sprite 1, which has order -100 in Foreground.
TEST(SortingTest, LayerThenOrderThenDepthThenCreation) {
  const int D = SortingLayers::Default, B = SortingLayers::Background, F = SortingLayers::Foreground;
  const std::vector<OrderCase> cases = {
      {"layer beats order", {{1, F, -100, 0}, {2, B, 100, 0}, {3, D, 0, 0}}, {2, 3, 1}},
      {"order inside a layer", {{1, D, 5, 0}, {2, D, -5, 0}, {3, D, 0, 0}}, {2, 3, 1}},
      {"order beats depth", {{1, D, 1, 5}, {2, D, 0, -5}}, {2, 1}},
      {"further back (larger z) first", {{1, D, 0, -1}, {2, D, 0, 3}, {3, D, 0, 0}}, {2, 3, 1}},
      {"ties keep creation order", {{1, D, 0, 0}, {2, D, 0, 0}, {3, D, 0, 0}}, {1, 2, 3}},
      {"negative depths", {{1, D, 0, -0.5f}, {2, D, 0, -2}}, {1, 2}},
  };
  for (const OrderCase& c : cases) {
    // A new scene for each case keeps the sprites of earlier cases out of the list.
    RenderScene scene;
    for (const SpriteDef& s : c.sprites) scene.AddSprite(s.id, {0, 0, s.z}, s.layer, s.order);
    EXPECT_EQ(scene.DrawOrder(), c.expected) << c.what;
  }
}

// An unknown name gives Default and a log line naming it; an index that belongs to no layer, here
// 99, gives the name "Default".
TEST(SortingTest, LayerNamesResolveAndUnknownFallsBackToDefault) {
  EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
  EXPECT_LT(SortingLayers::IndexOf("Default"), SortingLayers::IndexOf("Foreground"));
  Log::Capture log;
  EXPECT_EQ(SortingLayers::IndexOf("Nope"), SortingLayers::Default);
  EXPECT_TRUE(log.Contains("Nope"));
  EXPECT_EQ(SortingLayers::Name(99), "Default");
}

// Two ragdolls: each body's limbs stay together, whatever the limbs' own orders.
TEST(SortingTest, GroupMembersSortAsOneUnit) {
  RenderScene scene;
  GameObject* a = GameObject::Create("ZombieA");
  a->AddComponent<SortingGroup>()->sortingOrder = 2;
  GameObject* b = GameObject::Create("ZombieB");
  b->AddComponent<SortingGroup>()->sortingOrder = 1;
  // Inside ZombieA the limbs sort by their own orders, -30 before 30, but outside only the group's
  // 2 counts.
  scene.AddSprite(10, {0, 0}, SortingLayers::Default, 30, a);
  scene.AddSprite(11, {0, 0}, SortingLayers::Default, -30, a);
  scene.AddSprite(20, {0, 0}, SortingLayers::Default, 50, b);
  scene.AddSprite(21, {0, 0}, SortingLayers::Default, 0, b);
  // This order ties with ZombieB's group, and the sprite comes after it because it was created
  // later.
  scene.AddSprite(1, {0, 0}, SortingLayers::Default, 1);  // loose sprite between the two groups' orders
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{21, 20, 1, 11, 10}));

  // Without its group a body's limbs sort one by one again.
  b->GetComponent<SortingGroup>()->SetEnabled(false);
  // Sprites 20 and 21 now stand alone with orders 50 and 0, so ZombieA's group (2) and the loose
  // sprite (1) fall between them.
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{21, 1, 11, 10, 20}));
}

// A limb's own group sorts inside the body's group; setting its order to 0 (a
// broken limb) moves it among its siblings only.
TEST(SortingTest, NestedGroupsAndGroupOnTheRendererObject) {
  RenderScene scene;
  GameObject* body = GameObject::Create("Body");
  body->AddComponent<SortingGroup>()->sortingOrder = 0;
  GameObject* arm = GameObject::Create("Arm", body);
  auto* armGroup = arm->AddComponent<SortingGroup>();
  armGroup->sortingOrder = 5;
  scene.AddSprite(1, {0, 0}, SortingLayers::Default, 2, body);
  scene.AddSprite(2, {0, 0}, SortingLayers::Default, 0, arm);  // arm flesh
  scene.AddSprite(3, {0, 0}, SortingLayers::Default, 1, arm);  // arm blood overlay
  scene.AddSprite(9, {0, 0}, SortingLayers::Default, 1);       // outside every group
  // Within the body, sprite 1 has order 2 and the arm counts as 5. Sprite 9 has order 1, which is
  // compared with the body's 0 and not with anything inside it.
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{1, 2, 3, 9}));
  armGroup->sortingOrder = 0;
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{2, 3, 1, 9}));

  // A group on the sprite's own object counts too.
  GameObject* loose = scene.AddSprite(4, {0, 0}, SortingLayers::Default, 100)->gameObject();
  // The group's -1 replaces the sprite's own 100 towards the outside, which puts sprite 4 before
  // the body's 0.
  loose->AddComponent<SortingGroup>()->sortingOrder = -1;
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{4, 2, 3, 1, 9}));
}

TEST(SortingTest, OnlyEnabledRenderersOnActiveObjectsDraw) {
  RenderScene scene;
  SpriteRenderer* a = scene.AddSprite(1, {0, 0});
  SpriteRenderer* b = scene.AddSprite(2, {0, 0});
  SpriteRenderer* c = scene.AddSprite(3, {0, 0});
  scene.AddSprite(4, {0, 0})->sprite = Sprite();  // no image: nothing to draw
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{3}));
  a->SetEnabled(true);
  Destroy(c->gameObject());
  // A frame runs between Destroy and the next look at the scene; the test does not expect the
  // object to be gone at once.
  scene.engine.Frame(1 / 60.f);
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{1}));
  // The count takes in a renderer without an image, but not sprite 2 on its inactive object or the
  // destroyed sprite 3.
  EXPECT_EQ(scene.system->stats().renderers, 2);  // 1 and the empty one
}

// A detached object stays out of the frame even with an image and an enabled renderer. Its copy
// draws with the same image, colour and order, but has a sequence number of its own.
TEST(SortingTest, TemplatesDoNotDrawAndTheirCopiesDo) {
  RenderScene scene;
  auto tmpl = GameObject::CreateDetached("Stain");
  auto* r = tmpl->AddComponent<SpriteRenderer>();
  r->sprite = scene.square;
  r->color = RenderScene::IdColor(7);
  r->sortingOrder = 3;
  EXPECT_TRUE(scene.DrawOrder().empty());
  GameObject* copy = Templates::Instantiate(*tmpl, Vec3{1, 0, 0}, 0);
  EXPECT_EQ(scene.DrawOrder(), (std::vector<int>{7}));
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sortingOrder, 3);
  EXPECT_NE(copy->GetComponent<SpriteRenderer>()->sequence(), r->sequence());
}

}  // namespace
