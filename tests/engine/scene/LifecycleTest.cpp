/*
 * Drives an Engine frame by frame and checks which lifecycle hooks a component gets, in what order
 * and how often, along with object destruction and lookups. Recorder components append each hook
 * to the shared g_calls list, and the tests read it back through Count and IndexOf. Some hooks
 * fire at once, on AddComponent or SetActive, while Start and the updates need Frame or RunFrames,
 * so the order of requests and frames within a test matters. The fixture gives each test its own
 * Engine and an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every lifecycle call as "<tag>:<hook>".
class Recorder : public ComponentT<Recorder> {
 public:
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  std::string tag;
  void Awake() override { g_calls.push_back(tag + ":Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
  void Start() override { g_calls.push_back(tag + ":Start"); }
  void Update() override { g_calls.push_back(tag + ":Update"); }
  void FixedUpdate() override { g_calls.push_back(tag + ":FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(tag + ":LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is a global that outlives the fixture, so entries left by an earlier test would spoil
  // the counts without this.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
  int Count(const std::string& call) const { return int(std::count(g_calls.begin(), g_calls.end(), call)); }
  int IndexOf(const std::string& call) const {
    auto it = std::find(g_calls.begin(), g_calls.end(), call);
    return it == g_calls.end() ? -1 : int(it - g_calls.begin());
  }
};

TEST_F(LifecycleTest, CreatedThenStartedBeforeFirstUpdate) {
  GameObject* o = GameObject::Create("A");
  o->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  engine.Frame(1.0f / 60);
  // IndexOf gives -1 for a call that never came, which would satisfy the less-than check below, so
  // presence is asserted first.
  ASSERT_GE(IndexOf("r:Start"), 0);
  EXPECT_LT(IndexOf("r:Start"), IndexOf("r:Update"));
  EXPECT_LT(IndexOf("r:Update"), IndexOf("r:LateUpdate"));
  EXPECT_EQ(Count("r:Start"), 1);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Count("r:Start"), 1);
  EXPECT_EQ(Count("r:Update"), 2);
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoUpdates) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  auto* a = parent->AddComponent<Recorder>("a");
  child->AddComponent<Recorder>("b");
  // Awake and OnEnable came with AddComponent, so switching off before the first frame leaves
  // Start still owed to this component.
  a->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(Count("a:Update"), 0);
  EXPECT_EQ(Count("a:Start"), 0);  // Start waits until first enabled
  EXPECT_EQ(Count("b:Update"), 3);

  // Only the parent is switched off. The child becomes inactive through the hierarchy and gets its
  // OnDisable from that.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Count("b:OnDisable"), 1);
  // Cleared so that later counts cover only what follows: the zero for b:Start further down means
  // no second Start, not that it never started.
  g_calls.clear();
  engine.RunFrames(3);
  EXPECT_TRUE(g_calls.empty());

  parent->SetActive(true);
  a->SetEnabled(true);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Count("a:Start"), 1);
  EXPECT_EQ(Count("b:Start"), 0);  // already started once
  EXPECT_EQ(Count("b:OnEnable"), 1);
  EXPECT_EQ(Count("a:Update"), 1);
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwakeUntilActivated) {
  GameObject* o = GameObject::Create("A");
  // Must come before AddComponent, because on an active object Awake and OnEnable run inside that
  // call.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, FixedUpdateFollowsAccumulatedGameTime) {
  GameObject::Create("A")->AddComponent<Recorder>();
  engine.Frame(0.05f);  // 2.5 steps worth: two steps now, the half carries over
  EXPECT_EQ(Count("r:FixedUpdate"), 2);
  // The 0.01 s left over from the first frame plus this 0.01 s fills one more 0.02 s step, giving
  // the third.
  engine.Frame(0.01f);
  EXPECT_EQ(Count("r:FixedUpdate"), 3);
  Time::SetTimeScale(0);
  engine.RunFrames(10);
  EXPECT_EQ(Count("r:FixedUpdate"), 3);
  // Two frames before the stop plus ten after it.
  EXPECT_EQ(Count("r:Update"), 12);  // frames still run at time scale 0
}

// Headless frames run everything but the picture.
TEST_F(LifecycleTest, HeadlessFramesSkipOnlyThePresentPhase) {
  struct Counter : System {
    int steps = 0, ends = 0, presents = 0;
    void PhysicsStep(float) override { ++steps; }
    void EndFrame() override { ++ends; }
    void Present() override { ++presents; }
  } counter;
  // The engine is given the address of a local variable, so the system has to be removed before
  // this test body ends.
  engine.AddSystem(&counter);
  GameObject::Create("A")->AddComponent<Recorder>();
  engine.RunFrames(3);
  engine.SetHeadless(true);
  engine.RunFrames(3);
  // Only the three frames before SetHeadless present, while all six reach EndFrame.
  EXPECT_EQ(counter.presents, 3);
  EXPECT_EQ(counter.ends, 6);
  // Six frames of 1/60 s make 0.1 s, which holds five fixed steps of 0.02 s, so headless frames
  // must keep stepping physics too.
  EXPECT_EQ(counter.steps, 5);  // 0.1 s of game time
  EXPECT_EQ(Count("r:Update"), 6);
  // The fixture's engine outlives counter and would otherwise be left holding a dangling pointer.
  engine.RemoveSystem(&counter);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheFlushAndCallsHooksOnce) {
  GameObject* o = GameObject::Create("A");
  GameObject* child = GameObject::Create("B", o);
  o->AddComponent<Recorder>("a");
  child->AddComponent<Recorder>("b");
  engine.Frame(1.0f / 60);
  // The raw pointers dangle once the flush has run. Handles can still be asked whether their
  // object exists.
  Ref<GameObject> ref(o), childRef(child);
  Destroy(o);
  // The second request for the same object must not lead to a second round of hooks.
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the flush
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Count("a:OnDestroy"), 1);
  // The child was never destroyed by name; it goes with its parent and gets its own OnDestroy.
  EXPECT_EQ(Count("b:OnDestroy"), 1);
  EXPECT_EQ(Count("a:Update"), 1);  // no update after Destroy was asked
  EXPECT_LT(IndexOf("a:OnDisable"), IndexOf("a:OnDestroy"));
}

TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
  GameObject* o = GameObject::Create("A");
  Ref<GameObject> ref(o);
  Destroy(o, 0.5f);
  engine.RunGameSeconds(0.45);
  EXPECT_TRUE(ref);
  // A hundred frames are far more than the 0.05 s still to wait, but none of them adds game time,
  // so the object has to survive.
  Time::SetTimeScale(0);
  engine.RunFrames(100);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  // Game time reaches about 0.55 s, past the 0.5 s delay.
  engine.RunGameSeconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingASingleComponentKeepsTheObject) {
  GameObject* o = GameObject::Create("A");
  auto* r = o->AddComponent<Recorder>();
  Ref<Component> ref(r);
  Destroy(r);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o->components().empty());
  EXPECT_EQ(Count("r:OnDestroy"), 1);
}

// A component that destroys and creates objects from inside its update.
class Spawner : public ComponentT<Spawner> {
 public:
  int spawned = 0;
  void Update() override {
    // The counter is raised on every update, but only the first three create an object. Creation
    // comes before the walk below, so the list of roots does not grow during it.
    if (spawned++ < 3) GameObject::Create("Spawned")->AddComponent<Recorder>("s");
    // Destroy waits for the flush, so no object is freed while the roots are being walked.
    for (GameObject* r : World::Current().roots())
      if (r->name() == "Victim") Destroy(r);
  }
};

// Frame one creates the first "s" object, which wakes at once but gets no Update, and removes the
// victim at its end. Frame two updates that object and creates another. Both have had Start by
// then, but only the older one an Update, hence the counts 2 and 1.
TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
  GameObject::Create("Victim")->AddComponent<Recorder>("v");
  GameObject::Create("Spawner")->AddComponent<Spawner>();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Count("s:Awake"), 1);
  EXPECT_EQ(Count("s:Update"), 0);
  EXPECT_EQ(Count("v:OnDestroy"), 1);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Count("s:Start"), 2);
  EXPECT_EQ(Count("s:Update"), 1);
  EXPECT_EQ(GameObject::FindByName("Victim"), nullptr);
}

TEST_F(LifecycleTest, LookupsByNameTagPathAndComponent) {
  GameObject* flag = GameObject::Create("Flag");
  GameObject* image = GameObject::Create("Image", flag);
  GameObject* deep = GameObject::Create("Dot", image);
  deep->SetTag("Zombie");
  auto* rec = deep->AddComponent<Recorder>();
  // The path is relative to the object searched and leaves out its own name.
  EXPECT_EQ(flag->Find("Image/Dot"), deep);
  EXPECT_EQ(flag->Find("Image/Nope"), nullptr);
  EXPECT_EQ(GameObject::FindByName("Dot"), deep);
  EXPECT_EQ(GameObject::FindWithTag("Zombie"), deep);
  EXPECT_EQ(flag->GetComponentInChildren<Recorder>(), rec);
  // The search upwards begins with the object itself, which is why deep finds its own component.
  // It never looks down, so image finds nothing.
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), rec);
  EXPECT_EQ(image->GetComponentInParent<Recorder>(), nullptr);
  // Dot keeps its own active flag; it drops out of the lookups because an ancestor is inactive.
  image->SetActive(false);
  EXPECT_EQ(GameObject::FindByName("Dot"), nullptr);  // world lookups see active objects only
  EXPECT_EQ(flag->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(flag->GetComponentInChildren<Recorder>(true), rec);
}

}  // namespace
