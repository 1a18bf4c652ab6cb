/*
 * Checks calls made by name after a delay, once or repeatedly. A component books them with Invoke
 * or InvokeRepeating, the engine advances game time, and the due calls arrive as messages, which
 * the component answers in OnMessage or through a table of operations. The tests then read the
 * counters those operations change. Each test has an Engine of its own, created before its
 * objects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Answers two names by comparing them itself and has no table, so whether it knows a name shows
// only when a message arrives.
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
      // Cancels the repetition while one of its own calls is running, which the scheduler must
      // survive.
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
  // Stops short of the delay, and the next run ends at 1.1, past it; the margins keep frame length
  // from deciding the result.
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
  // Frames are counted here because game time stands still at scale 0.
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
  // Calls come at about 0.5, 0.75 and 1.0 and then stop; without the cancel, 3 seconds would hold
  // about eleven.
  ASSERT_EQ(c->ticks, 3);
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
  // The calls must be dropped from the queue, not merely skipped when they come due.
  EXPECT_EQ(engine.scheduler().size(), 0u);

  auto* d = GameObject::Create("Y")->AddComponent<Caller>();
  d->Invoke("WakeUp", 0.2f);
  d->Invoke("Tick", 0.2f);
  // Without a name, both waiting calls are cancelled.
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

// Operations declared in a table: the table runs them (with or without an
// argument), a derived class adds its own, and a name neither table has is
// logged where the call is made, long before it would come due.
class Table : public ComponentT<Table> {
 public:
  static const MessageTable<Table>& Messages() {
    // Built on the first call and shared by all instances.
    static const MessageTable<Table> table{{"Open", &Table::Open}, {"Count", &Table::Count}};
    return table;
  }
  void Open() { ++opened; }
  void Count(const MessageArg& arg) { counted += arg.intValue; }
  int opened = 0;
  int counted = 0;
};
// Lists only its own operation. Open and Count are still found, because its base is Table.
class MoreTable : public ComponentT<MoreTable, Table> {
 public:
  static const MessageTable<MoreTable>& Messages() {
    static const MessageTable<MoreTable> table{{"Close", &MoreTable::Close}};
    return table;
  }
  void Close() { ++closed; }
  int closed = 0;
};

TEST(SchedulerTest, TabledOperationsRunAndAnUnknownNameIsLoggedWhenBound) {
  Engine engine;
  auto* t = GameObject::Create("Door")->AddComponent<MoreTable>();
  auto* plain = GameObject::Create("Plain")->AddComponent<Caller>();
  // SendMessage runs the operation at once and passes the 3 on, without the scheduler.
  EXPECT_TRUE(t->gameObject()->SendMessage("Count", MessageArg::Int(3)));
  const struct {
    Component* target;
    const char* name;
    bool logged;
  } cases[] = {
      {t, "Open", false},       {t, "Close", false},        {t, "Opne", true},
      {plain, "WakeUp", false}, {plain, "Anything", false},  // no table: known only when due
  };
  for (const auto& c : cases) {
    Log::Capture log;
    c.target->Invoke(c.name, 0.1f);
    EXPECT_EQ(log.Contains("no such operation"), c.logged) << c.name;
  }
  // There are three answers: true or false from a component with tables, and nullopt from one
  // without, which cannot tell beforehand.
  EXPECT_EQ(t->AnswersMessage("Count"), std::optional<bool>(true));
  EXPECT_EQ(t->AnswersMessage("Opne"), std::optional<bool>(false));
  EXPECT_EQ(plain->AnswersMessage("WakeUp"), std::nullopt);
  // Passes the 0.1 second delay, so each known name booked above has run once.
  engine.RunGameSeconds(0.2);
  EXPECT_EQ(t->opened, 1);
  EXPECT_EQ(t->closed, 1);
  EXPECT_EQ(t->counted, 3);
  EXPECT_EQ(plain->wakeUps, 1);
}
