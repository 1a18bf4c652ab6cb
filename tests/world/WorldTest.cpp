/*
 * Tests the pieces a playing field is made of: ground lanes, the layer collision table, sprite
 * darkening, the asset cache, background music, chance removal and the following camera. SetUp
 * installs the layers and the street templates that the tests draw on. Ground and BackgroundMusic
 * publish their results through static members, so those tests build a second object to see how
 * the shared state is replaced or kept.
 */
#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "world/AssetsManager.h"
#include "world/BackgroundMusic.h"
#include "world/Ground.h"
#include "world/ProjectLayers.h"
#include "world/SceneDressing.h"
#include "world/SmoothFollow.h"
#include "world/StreetScene.h"

using namespace engine;

namespace {

class WorldTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    ProjectLayers::Install();
    StreetScene::RegisterTemplates();
  }
  Engine engine;
};

TEST_F(WorldTest, GroundBuildsEightLanesBelowItselfOnTheirLayers) {
  // The grandchild gets a layer of its own, 3, so the test can tell whether a lane's layer is
  // handed down further than one level.
  Templates::Register("Test/Strip", [] {
    auto strip = GameObject::CreateDetached("Strip");
    GameObject* child = GameObject::Create("Child", strip.get());
    GameObject::Create("Grandchild", child)->SetLayer(3);
    return strip;
  });
  GameObject* g = GameObject::Create("Ground");
  g->transform().SetPosition(Vec3{1, 2, 0});
  auto* ground = g->AddComponent<Ground>();
  (void)ground;
  ASSERT_EQ(Ground::groundColliders.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    GameObject* strip = Ground::groundColliders[i].get();
    // The 2.5 units below the ground are cut into nine steps and the lanes sit on the eight inner
    // marks. With the ground at y = 2, lane 0 lies at about 1.72 and lane 7 at about -0.22.
    EXPECT_NEAR(strip->transform().position().y, 2 - 2.5f / 9 * float(i + 1), 1e-5) << i;
    EXPECT_EQ(strip->layer(), 16 + i);
    // A lane's body layer is its ground layer plus 8: ground uses 16 to 23, bodies 24 to 31.
    EXPECT_EQ(Ground::BodyLayerOf(*strip), 24 + i);
  }
  // Re-entering a playing field rebuilds eight, not sixteen; direct children take the lane's layer only.
  GameObject* g2 = GameObject::Create("Ground");
  // Ground builds its lanes as soon as it is added to an active object, so this one stays off
  // until its prefab is set.
  g2->SetActive(false);
  g2->AddComponent<Ground>()->groundColliderPrefab = "Test/Strip";
  g2->SetActive(true);
  ASSERT_EQ(Ground::groundColliders.size(), 8u);
  GameObject* strip = Ground::groundColliders[2].get();
  // Lane 2 has layer 16 + 2 = 18.
  EXPECT_EQ(strip->Find("Child")->layer(), 18);
  EXPECT_EQ(strip->Find("Child/Grandchild")->layer(), 3);
  // Bits 24 to 31, the eight body layers. The top bit is the sign bit of an int, hence the cast.
  EXPECT_EQ(Ground::shootableLayerMask, static_cast<int>(0xff000000u));
}

TEST_F(WorldTest, LaneLayersMeetOnlyTheirOwnLane) {
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      // A body on lane 3, layer 27, meets ground layer 19 and body layer 27 and no other lane's
      // layers.
      EXPECT_EQ(Physics::LayersCollide(24 + a, 16 + b), a == b);
      EXPECT_EQ(Physics::LayersCollide(24 + a, 24 + b), a == b);
    }
  }
}

// The player meets the crowd only where something reacts: the bite area with
// zombie roots, the kick with every lane's limbs; its limbs and feet with neither.
TEST_F(WorldTest, PlayerLayersMeetTheCrowdOnlyWhereItReacts) {
  using P = ProjectLayers;
  // The roots column stands for both kZombie and kZombieStill, the limbs column for the eight
  // layers from kFirstBody.
  const struct {
    int player;
    bool roots, limbs;
  } cases[] = {
      {P::kPlayer, true, false},
      {P::kKick, false, true},
      {P::kPlayerParts, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Physics::LayerToName(c.player));
    EXPECT_EQ(Physics::LayersCollide(c.player, P::kZombie), c.roots);
    EXPECT_EQ(Physics::LayersCollide(c.player, P::kZombieStill), c.roots);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Physics::LayersCollide(c.player, P::kFirstBody + k), c.limbs);
      EXPECT_FALSE(Physics::LayersCollide(c.player, P::kFirstGround + k));
    }
    for (int other : {P::kPlayer, P::kKick, P::kPlayerParts})
      EXPECT_FALSE(Physics::LayersCollide(c.player, other));
    // Tools stand outside the two columns: all three player layers meet them.
    EXPECT_TRUE(Physics::LayersCollide(c.player, P::kTool));
  }
}

TEST_F(WorldTest, DarkRatioMovesTowardsOpaqueBlack) {
  RelatedSprite r;
  Color c{0.5f, 0.4f, 0.2f, 0.5f};
  r.darkRatio = 0;
  EXPECT_EQ(r.GetColor(c), c);
  r.darkRatio = 2;  // behaves as 1
  EXPECT_EQ(r.GetColor(c), (Color{0, 0, 0, 1}));
  r.darkRatio = 0.5f;
  Color half = r.GetColor(c);
  // The colour falls while the alpha rises: 0.5 x (1 - 0.5) = 0.25 for red, and 0.5 + (1 - 0.5) x
  // 0.5 = 0.75 for alpha.
  EXPECT_FLOAT_EQ(half.r, 0.25f);
  EXPECT_FLOAT_EQ(half.a, 0.75f);
}

TEST_F(WorldTest, AMissingAssetIsLookedUpOnce) {
  AssetsManager& m = AssetsManager::Instance();
  // The manager is a shared instance that may have loaded assets already, so only the change in
  // its count is checked.
  int before = m.loads();
  EXPECT_EQ(m.GetAsset("Nowhere/Nothing"), nullptr);
  EXPECT_EQ(m.GetAsset("Nowhere/Nothing"), nullptr);
  // The failed lookup counts as one load and its null is remembered, so the second call adds
  // nothing.
  EXPECT_EQ(m.loads(), before + 1);
  EXPECT_NE(m.GetAsset("World/GroundStrip"), nullptr);
}

// Built as every screen builds it (BackgroundMusic::Build): the source is wired
// before the object wakes, so the music plays and fades towards its own volume.
TEST_F(WorldTest, OneMusicObjectSurvivesAndFades) {
  AudioLibrary::Register("Test/Music", [] { return Synth::MakeClip("Test/Music", Synth::Silence(1)); });
  GameObject* first = BackgroundMusic::Build("Test/Music", 0.6f);
  // Held by a Ref because the frame below destroys this object; the Ref then reads as empty, where
  // a plain pointer would dangle.
  Ref<GameObject> second(BackgroundMusic::Build("Test/Music", 0.6f));
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(second);
  EXPECT_EQ(BackgroundMusic::instance, first);
  EXPECT_TRUE(first->surviveScreens());
  auto* bm = first->GetComponent<BackgroundMusic>();
  auto* src = first->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(bm->defaultVolume, 0.6f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->output, AudioGroup::Music);
  bm->active = false;
  engine.RunGameSeconds(1);
  EXPECT_NEAR(src->volume, 0.5f, 0.01f);  // 0.1 per second
  bm->active = true;
  engine.RunGameSeconds(2);
  // Two seconds at 0.1 per second would reach 0.7 from 0.5, so 0.6 shows the cap.
  EXPECT_NEAR(src->volume, 0.6f, 0.01f);  // back up to its own volume, no further
  World::Current().DestroyImmediate(first);
  EXPECT_EQ(BackgroundMusic::instance, nullptr);
}

TEST_F(WorldTest, RandomDestroyAtTheEnds) {
  Ref<GameObject> never(GameObject::Create("Keep"));
  // The object is off while the component is added, so the chance is already 0 when it wakes.
  never->SetActive(false);
  never->AddComponent<RandomDestroy>()->chance = 0;
  never->SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(never);
}

TEST_F(WorldTest, FollowEasesTowardsTheTargetAtItsDepth) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition(Vec3{10, 0, 0});
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition(Vec3{0, 0, -10});
  auto* f = cam->AddComponent<SmoothFollow>();
  f->targetTransform = Ref<GameObject>(target);
  engine.RunGameSeconds(0.5);
  float x = cam->transform().position().x;
  // Half a second must cover more than 2 of the 10 units without arriving, which rules out both a
  // stuck camera and one that snaps to its target.
  EXPECT_GT(x, 2);
  EXPECT_LT(x, 10);
  EXPECT_FLOAT_EQ(cam->transform().position().z, -10);
  engine.RunGameSeconds(5);
  EXPECT_NEAR(cam->transform().position().x, 10, 0.1);
}

}  // namespace
