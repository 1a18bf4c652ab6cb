/*
 * Hands made-up particle hits to a Blood component and checks, through the SwapPool count and the
 * placed clone, whether a stain appears and where. Each test sets the stub game's frame rate
 * before the hit, because that rate decides whether a stain is left.
 */
#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "StubGameContext.h"
#include "bodies/Blood.h"
#include "bodies/RandomBlood.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {

class BloodTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    Templates::Register("Test/Stain", [] {
      auto stain = GameObject::CreateDetached("Stain");
      stain->AddComponent<SpriteRenderer>();
      auto* rb = stain->AddComponent<RandomBlood>();
      // Both ends share the alpha 0.8, so the stain's opacity can be checked whichever colour
      // between them is picked.
      rb->colors = Gradient::TwoColors(Color{0.5f, 0, 0, 0.8f}, Color{0.3f, 0, 0, 0.8f});
      return stain;
    });
    blood = GameObject::Create("Spray")->AddComponent<Blood>();
    blood->randomBlood = "Test/Stain";
    game = StubGameContext::Create();
  }
  ParticleCollisionEvent Hit(float x, float y) {
    ParticleCollisionEvent e;
    e.intersection = {x, y};
    return e;
  }
  Engine engine;
  Blood* blood = nullptr;
  StubGameContext* game = nullptr;
};

TEST_F(BloodTest, DropsLeaveStainsJustBelowWhereTheyLand) {
  game->framerate = 60;
  blood->OnParticleCollision(Hit(2, -1));
  const GameObject* t = Templates::Get("Test/Stain");
  ASSERT_EQ(SwapPool::CountOf(t), 1u);
  GameObject* stain = GameObject::FindByName("Stain(Clone)");
  ASSERT_NE(stain, nullptr);
  float y = stain->transform().position().y;
  // The hit is at y -1, so the accepted range of -1.5 to -1.3 means 0.3 to 0.5 below it.
  EXPECT_GE(y, -1.5f);
  EXPECT_LE(y, -1.3f);
  EXPECT_EQ(stain->GetComponent<RandomBlood>(), nullptr);  // a plain sprite once placed
  EXPECT_FLOAT_EQ(stain->GetComponent<SpriteRenderer>()->color.a, 0.8f);
}

TEST_F(BloodTest, NoStainsBelowThirtyFramesPerSecond) {
  game->framerate = 25;
  blood->OnParticleCollision(Hit(0, 0));
  // The pool is counted by template, so 0 means that no copy of this stain was made.
  EXPECT_EQ(SwapPool::CountOf(Templates::Get("Test/Stain")), 0u);
}

}  // namespace
