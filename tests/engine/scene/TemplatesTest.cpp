/*
 * Checks that templates are built from registered functions and copied into the world with their
 * fields, children and references intact. Register stores a builder under a path, Get returns the
 * template, and Instantiate makes a copy, passing a CloneMap to each component's RemapRefs so that
 * references can be moved to the copy. Limb carries one reference of each kind to show the
 * difference. The registry is static and shared by the tests, so the fixture resets it after each
 * one.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

class Limb : public ComponentT<Limb> {
 public:
  float damageRatio = 1;
  Ref<GameObject> owner;    // inside the template: remapped to the copy
  Ref<GameObject> outside;  // outside the template: kept as it is
  std::vector<Ref<Limb>> links;
  // Shows whether the component ever woke. It is copied like any other field, so a template that
  // had woken would pass its count on.
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  // Every reference a component holds has to be offered to the map. One left out would go on
  // pointing into the source, so a new Ref field needs a line here as well.
  void RemapRefs(const CloneMap& map) override {
    map.Remap(owner);
    map.Remap(outside);
    map.Remap(links);
  }
};

// What a test registers goes with it.
class TemplatesTest : public ::testing::Test {
 protected:
  void TearDown() override { Templates::Reset(); }
};

TEST_F(TemplatesTest, CopyFieldsRemapInnerReferencesAndNameTheClone) {
  Engine engine;
  GameObject* ground = GameObject::Create("Ground");
  // The builder captures an object belonging to this test, so the registration must not be used
  // after the test; TearDown removes it.
  Templates::Register("Test/Zombie", [ground] {
    auto root = GameObject::CreateDetached("Zombie");
    root->SetTag("Zombie");
    root->SetLayer(9);
    auto* limb = root->AddComponent<Limb>();
    limb->damageRatio = 2;
    limb->owner = Ref<GameObject>(root.get());
    limb->outside = Ref<GameObject>(ground);
    return root;
  });
  const GameObject* t = Templates::Get("Test/Zombie");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetComponent<Limb>()->awakeCount, 0);  // templates never run

  GameObject* a = Templates::Instantiate(*t, Vec3{3, -1, 0}, 0);
  // A second copy shows that each one gets its own mapping: with a shared one, both owners would
  // name the same object.
  GameObject* b = Templates::Instantiate(*t, Vec3{5, -1, 0}, 0);
  EXPECT_EQ(a->name(), "Zombie(Clone)");
  EXPECT_EQ(a->tag(), "Zombie");
  EXPECT_EQ(a->layer(), 9);
  EXPECT_FLOAT_EQ(a->transform().position().x, 3);
  auto* la = a->GetComponent<Limb>();
  auto* lb = b->GetComponent<Limb>();
  ASSERT_TRUE(la && lb);
  EXPECT_FLOAT_EQ(la->damageRatio, 2);
  EXPECT_EQ(la->owner.get(), a);
  EXPECT_EQ(lb->owner.get(), b);
  EXPECT_EQ(la->outside.get(), ground);
  // A copied 0 plus the copy's own Awake.
  EXPECT_EQ(la->awakeCount, 1);
}

TEST_F(TemplatesTest, ChildrenAndComponentFieldsAreCopiedDeep) {
  Engine engine;
  // The source here is a live object in the world, not a registered template; Instantiate takes
  // either.
  GameObject* src = GameObject::Create("Body");
  GameObject* head = GameObject::Create("HeadRb", src);
  head->transform().SetLocalPosition({0, 1.5f, 0});
  auto* limb = head->AddComponent<Limb>();
  limb->damageRatio = 2;
  auto* rootLimb = src->AddComponent<Limb>();
  // The root's component refers down to a child and its component, so the references can only be
  // remapped correctly if the children's copies are in the map too.
  rootLimb->links.push_back(Ref<Limb>(limb));
  rootLimb->owner = Ref<GameObject>(head);

  GameObject* copy = Templates::Instantiate(*src, Vec3{10, 0, 0}, 0);
  GameObject* copyHead = copy->Find("HeadRb");
  ASSERT_NE(copyHead, nullptr);
  EXPECT_NE(copyHead, head);
  // The head sits 1.5 above its root, and the copy's root is placed at x = 10, so the head lands
  // at (10, 1.5).
  EXPECT_FLOAT_EQ(copyHead->transform().position().x, 10);
  EXPECT_FLOAT_EQ(copyHead->transform().position().y, 1.5f);
  auto* copyRoot = copy->GetComponent<Limb>();
  EXPECT_EQ(copyRoot->owner.get(), copyHead);
  ASSERT_EQ(copyRoot->links.size(), 1u);
  EXPECT_EQ(copyRoot->links[0].get(), copyHead->GetComponent<Limb>());
  EXPECT_FLOAT_EQ(copyHead->GetComponent<Limb>()->damageRatio, 2);
  // Changing the copy leaves the source alone.
  copyHead->GetComponent<Limb>()->damageRatio = 5;
  EXPECT_FLOAT_EQ(limb->damageRatio, 2);
}

TEST_F(TemplatesTest, UnknownTemplateIsLoggedNotFatal) {
  Engine engine;
  // Has to exist before the lookups, so that their messages are caught.
  Log::Capture capture;
  EXPECT_EQ(Templates::Get("Items/NoSuchThing"), nullptr);
  EXPECT_EQ(Templates::Instantiate("Items/NoSuchThing", Vec3{}), nullptr);
  EXPECT_TRUE(capture.Contains("NoSuchThing"));
}

TEST_F(TemplatesTest, ListFolderReturnsRegisteredPathsUnderPrefix) {
  Templates::Register("Fold/B", [] { return GameObject::CreateDetached("B"); });
  Templates::Register("Fold/A", [] { return GameObject::CreateDetached("A"); });
  Templates::Register("Other/C", [] { return GameObject::CreateDetached("C"); });
  // B was registered before A, so the result is sorted by path, not by order of registration.
  EXPECT_EQ(Templates::ListFolder("Fold/"), (std::vector<std::string>{"Fold/A", "Fold/B"}));
}

TEST_F(TemplatesTest, ResetForgetsRegistrationsAndFamiliesButNotTheCopies) {
  Engine engine;
  Templates::Register("Fold/A", [] { return GameObject::CreateDetached("A"); });
  GameObject* copy = Templates::Instantiate("Fold/A", Vec3{});
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Templates::ClaimFamily("Fold"));
  // A family can be claimed once. The second claim is refused until Reset clears it.
  EXPECT_FALSE(Templates::ClaimFamily("Fold"));
  Templates::Reset();
  EXPECT_FALSE(Templates::Has("Fold/A"));
  EXPECT_TRUE(Templates::ListFolder("Fold/").empty());
  EXPECT_TRUE(Templates::ClaimFamily("Fold"));
  EXPECT_EQ(copy->name(), "A(Clone)");  // the world's copy does not depend on its template
}

TEST_F(TemplatesTest, RefsToDestroyedObjectsResolveToNull) {
  Engine engine;
  GameObject* o = GameObject::Create("Target");
  Ref<GameObject> ref(o);
  // Works at once, without waiting for a frame's flush as Destroy does.
  World::Current().DestroyImmediate(o);
  EXPECT_FALSE(ref);
  // A new object may reuse the slot but never answers an old handle.
  GameObject* n = GameObject::Create("New");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(n));
}

}  // namespace
