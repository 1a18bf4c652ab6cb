#pragma once
// A particle effect: blood sprays, vomit, flames, smoke, feathers.
//
// Emission: `rateOverTime` particles per second while emitting (changeable at any
// time) plus `bursts` at times within each cycle of `duration` seconds; a looping
// emitter starts a new cycle when one ends, otherwise it stops emitting. Emit(n) adds
// particles at once, playing or not.
//
// Each particle starts at the emitter (within `radius`), moving at a speed in
// [speedMin, speedMax] along `direction` ± `spread`/2 degrees (turned and mirrored with
// the emitter), and lives for [lifetimeMin, lifetimeMax] seconds, falling under
// gravity × `gravityScale`; its size and colour follow `sizeOverLife` and
// `colorOverLife` over its life.
//
// Simulation: the FxSystem advances every live emitter in the engine's animation
// phase by the frame's game time (a time scale of 0 freezes particles). Collision and
// trigger modules read the colliders as of the last physics step. Their events are
// sent after the emitter's frame to the components of the emitter's object that
// implement ParticleCollisionListener / ParticleTriggerListener.
//
// Drawing: an emitter is a world renderer. Each live particle is drawn as
// `sprite` (default the built-in soft disc "Engine/Circle"), `size` units across,
// tinted by its colour, in the emitter's sorting layer (default Effects) and order.
//
// Lifecycle: OnEnable joins the FxSystem and the RenderSystem (and plays, the
// first time, when playOnAwake); OnDisable leaves both, keeping its particles
// frozen. Copies start with no particles.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Random.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleCollisionListener.h"
#include "engine/fx/ParticleModules.h"
#include "engine/fx/ParticleTriggerListener.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class FxSystem;

class ParticleEmitter : public ComponentT<ParticleEmitter, Renderer> {
 public:
  ParticleEmitter();
  // ---- main settings (designer fields) ----
  float duration = 5;  // seconds per emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float lifetimeMin = 1, lifetimeMax = 1;  // seconds
  float speedMin = 5, speedMax = 5;        // units per second
  float direction = 90;                    // degrees in the emitter's frame (0: +x, 90: up)
  float spread = 30;                       // width of the cone of directions, degrees (360: all round)
  float radius = 0;                        // particles start within this distance of the emitter (units)
  float gravityScale = 0;                  // × the physics world's gravity
  float drag = 0;                          // share of speed lost per second
  float startSizeMin = 0.1f, startSizeMax = 0.1f;  // units
  Color startColor = Color::White;
  Curve sizeOverLife;       // × start size over normalised age; no keys: 1
  Gradient colorOverLife;   // × start colour over normalised age; no keys: white
  int maxParticles = 1000;  // emission stops while this many live
  SimulationSpace simulationSpace = SimulationSpace::World;
  uint32_t randomSeed = 0;  // 0: a different sequence each time it comes alive

  /// What each particle looks like; empty: the soft disc "Engine/Circle".
  Sprite sprite;

  // ---- emission ----
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;

  // ---- modules ----
  ParticleCollisionModule collision;
  ParticleTriggerModule trigger;

  // ---- control ----
  /// Starts a new emission cycle (no effect while already emitting).
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emitting, or particles still alive.
  bool IsPlaying() const { return rt_.emitting || !rt_.particles.empty(); }
  bool IsEmitting() const { return rt_.emitting; }
  /// Emits `count` particles now.
  void Emit(int count);

  // ---- reading ----
  const std::vector<Particle>& particles() const { return rt_.particles; }
  size_t particleCount() const { return rt_.particles.size(); }
  /// A particle's position in world units, whatever the simulation space.
  Vec2 WorldPosition(const Particle& p) const;

  /// Advances by `dt` seconds and sends the events (the FxSystem calls this).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  bool ScreenBounds(const RenderView& view, ScreenRect& out) const override;
  void Draw(RenderContext& ctx) const override;
  void RemapRefs(const CloneMap& map) override;

 private:
  friend class FxSystem;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    FxSystem* system = nullptr;
    int systemIndex = -1;
    bool started = false;
    bool emitting = false;
    bool seeded = false;
    float time = 0;       // seconds into the current cycle
    float rateCarry = 0;  // fraction of a particle owed by the rate
    uint32_t nextId = 1;
    Random random;
    std::vector<Particle> particles;
    std::vector<ParticleCollisionEvent> hits;
  };

  void Seed();
  void EmitOne(const Affine2& toWorld);
  void Integrate(float dt, const Affine2& toWorld);
  void Collide(float dt, const Affine2& toWorld);
  void CheckTriggers(const Affine2& toWorld, std::vector<ParticleTriggerEvent>& out);
  void Send(std::vector<ParticleTriggerEvent>& triggers);

  Runtime rt_;
};

}  // namespace engine
