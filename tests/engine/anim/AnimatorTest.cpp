/*
 * Steps an Animator through the sample_walker controller on a small limb tree and reads back limb
 * poses, states and fired events. Most tests call Advance by hand, so each pose can be worked out
 * from the clip time. One test runs whole engine frames instead, with a Driver component that
 * looks at the animator before and after the animation phase. The controller tests at the end give
 * the loader broken or absent data and check what is logged and what survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Receives the sample controller's events.
class EventLog : public ComponentT<EventLog> {
 public:
  std::vector<int> steps;
  std::vector<float> hits;
  // Returns true for the two names it takes and leaves the rest to the base class. Step carries
  // its value in intValue and Hit in floatValue, so each has its own list, in firing order.
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    if (name == "Step") {
      steps.push_back(arg.intValue);
      return true;
    }
    if (name == "Hit") {
      hits.push_back(arg.floatValue);
      return true;
    }
    return Component::OnMessage(name, arg);
  }
};

// The object tree the sample controller animates, with an Animator on its root.
class AnimatorTest : public ::testing::Test {
 protected:
  // The assets root has to be set before the controller is fetched by name. The limb names matter
  // as well, because the clip tracks find their objects by them. A null controller fails the
  // ASSERT, and gtest then skips the test body.
  void SetUp() override {
    Assets::SetRoot(std::string(DL_SOURCE_DIR) + "/assets");
    root = GameObject::Create("Walker");
    body = GameObject::Create("Body", root);
    leftArm = GameObject::Create("LeftArm", body);
    rightArm = GameObject::Create("RightArm", body);
    leftLeg = GameObject::Create("LeftLeg", root);
    rightLeg = GameObject::Create("RightLeg", root);
    hat = GameObject::Create("Hat", root);
    log = root->AddComponent<EventLog>();
    animator = root->AddComponent<Animator>(AnimatorController::Get("sample_walker"));
    ASSERT_NE(animator->controller(), nullptr);
  }
  // Advances in frames of `step` seconds.
  void Run(float seconds, float step = 1.0f / 60) {
    // The small tolerance keeps rounding in the running sum from adding a frame: 1 s in steps of
    // 0.25 s is four calls. A length that is no multiple of the step is rounded up to whole
    // frames.
    for (float t = 0; t < seconds - 1e-6f; t += step) animator->Advance(step);
  }

  // Built with the fixture, so it exists before SetUp creates objects. The pointers below are
  // borrowed; the fixture frees none of them.
  Engine engine;
  GameObject *root, *body, *leftArm, *rightArm, *leftLeg, *rightLeg, *hat;
  EventLog* log;
  Animator* animator;
};

TEST_F(AnimatorTest, BoolDrivesTransitionsAndTheWalkCyclePlays) {
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetBool("walking", true);
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetNextStateInfo().IsName("Walk"));
  // Outlasts the fade, after which Walk is the current state and no longer just the next one.
  Run(0.25f);
  ASSERT_TRUE(animator->IsInState("Walk"));
  EXPECT_FALSE(animator->IsInTransition());
  // Starts layer 0 halfway through the cycle; Advance(0) then writes that pose without moving
  // time. The 0.25 s further down brings the one-second clip to 0.75, midway between -30 and 30,
  // hence the leg at 0.
  animator->Play("Walk", 0, 0.5f);
  animator->Advance(0);
  EXPECT_NEAR(leftLeg->transform().localRotation(), -30, 1e-3f);
  EXPECT_NEAR(rightLeg->transform().localRotation(), 30, 1e-3f);
  animator->Advance(0.25f);  // linear between the keys at 0.5 and 1
  EXPECT_NEAR(leftLeg->transform().localRotation(), 0, 1e-3f);
  EXPECT_NEAR(body->transform().localPosition().y, 1.1f, 1e-4f);
  animator->SetBool("walking", false);
  Run(0.3f);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturns) {
  animator->SetTrigger("attack");
  EXPECT_TRUE(animator->GetBool("attack"));
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Attack"));
  EXPECT_FALSE(animator->GetBool("attack"));  // used up by the transition
  Run(0.2f);
  EXPECT_TRUE(animator->IsInState("Attack"));  // the any-state transition does not restart it
  // With the 0.01 s and 0.2 s before it, this makes 0.66 s since the trigger was set.
  Run(0.45f);                                  // past the end (exit time 1) and the 0.1 s fade
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("attack");
  // Transitions are tested inside Advance, so a trigger cleared before the next one leaves no
  // trace.
  animator->ResetTrigger("attack");
  animator->Advance(0.01f);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

// Each event must fire exactly once for every time the clip passes it, whatever the frame length.
// Frames of 0.25 s end right on the events, which must count neither for both neighbouring frames
// nor for none. A single frame of 2.6 s passes 0.25, 0.75, 1.25, 1.75 and 2.25 but not 2.75, so it
// gives five steps in time order.
TEST_F(AnimatorTest, EventsFireOnceWhenPassedEvenAcrossJumpsAndLoops) {
  struct Case {
    const char* name;
    float step;
    float seconds;
    std::vector<int> expect;
  };
  // Walk has Step(0) at 0.25 s and Step(1) at 0.75 s and loops every second.
  const Case cases[] = {
      {"small frames", 1.0f / 60, 2.0f, {0, 1, 0, 1}},
      {"frames of exactly a quarter", 0.25f, 1.0f, {0, 1}},
      {"one frame over both", 0.9f, 0.9f, {0, 1}},
      {"one frame over several loops", 2.6f, 2.6f, {0, 1, 0, 1, 0}},
  };
  animator->SetBool("walking", true);  // else Walk hands over to Idle at once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the clip and empties the log, so that no case inherits time or events from the one
    // before.
    animator->Play("Walk");
    log->steps.clear();
    Run(c.seconds, c.step);
    EXPECT_EQ(log->steps, c.expect);
  }
  // A state that does not loop fires its event once however long it stays.
  animator->Play("Attack");
  // The walking flag is still set, so Walk may follow Attack and log steps during the long jump;
  // only the hits are compared.
  Run(0.45f);
  animator->Advance(5);
  EXPECT_EQ(log->hits, (std::vector<float>{2.5f}));
}

TEST_F(AnimatorTest, AHugeSpeedFiresABoundedNumberOfEventsPerFrame) {
  // A hand-edited record's speed of 1e20 puts the state's time far past 2^53.
  animator->SetBool("walking", true);
  animator->Play("Walk");
  animator->speed = 1e20f;
  // At this speed one frame covers about 1.7e18 loops, and firing two events for each would never
  // finish. The limit below comes to 650 steps for all five frames.
  for (int frame = 0; frame < 5; ++frame) animator->Advance(1.0f / 60);
  EXPECT_LE(log->steps.size(), 5u * 2 * 65);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromRestTowardsTheNewState) {
  leftLeg->transform().SetLocalRotation(10);
  // Rebind takes the pose of the moment as the rest pose, so the rotation has to be set first.
  animator->Rebind();                          // rest pose of the leg is now 10
  animator->CrossFade("Walk", 1.0f, 0, 0.5f);  // Walk at 0.5 has the leg at -30
  // The fade has not moved yet, so the new state has weight 0 and the leg stays at rest.
  animator->Advance(0);
  EXPECT_NEAR(leftLeg->transform().localRotation(), 10, 1e-3f);
  animator->speed = 0;  // hold the clips, let only the fade run
  animator->Advance(0.5f);
  EXPECT_NEAR(leftLeg->transform().localRotation(), 10, 1e-3f);  // speed 0 holds the fade too
  animator->speed = 1;
  animator->Play("Walk", 0, 0.5f);
  animator->CrossFade("Idle", 1.0f);
  animator->Advance(0.25f);  // Walk moves on to 0.75 (leg 0), a quarter of the way back to rest 10
  // 0.75 * 0 + 0.25 * 10 = 2.5. This also shows that the state being left keeps playing during the
  // fade: a Walk frozen at 0.5 would give 0.75 * -30 + 0.25 * 10 = -20.
  EXPECT_NEAR(leftLeg->transform().localRotation(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, RebindDropsRenamedLimbs) {
  animator->Play("Walk", 0, 0.5f);
  animator->Advance(0);
  ASSERT_TRUE(animator->IsBound("LeftLeg"));
  // The binding holds on to the object itself, and names are looked up again only by Rebind. The
  // odd value 77 marks the leg: if it is still there after an Advance, no track wrote to it.
  leftLeg->SetName("LeftLegBroken");
  leftLeg->transform().SetLocalRotation(77);
  animator->Advance(0.1f);
  EXPECT_NE(leftLeg->transform().localRotation(), 77);  // still bound until a rebind
  leftLeg->transform().SetLocalRotation(77);
  animator->Rebind();
  EXPECT_FALSE(animator->IsBound("LeftLeg"));
  animator->Advance(0.1f);
  EXPECT_EQ(leftLeg->transform().localRotation(), 77);
  EXPECT_NE(rightLeg->transform().localRotation(), 0);  // the others still move
}

TEST_F(AnimatorTest, LayersOverrideByWeightAndActiveTracksStep) {
  // The mood parameter moves layer 1 into Wave, while layer 0 keeps its own state.
  animator->SetInteger("mood", 1);
  animator->Advance(0.01f);
  ASSERT_TRUE(animator->IsInState("Wave", 1));
  animator->Play("Wave", 1, 0.5f);
  animator->Advance(0);
  EXPECT_NEAR(leftArm->transform().localRotation(), 60, 1e-3f);
  animator->SetLayerWeight(1, 0.5f);
  animator->Advance(0);
  EXPECT_NEAR(leftArm->transform().localRotation(), 30, 1e-3f);  // halfway from the rest pose

  animator->Play("Attack");
  // An on/off track holds the value of the last key passed instead of blending. The times 0.1, 0.3
  // and 0.45 fall before, between and after the keys.
  animator->Advance(0.1f);
  EXPECT_TRUE(hat->activeSelf());
  animator->Advance(0.2f);  // 0.3: between the keys at 0.2 (off) and 0.4 (on)
  EXPECT_FALSE(hat->activeSelf());
  animator->Advance(0.15f);
  EXPECT_TRUE(hat->activeSelf());
}

TEST_F(AnimatorTest, SpeedParameterAndPlayByNormalisedTime) {
  animator->Play("Walk");
  animator->SetFloat("speed", 2);
  // 0.25 s at speed 2 is half of the one-second clip.
  animator->Advance(0.25f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
  EXPECT_NEAR(animator->GetCurrentStateInfo().speed, 2, 1e-6f);
  Log::Capture capture;
  // Wrong names and types are logged and otherwise ignored, so Walk is still the state at the end.
  animator->Play("Dance");
  animator->SetFloat("nothing", 1);
  animator->SetFloat("walking", 1);  // a bool
  EXPECT_TRUE(capture.Contains("no state \"Dance\""));
  EXPECT_TRUE(capture.Contains("no parameter \"nothing\""));
  EXPECT_TRUE(capture.Contains("\"walking\" used with the wrong type"));
  EXPECT_TRUE(animator->IsInState("Walk"));
}

// In engine frames: the animation phase sits between Update and LateUpdate and runs
// on game time.
class Driver : public ComponentT<Driver> {
 public:
  Ref<Animator> animator;
  bool sawAttackInLate = false;
  // A request for one frame, set by the test: Update turns it into the trigger, and LateUpdate
  // reads the state and clears it. The state can only be Attack by then if the animator advanced
  // in between.
  bool attack = false;
  void Update() override {
    if (attack) animator->SetTrigger("attack");
  }
  void LateUpdate() override {
    if (attack) sawAttackInLate = animator->IsInState("Attack");
    attack = false;
  }
};

TEST_F(AnimatorTest, EngineFramesAdvanceOnGameTime) {
  auto* driver = root->AddComponent<Driver>();
  driver->animator = animator;
  animator->Play("Walk");
  engine.RunFrames(30);
  const float n = animator->GetCurrentStateInfo().normalizedTime;
  // Thirty frames take the one-second clip to about its middle; the tolerance leaves room for one
  // frame of 1/60 s.
  EXPECT_NEAR(n, 0.5f, 0.02f);
  // The engine still runs its frames, but game time stands still and the animation with it.
  Time::SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, n);
  Time::SetTimeScale(1);
  driver->attack = true;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(driver->sawAttackInLate);
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndStartFresh) {
  animator->Play("Walk", 0, 0.5f);
  animator->SetBool("walking", true);
  // Copies an object whose animator is in the middle of Walk with a parameter set. The copy shares
  // the controller, but its state and parameters begin at their defaults, and its tracks move its
  // own limbs.
  GameObject* copy = Templates::Instantiate(*root, Vec3{3, 0, 0}, 0);
  auto* copyAnim = copy->GetComponent<Animator>();
  EXPECT_EQ(copyAnim->controller(), animator->controller());
  EXPECT_TRUE(copyAnim->IsInState("Idle"));
  EXPECT_FALSE(copyAnim->GetBool("walking"));
  copyAnim->Play("Walk", 0, 0.5f);
  copyAnim->Advance(0);
  EXPECT_NEAR(copy->Find("LeftLeg")->transform().localRotation(), -30, 1e-3f);
  EXPECT_EQ(AnimationSystem::Current().animatorCount(), 2u);
}

TEST(AnimatorControllerTest, BadPiecesAreLoggedAndSkipped) {
  Json j;
  ASSERT_TRUE(ParseJson(R"({
    "parameters": [{"name": "go", "type": "bool"}, {"name": "x", "type": "vector"}],
    "clips": {"A": {"tracks": [
        {"path": "Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Arm", "property": "colour", "keys": [[0, 0]]},
        {"path": "Leg", "property": "rotation", "keys": [[1, 0], [0, 1]]}],
      "events": [{"time": -1, "function": "F"}, {"time": 0.5, "function": "G"}]}},
    "layers": [{"states": [{"name": "S", "clip": "A"}, {"name": "T", "clip": "Missing"}],
      "transitions": [
        {"from": "S", "to": "T", "conditions": [["go"]]},
        {"from": "S", "to": "Nowhere", "conditions": [["go"]]},
        {"from": "T", "to": "S", "conditions": [["unknown"]]},
        {"from": "T", "to": "S", "conditions": [["go", "greater", 1]]},
        {"from": "T", "to": "S"}]},
      {"states": []}]
  })",
                        j, nullptr));
  Log::Capture capture;
  auto ctl = AnimatorController::FromJson(j, "test");
  ASSERT_NE(ctl, nullptr);
  // Only "go" is left, since "vector" is no known type.
  EXPECT_EQ(ctl->parameters.size(), 1u);
  ASSERT_EQ(ctl->layers.size(), 1u);
  const AnimLayer& layer = ctl->layers[0];
  ASSERT_EQ(layer.states.size(), 2u);
  // Of three tracks one stays: the second has an unknown property and the third has keys out of
  // time order. The event at time -1 is dropped too.
  EXPECT_EQ(layer.states[0].clip->tracks.size(), 1u);
  EXPECT_EQ(layer.states[0].clip->events.size(), 1u);
  // A state whose clip is missing stays with an empty clip, so transitions to and from it remain
  // valid.
  EXPECT_TRUE(layer.states[1].clip->tracks.empty());
  ASSERT_EQ(layer.transitions.size(), 2u);  // the good one, and the last with exit time 1
  EXPECT_TRUE(layer.transitions[1].hasExitTime);
  for (const char* what :
       {"\"vector\"", "\"colour\"", "goes back in time", "\"Missing\"", "Nowhere", "\"unknown\"",
        "does not fit", "no conditions and no exit time", "no usable states"})
    EXPECT_TRUE(capture.Contains(what)) << what;

  // Without a single usable layer there is no controller at all, whether the input is of the wrong
  // type or just empty.
  EXPECT_EQ(AnimatorController::FromJson(Json::array(), "list"), nullptr);
  EXPECT_EQ(AnimatorController::FromJson(Json::object(), "empty"), nullptr);
}

TEST(AnimatorControllerTest, MissingFileIsLoggedOnceAndGivesNothing) {
  Assets::SetRoot(std::string(DL_SOURCE_DIR) + "/assets");
  Log::Capture capture;
  EXPECT_EQ(AnimatorController::Get("no_such_controller"), nullptr);
  // The count is kept, not a fixed number, so the check is only that the second request adds no
  // line: the failure is remembered.
  const size_t lines = capture.lines().size();
  EXPECT_GT(lines, 0u);
  EXPECT_EQ(AnimatorController::Get("no_such_controller"), nullptr);
  EXPECT_EQ(capture.lines().size(), lines);
  Engine engine;
  GameObject* o = GameObject::Create("Plain");
  auto* a = o->AddComponent<Animator>(AnimatorController::Get("no_such_controller"));
  a->SetBool("walking", true);
  engine.RunFrames(2);  // an animator without a controller does nothing
  EXPECT_EQ(a->layerCount(), 0);
}

}  // namespace
