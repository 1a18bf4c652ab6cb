/*
 * Checks delayed and repeating calls made by name on a component. Invoke and InvokeRepeating hand
 * a name to the engine's scheduler, which delivers it through OnMessage once enough game time has
 * passed, and Caller counts what arrives. Each test owns its Engine and moves time with
 * RunGameSeconds or RunFrames.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

class Caller : public ComponentT<Caller> {
 public:
  int wakeUps = 0;
  int ticks = 0;
  std::vector<double> tickTimes;
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    if (name == "WakeUp") {
      ++wakeUps;
      return true;
    }
    if (name == "Tick") {
      ++ticks;
      tickTimes.push_back(Time::time());
      // Cancels the repetition from within its own delivery, so the scheduler must cope with an
      // entry going away while it is being called.
      if (ticks == 3) CancelInvoke("Tick");
      return true;
    }
    // Names not handled here go on to the base class.
    return ComponentT::OnMessage(name, arg);
  }
};

TEST(SchedulerTest, OnceAfterDelayOnGameTime) {
  Engine engine;
  auto* c = GameObject::Create("Z")->AddComponent<Caller>();
  c->Invoke("WakeUp", 1.0f);
  EXPECT_TRUE(c->IsInvoking("WakeUp"));
  engine.RunGameSeconds(0.9);
  EXPECT_EQ(c->wakeUps, 0);
  engine.RunGameSeconds(0.2);
  EXPECT_EQ(c->wakeUps, 1);
  EXPECT_FALSE(c->IsInvoking("WakeUp"));
}

TEST(SchedulerTest, TimeScaleZeroHoldsCalls) {
  Engine engine;
  auto* c = GameObject::Create("Z")->AddComponent<Caller>();
  c->Invoke("WakeUp", 0.1f);
  Time::SetTimeScale(0);
  // About ten seconds of frames against a delay of 0.1 s, so only the stopped game time can hold
  // the call back.
  engine.RunFrames(600);
  EXPECT_EQ(c->wakeUps, 0);
  Time::SetTimeScale(1);
  engine.RunGameSeconds(0.15);
  EXPECT_EQ(c->wakeUps, 1);
}

TEST(SchedulerTest, RepeatingUntilCancelledFromInsideTheCall) {
  Engine engine;
  auto* c = GameObject::Create("Z")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.5f, 0.25f);
  engine.RunGameSeconds(3);
  // Ticks are due at 0.5, 0.75 and 1.0 s, and the third cancels the rest. The assertion also
  // guards the indexing below.
  ASSERT_EQ(c->ticks, 3);
  // The tolerance is wider than one 1/60 s frame, since a call can only land on a frame.
  EXPECT_NEAR(c->tickTimes[0], 0.5, 0.021);
  EXPECT_NEAR(c->tickTimes[1] - c->tickTimes[0], 0.25, 0.021);
}

TEST(SchedulerTest, CallsDieWithTheirComponentAndCancelAll) {
  Engine engine;
  GameObject* o = GameObject::Create("Z");
  auto* c = o->AddComponent<Caller>();
  c->Invoke("WakeUp", 0.2f);
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  Destroy(o);
  engine.RunGameSeconds(1);  // must not touch the freed component
  // The component is gone by now, so the scheduler is asked instead of c.
  EXPECT_EQ(engine.scheduler().size(), 0u);

  auto* d = GameObject::Create("Y")->AddComponent<Caller>();
  d->Invoke("WakeUp", 0.2f);
  d->Invoke("Tick", 0.2f);
  // Without a name, every pending call of this component is dropped.
  d->CancelInvoke();
  EXPECT_FALSE(d->IsInvoking("WakeUp"));
  engine.RunGameSeconds(1);
  EXPECT_EQ(d->wakeUps + d->ticks, 0);
}

TEST(SchedulerTest, UnknownNameIsLoggedAndSkipped) {
  Engine engine;
  auto* c = GameObject::Create("Z")->AddComponent<Caller>();
  c->Invoke("NoSuchOperation", 0);
  engine.RunGameSeconds(0.1);
  EXPECT_EQ(c->wakeUps, 0);
}

}  // namespace
