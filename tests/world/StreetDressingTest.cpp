/*
 * Builds the street and checks that its random dressing can be repeated, varies and is complete,
 * then that lamps react to the right walkers and bookmarks keep only usable names. Visit turns one
 * build into a list of text lines and clears the world again, so whole streets can be compared or
 * searched as strings. The scenery has its own random stream: reseeding restarts it, and each
 * Visit otherwise carries on where the last one stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"
#include "world/Bookmark.h"
#include "world/ProjectLayers.h"
#include "world/SceneryRandom.h"
#include "world/StreetScene.h"

using namespace engine;

namespace {

class StreetDressingTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    ProjectLayers::Install();
    StreetScene::RegisterTemplates();
  }
  // What a visit to the street shows: each skyline tile's outline and tint,
  // the moon, the stars, each lamp's glow, and the props on the sidewalk.
  std::vector<std::string> Visit() {
    StreetScene::Build(-20, 20, false);
    engine.RunFrames(2);
    std::vector<std::string> seen;
    // Describes an object by sprite name and the red and green of its tint. A missing object or
    // one without a renderer gives "-", so a lamp with no glow reads as "lamp -", which a later
    // test searches for.
    auto look = [&](const GameObject* o) {
      const SpriteRenderer* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
      if (!r) return std::string("-");
      return r->sprite.name() + " " + std::to_string(r->color.r) + "," + std::to_string(r->color.g);
    };
    // The moon and stars hang under the camera, not under Scenery, so they are looked up
    // separately.
    GameObject* cam = GameObject::FindByName("Main Camera");
    seen.push_back("moon " + look(cam->Find("Moon")));
    seen.push_back("stars " + look(cam->Find("Stars")));
    // Lines follow the order of the children, so two streets are equal only if their pieces also
    // come in the same order.
    for (GameObject* o : GameObject::FindByName("Scenery")->children()) {
      if (o->name() == "Lamp") {
        seen.push_back("lamp " + look(o->Find("Glow")));
      } else if (o->name().rfind("Skyline", 0) == 0) {
        seen.push_back(o->name() + " " + look(o));
      } else if (o->name().find("(Clone)") != std::string::npos) {
        // The position is part of the line, so a prop that merely stands elsewhere already makes
        // two visits differ.
        seen.push_back("prop " + o->name() + " " + std::to_string(o->transform().position().x) + " " +
                       look(o->Find("Sprite")));
      }
    }
    // The world is emptied before returning, so that the next Visit's lookups by name find the new
    // street and not this one.
    World::Current().DestroyAll();
    engine.RunFrames(1);
    return seen;
  }
  Engine engine;
};

// Runs seeded alike look alike; visits in one run differ, and the dressing
// never draws from the game's own random numbers.
TEST_F(StreetDressingTest, TheStreetDiffersOnEveryVisitAndRepeatsWithTheSeed) {
  // This is a copy of the generator's state, so it stays put whatever the visits do to the global
  // one.
  const Random before = Random::Global();
  SceneryRandom::Seed(11);
  const std::vector<std::string> first = Visit();
  const std::vector<std::string> second = Visit();
  // The second visit ran on without a reseed. Going back to 11 must bring back the first street,
  // even though two have been built since.
  SceneryRandom::Seed(11);
  EXPECT_EQ(Visit(), first) << "the same seed gives the same street";
  EXPECT_NE(second, first) << "the next visit looks different";
  SceneryRandom::Seed(12);
  EXPECT_NE(Visit(), first);
  Random after = Random::Global();
  // Both sides draw from copies: equal next numbers mean the global generator did not move, and
  // the check itself does not advance it.
  Random untouched = before;
  EXPECT_EQ(after.NextU32(), untouched.NextU32()) << "the game's random numbers were drawn from";
}

// Over many visits every skyline outline, both moons, broken lamps and each
// kind of prop turn up: nothing the designers drew stays unseen.
TEST_F(StreetDressingTest, EveryPieceOfTheDressingTurnsUp) {
  // With a fixed seed the twelve visits are the same on every run, so a rare piece cannot be
  // missed by bad luck.
  SceneryRandom::Seed(5);
  std::string all;
  for (int i = 0; i < 12; ++i)
    for (const std::string& line : Visit()) all += line + "\n";
  for (const char* piece :
       {"SkylineFar1", "SkylineFar2", "SkylineFar3", "SkylineNear3", "Street/MoonCrescent",
        "Street/StarsFaint", "lamp -", "Car(Clone)", "Bin(Clone)", "Crates(Clone)"})
    EXPECT_NE(all.find(piece), std::string::npos) << piece;
}

// On the menu's street a lamp flickers as someone walks under it; nothing else sets it off.
TEST_F(StreetDressingTest, ALampFlickersWhenSomeoneWalksUnderIt) {
  StreetScene::Build(-5, 5, false);
  GameObject* lamp = GameObject::FindByName("Scenery")->Find("Lamp");
  ASSERT_NE(lamp, nullptr);
  Animator* animator = lamp->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  struct Case {
    int layer;
    bool flickers;
  };
  // The two layers that must leave the lamp alone go first, before anything has made it flicker.
  for (Case c : {Case{ProjectLayers::kProjectile, false}, Case{ProjectLayers::kTool, false},
                 Case{ProjectLayers::kZombie, true}, Case{ProjectLayers::kPlayer, true}}) {
    SCOPED_TRACE(c.layer);
    GameObject* walker = GameObject::Create("Walker");
    walker->SetLayer(c.layer);
    // The walker starts four units to the left, clear of the lamp, so that the later jump is a
    // fresh entry into its area.
    walker->transform().SetPosition(Vec3{lamp->transform().position().x - 4, 0, 0});
    auto* rb = walker->AddComponent<Rigidbody>();
    // A kinematic body stays where the test puts it instead of falling.
    rb->SetBodyType(BodyType::Kinematic);
    auto* area = walker->AddComponent<BoxCollider>();
    area->SetSize({0.5f, 1.8f});
    area->SetTrigger(true);
    // These frames let the engine see the walker away from the lamp before it is moved under it.
    engine.RunFrames(2);
    walker->transform().SetPosition(Vec3{lamp->transform().position().x, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(animator->IsInState("Flicker"), c.flickers);
    // The walker is removed before the wait, so nothing stands under the lamp while it settles for
    // the next case.
    World::Current().DestroyImmediate(walker);
    engine.RunGameSeconds(2);  // back to lit
  }
}

TEST_F(StreetDressingTest, ABookmarkKeepsTheTemplatesItNames) {
  struct Case {
    const char* text;
    std::vector<std::string> kept;
    const char* logged;  // "" for none
  };
  // In the second case the number 3 and the unregistered Spaceship are dropped while Bin stays. A
  // missing list and text that is not JSON both give an empty list and a log line naming
  // objectList.
  const Case cases[] = {
      {R"({"objectList": ["Street/Props/Bin", "Street/Props/Car"]})",
       {"Street/Props/Bin", "Street/Props/Car"},
       ""},
      {R"({"objectList": ["Street/Props/Bin", 3, "Street/Props/Spaceship"]})",
       {"Street/Props/Bin"},
       "Street/Props/Spaceship"},
      {R"({"objects": []})", {}, "objectList"},
      {"not json", {}, "objectList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case keeps an earlier case's messages from satisfying this one.
    Log::Capture log;
    EXPECT_EQ(Bookmark::FromText(c.text, "test.json").objectList, c.kept);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
  EXPECT_FALSE(Bookmark::Load("street/props.json").objectList.empty()) << "the street's own list reads";
}

}  // namespace
