/*
 * Runs particle emitters inside a real engine and checks emission, motion, curves over life,
 * collisions, triggers, destruction from a callback, and copying. Emitter builds an object with a
 * listener and a spread-free emitter, the test adjusts its fields, and Frames advances in steps of
 * 1/50 s, so 25 frames are half a second. Events come back through the FxLog on the same object.
 * Tests with colliders run one frame before emitting, so that the colliders are in the simulation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Collects what the emitter on its object reports.
class FxLog : public ComponentT<FxLog>, public ParticleCollisionListener, public ParticleTriggerListener {
 public:
  std::vector<ParticleCollisionEvent> hits;
  std::vector<int> enteredPerEvent;
  std::vector<uint32_t> enteredIds;
  std::function<void()> onHit;
  void OnParticleCollision(const ParticleCollisionEvent& e) override {
    hits.push_back(e);
    // Must stay the last step: the callback may destroy the object that holds this listener, so no
    // member may be used after it.
    if (onHit) onHit();
  }
  void OnParticleTrigger(const ParticleTriggerEvent& e) override {
    // One event can carry several particles, so the counts per event and the ids are kept apart
    // and tests compare totals.
    enteredPerEvent.push_back(int(e.entered.size()));
    for (const Particle& p : e.entered) enteredIds.push_back(p.id);
  }
};

class ParticleTest : public ::testing::Test {
 protected:
  // Layer collision settings are static, so a change made by an earlier test would otherwise carry
  // over.
  void SetUp() override { Physics::ResetLayerCollisions(); }
  // An emitter that shoots straight along `direction` with no spread.
  ParticleEmitter* Emitter(Vec2 at, float direction = 0, float speed = 2) {
    GameObject* o = GameObject::Create("Fx");
    o->transform().SetPosition(at);
    log = o->AddComponent<FxLog>();
    auto* e = o->AddComponent<ParticleEmitter>();
    e->randomSeed = 7;
    // With no steady rate, particles come only from bursts or explicit Emit calls, which keeps the
    // counts exact.
    e->rateOverTime = 0;
    e->direction = direction;
    e->spread = 0;
    // Equal minimum and maximum leave nothing to chance: positions can be worked out as speed
    // times time.
    e->speedMin = e->speedMax = speed;
    e->lifetimeMin = e->lifetimeMax = 2;
    return e;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 50);
  }
  Engine engine;
  // Points to the listener of the latest Emitter call. The object owns it, so the pointer is stale
  // once that object is destroyed.
  FxLog* log = nullptr;
};

TEST_F(ParticleTest, BurstsRateStopAndCycles) {
  ParticleEmitter* e = Emitter({0, 0});
  e->bursts = {{0, 10}, {0.5f, 5}};
  e->duration = 1;
  e->looping = false;
  Frames(1);
  EXPECT_EQ(e->particleCount(), 10u);
  // Together with the first frame this reaches 0.52 s, just past the second burst at 0.5 s.
  Frames(25);
  EXPECT_EQ(e->particleCount(), 15u);
  Frames(30);  // past the cycle: a non-looping emitter stops emitting
  EXPECT_FALSE(e->IsEmitting());
  EXPECT_TRUE(e->IsPlaying());  // its particles still live
  // The second burst dies at about 2.5 s; by now 3.12 s have passed.
  Frames(100);
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_FALSE(e->IsPlaying());

  e->looping = true;
  e->bursts = {{0, 3}};
  e->Play();
  // Bursts fall at 0, 1 and 2 s. With a 2 s life the first is gone at 2.5 s, leaving 3 + 3.
  Frames(125);  // 2.5 cycles of 1 s: three bursts, the first already dead
  EXPECT_EQ(e->particleCount(), 6u);
  e->bursts.clear();
  e->rateOverTime = 100;  // changed while playing
  // Drops the burst particles, so that the next count measures the rate alone: 100 per second for
  // 50 frames.
  e->Clear();
  Frames(50);
  EXPECT_NEAR(double(e->particleCount()), 100, 2);
  // Another second at this rate would bring about 200, so the cap is what stops the count at 120.
  e->maxParticles = 120;
  Frames(50);
  EXPECT_EQ(e->particleCount(), 120u);
  e->Stop();
  e->Emit(5);  // explicit emission works while stopped, up to the cap
  EXPECT_EQ(e->particleCount(), 120u);
  e->maxParticles = 1000;
  e->Emit(5);
  EXPECT_EQ(e->particleCount(), 125u);
}

TEST_F(ParticleTest, MotionFollowsDirectionGravityAndSpace) {
  struct Case {
    const char* name;
    float direction;
    Vec3 scale;
    float gravityScale;
    SimulationSpace space;
    Vec2 emitterMove;  // applied after emission
    Vec2 expect;       // world position after 0.5 s
  };
  // Speed 2 for 0.5 s covers 1 unit. The mirrored case has scale -2 yet expects -1: the scale's
  // sign turns the shot, but its size does not change the speed.
  const Case cases[] = {
      {"right", 0, {1, 1, 1}, 0, SimulationSpace::World, {0, 0}, {1, 0}},
      {"up", 90, {1, 1, 1}, 0, SimulationSpace::World, {0, 0}, {0, 1}},
      {"mirrored emitter shoots left", 0, {-2, 1, 1}, 0, SimulationSpace::World, {0, 0}, {-1, 0}},
      {"gravity", 0, {1, 1, 1}, 1, SimulationSpace::World, {0, 0}, {1, -0.5f * 9.81f * 0.25f}},
      {"world space stays behind", 0, {1, 1, 1}, 0, SimulationSpace::World, {0, 3}, {1, 0}},
      {"local space moves along", 0, {1, 1, 1}, 0, SimulationSpace::Local, {0, 3}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEmitter* e = Emitter({0, 0}, c.direction);
    e->transform().SetLocalScale(c.scale);
    e->gravityScale = c.gravityScale;
    e->simulationSpace = c.space;
    e->Emit(1);
    e->transform().SetPosition(c.emitterMove);
    Frames(25);
    ASSERT_EQ(e->particleCount(), 1u);
    // Particles in local space store positions relative to the emitter, so both spaces are
    // compared after conversion to world coordinates.
    const Vec2 p = e->WorldPosition(e->particles()[0]);
    EXPECT_NEAR(p.x, c.expect.x, 0.05f);
    // Stepping gravity in 0.02 s frames is off by about 9.81 × 0.02 × 0.5 / 2 = 0.05, which the
    // wider tolerance allows for.
    EXPECT_NEAR(p.y, c.expect.y, 0.08f);  // frame-by-frame integration of gravity
    Destroy(e->gameObject());
  }
}

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleEmitter* e = Emitter({0, 0});
  e->startSizeMin = e->startSizeMax = 0.4f;
  e->sizeOverLife = Curve::Linear(0, 1, 1, 0);
  e->startColor = Color{1, 0.5f, 1, 1};
  e->colorOverLife = Gradient::TwoColors(Color::White, Color{0, 0, 0, 0});
  e->Emit(1);
  Frames(50);  // half of its 2 s life
  // At half life both curves stand at 0.5 and multiply the start values: size 0.4 × 0.5 = 0.2,
  // green 0.5 × 0.5 = 0.25, alpha 1 × 0.5 = 0.5.
  const Particle& p = e->particles()[0];
  EXPECT_NEAR(p.normalizedAge(), 0.5f, 0.02f);
  EXPECT_NEAR(p.size, 0.2f, 0.01f);
  EXPECT_NEAR(p.color.g, 0.25f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

// Blood drops fall through the other lanes' grounds and land on their own lane's.
TEST_F(ParticleTest, CollisionsLandOnTheMaskedLaneOnly) {
  std::vector<GameObject*> lanes;
  for (int k = 0; k < 8; ++k) {
    GameObject* g = GameObject::Create("Lane" + std::to_string(k));
    // Lane k lives on layer 16 + k, and the emitter's mask below sets that same bit. The two must
    // stay in step or the drops hit nothing.
    g->SetLayer(16 + k);
    g->transform().SetPosition(Vec2{0, -0.3f * float(k + 1)});
    g->AddComponent<BoxCollider>()->SetSize({10, 0.1f});
    lanes.push_back(g);
  }
  engine.Frame(1.0f / 50);  // the grounds are in the simulation
  for (int k : {0, 3, 7}) {
    SCOPED_TRACE("lane " + std::to_string(k));
    ParticleEmitter* e = Emitter({0, 1}, -90, 1);
    e->spread = 40;
    e->gravityScale = 1;
    e->collision.enabled = true;
    e->collision.collidesWith = 1u << (16 + k);
    e->Emit(20);
    Frames(100);
    // Each pass has a fresh listener, so the 20 hits belong to this lane alone.
    ASSERT_EQ(log->hits.size(), 20u);
    for (const ParticleCollisionEvent& h : log->hits) {
      EXPECT_EQ(h.gameObject, lanes[size_t(k)]);
      // The ground is 0.1 high, so its top lies 0.05 above its centre: -0.25 for lane 0 and -2.35
      // for lane 7.
      EXPECT_NEAR(h.intersection.y, -0.3f * float(k + 1) + 0.05f, 0.02f);
      EXPECT_NEAR(h.normal.y, 1, 1e-3f);
      // The event carries the velocity from before the hit, still pointing down.
      EXPECT_LT(h.velocity.y, 0);
    }
    EXPECT_EQ(e->particleCount(), 0u);  // they die where they land
    Destroy(e->gameObject());
  }
}

TEST_F(ParticleTest, BouncingParticlesStayAbove) {
  GameObject* g = GameObject::Create("Floor");
  g->AddComponent<BoxCollider>()->SetSize({10, 0.2f});
  engine.Frame(1.0f / 50);
  ParticleEmitter* e = Emitter({0, 1}, -90, 3);
  e->collision.enabled = true;
  e->collision.killOnHit = false;
  e->collision.bounce = 0.5f;
  e->Emit(1);
  Frames(30);
  ASSERT_EQ(e->particleCount(), 1u);
  // The floor's top is at 0.1, so the drop from 1 takes 0.9 / 3 = 0.3 s, half of the run. It
  // leaves upwards at 3 × 0.5 = 1.5.
  const Particle& p = e->particles()[0];
  EXPECT_GT(p.position.y, 0.1f);
  EXPECT_NEAR(p.velocity.y, 1.5f, 1e-3f);
  EXPECT_FALSE(log->hits.empty());
}

TEST_F(ParticleTest, TriggerReportsEachParticleOncePerCollider) {
  GameObject* chest = GameObject::Create("Chest");
  chest->transform().SetPosition(Vec2{2, 0});
  auto* box = chest->AddComponent<BoxCollider>();
  box->SetSize({1, 1});
  box->SetTrigger(true);
  GameObject* head = GameObject::Create("Head");
  head->transform().SetPosition(Vec2{4, 0});
  // Not made a trigger, unlike the chest: the emitter reports entry into either kind once it is in
  // its list.
  auto* headBox = head->AddComponent<BoxCollider>();
  engine.Frame(1.0f / 50);
  ParticleEmitter* e = Emitter({0, 0}, 0, 2);
  e->trigger.enabled = true;
  e->trigger.SetCollider(0, box);
  // Slot 1 is skipped on purpose of the check below, where the gap must read as null.
  e->trigger.SetCollider(2, headBox);
  e->Emit(4);
  // At speed 2 the particles reach x = 3.6 after 1.8 s, still within their 2 s life.
  Frames(90);                             // through the chest (0.5 s inside it), then into the head
  ASSERT_EQ(log->enteredIds.size(), 8u);  // 4 particles × 2 colliders
  int total = 0;
  for (int n : log->enteredPerEvent) total += n;
  EXPECT_EQ(total, 8);
  EXPECT_EQ(e->trigger.GetCollider(1), nullptr);
}

TEST_F(ParticleTest, ListenerMayDestroyTheEffect) {
  GameObject* g = GameObject::Create("Floor");
  g->AddComponent<BoxCollider>()->SetSize({10, 0.2f});
  engine.Frame(1.0f / 50);
  ParticleEmitter* e = Emitter({0, 0.5f}, -90, 3);
  e->collision.enabled = true;
  Ref<GameObject> fx(e->gameObject());
  // Even an immediate destroy from inside the callback must be safe.
  log->onHit = [fx] {
    // The Ref turns false once the object is gone, so a further call would not destroy it twice.
    if (fx) World::Current().DestroyImmediate(fx.get());
  };
  e->Emit(10);
  Frames(30);
  EXPECT_FALSE(fx);
  // The system must have dropped the emitter too, or it would go on updating a dead one.
  EXPECT_EQ(FxSystem::Current().emitterCount(), 0u);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesAndCopiesStartEmpty) {
  ParticleEmitter* e = Emitter({0, 0});
  e->Emit(3);
  Frames(5);
  const Vec2 p = e->particles()[0].position;
  Time::SetTimeScale(0);
  // Frames still run here but carry no game time, so the position must match exactly.
  Frames(20);
  EXPECT_EQ(e->particles()[0].position, p);
  Time::SetTimeScale(1);
  GameObject* copy = Templates::Instantiate(*e->gameObject(), Vec3{5, 0, 0}, 0);
  auto* ce = copy->GetComponent<ParticleEmitter>();
  // A copy takes over the settings but not the live particles.
  EXPECT_EQ(ce->particleCount(), 0u);
  EXPECT_TRUE(ce->IsEmitting());  // plays on awake
  EXPECT_EQ(FxSystem::Current().emitterCount(), 2u);
}

}  // namespace
