/*
 * Runs the particles of one emitter from emission to drawing. Simulate is the frame step: it emits
 * what bursts and rate call for, then integrates, collides, checks triggers and finally sends the
 * gathered events. The order matters, because Collide rebuilds each particle's path from the
 * velocity Integrate has just used, and listeners may destroy the emitter once Send runs.
 * Positions and velocities are stored in the chosen simulation space and turned into world units
 * wherever they meet colliders or the screen. The particle list is unordered: a removed particle
 * is replaced by the last one.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/fx/FxSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DrawList.h"
#include "engine/render/LightField.h"
#include "engine/render/RenderView.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Bounds the work when a frame spans many short cycles: at the minimum cycle of 0.001 s, a 0.1 s
// frame covers about 100, and only 16 are searched for bursts.
constexpr int kMaxCyclesPerFrame = 16;
constexpr float kBounceLift = 1e-3f;  // a bounced particle restarts this far off the surface

Color Mul(Color a, Color b) {
  return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Finds the local vector that m turns into v, ignoring translation. With a plain scale of 2, (0,
// -10) gives (0, -5). A matrix too flat to invert returns v unchanged instead of dividing by
// almost zero.
Vec2 InverseVector(const Affine2& m, Vec2 v) {
  const float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return v;
  return Vec2{(m.d * v.x - m.c * v.y) / det, (-m.b * v.x + m.a * v.y) / det};
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
  sortingLayer = SortingLayers::Effects;
}

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  FxSystem::Current().Add(this);
  // Set once and kept through OnDisable, so enabling again does not call Play; an emitter disabled
  // while emitting simply carries on.
  if (!rt_.started) {
    rt_.started = true;
    if (playOnAwake) Play();
  }
}

void ParticleEmitter::OnDisable() {
  // The pointer is null if the FxSystem was destroyed first.
  if (rt_.system) rt_.system->Remove(this);
  Renderer::OnDisable();
}

bool ParticleEmitter::ScreenBounds(const RenderView& view, ScreenRect& out) const {
  if (rt_.particles.empty()) return false;
  out = ScreenRect::Empty();
  float largest = 0;
  for (const Particle& p : rt_.particles) {
    out.Add(view.ToScreen(WorldPosition(p)));
    largest = std::max(largest, p.size);
  }
  // Grows by half the largest particle plus one pixel, since only centres were added: 0.5 units at
  // 100 pixels per unit gives 26.
  out.Grow(largest * view.pixelsPerUnit * 0.5f + 1);
  return true;
}

void ParticleEmitter::Draw(RenderContext& ctx) const {
  static const Sprite disc = SpriteLibrary::Get("Engine/Circle");
  const Sprite& look = sprite.texture() ? sprite : disc;
  const Color tint = materialColor();
  const bool lights = lit() && ctx.lights && !ctx.lights->trivial();
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr Vec2 kCorner[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  for (const Particle& p : rt_.particles) {
    if (p.color.a <= 0 || p.size <= 0) continue;
    const Vec2 centre = WorldPosition(p);
    Color c = Mul(p.color, tint);
    // Light is sampled once at the centre, so the whole quad gets one colour.
    if (lights) c = Mul(c, ctx.lights->At(centre, sortingLayer));
    DrawVertex q[4];
    // Corner offsets are added in world units after the centre is transformed, so the emitter's
    // rotation and scale never turn or stretch a quad, even in local space.
    for (int i = 0; i < 4; ++i) {
      q[i].position =
          ctx.view->ToScreen(Vec2{centre.x + kCorner[i].x * p.size, centre.y + kCorner[i].y * p.size});
      q[i].color = c;
      q[i].uv = kUv[i];
    }
    ctx.list->AddQuad(look.texture(), q, blendMode());
  }
}

void ParticleEmitter::RemapRefs(const CloneMap& map) {
  map.Remap(trigger.colliders);
}

// Runs before the first random draw and only once: changing randomSeed later has no effect, and
// Play does not restart the sequence.
void ParticleEmitter::Seed() {
  if (rt_.seeded) return;
  rt_.seeded = true;
  rt_.random.Seed(randomSeed != 0
                      ? randomSeed
                      : (uint64_t(Random::Global().NextU32()) << 32 | Random::Global().NextU32()));
}

// Resetting the time lets bursts at time 0 fire again. Particles from an earlier run stay alive.
void ParticleEmitter::Play() {
  if (rt_.emitting) return;
  rt_.emitting = true;
  rt_.time = 0;
  rt_.rateCarry = 0;
}

void ParticleEmitter::Stop() {
  rt_.emitting = false;
}

void ParticleEmitter::Clear() {
  rt_.particles.clear();
}

void ParticleEmitter::Emit(int count) {
  if (!gameObject() || count <= 0) return;
  Seed();
  const Affine2 toWorld = transform().localToWorld();
  // Particles beyond the limit are dropped, not postponed: with 995 alive and a limit of 1000,
  // Emit(10) adds 5.
  for (int i = 0; i < count && int(rt_.particles.size()) < maxParticles; ++i) EmitOne(toWorld);
}

Vec2 ParticleEmitter::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World || !gameObject()) return p.position;
  return transform().TransformPoint(p.position);
}

// With a fixed seed, the number and order of random draws here decide the whole effect, so adding
// or moving one changes how seeded effects look.
void ParticleEmitter::EmitOne(const Affine2& toWorld) {
  Random& r = rt_.random;
  Particle p;
  p.id = rt_.nextId++;
  // The lower limit keeps the division by lifetime in Integrate valid.
  p.lifetime = std::max(1e-4f, r.Range(lifetimeMin, lifetimeMax));
  const float speed = r.Range(speedMin, speedMax);
  // Direction 90 with spread 30 gives angles from 75 to 105 degrees.
  const float angle = (direction + r.Range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
  const Vec2 dir{std::cos(angle), std::sin(angle)};
  const Vec2 offset = radius > 0 ? r.InsideUnitCircle() * radius : Vec2{};
  if (simulationSpace == SimulationSpace::World) {
    p.position = toWorld.Apply(offset);
    // Turned and mirrored with the emitter, but not stretched by its scale.
    Vec2 d = toWorld.ApplyVector(dir).Normalized();
    // An emitter scaled to zero has no direction left, so the unturned one is used and the
    // particle keeps its speed.
    if (d.LengthSquared() == 0) d = dir;
    p.velocity = d * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.startSize = r.Range(startSizeMin, startSizeMax);
  p.size = p.startSize * (sizeOverLife.empty() ? 1.0f : sizeOverLife.Evaluate(0));
  p.color = Mul(startColor, colorOverLife.Evaluate(0));
  rt_.particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (!gameObject()) return;
  Seed();
  const Affine2 toWorld = transform().localToWorld();
  if (rt_.emitting && dt > 0) {
    // Bursts whose time falls in this frame, across cycle ends.
    float t0 = rt_.time, t1 = rt_.time + dt;
    const float cycle = std::max(duration, 1e-3f);
    // Each pass covers the half-open span from t0 to end, so a burst on a frame boundary fires
    // once. With a cycle of 5, time 4.9 and dt 0.2, the first pass covers 4.9 to 5 and the second
    // 0 to 0.1. A burst timed at or past the cycle length never fires.
    for (int pass = 0; pass < kMaxCyclesPerFrame; ++pass) {
      const float end = std::min(t1, cycle);
      for (const ParticleBurst& b : bursts)
        if (b.time >= t0 && b.time < end) Emit(b.count);
      if (t1 < cycle) break;
      if (!looping) {
        rt_.emitting = false;
        break;
      }
      t0 = 0;
      t1 -= cycle;
    }
    // Brings the time back within one cycle even if the pass limit left whole cycles over.
    rt_.time = std::fmod(t1, cycle);
    // Carries the fraction between frames: 10 per second at 0.016 s adds 0.16, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12.
    rt_.rateCarry += std::max(0.0f, rateOverTime) * dt;
    const int n = int(rt_.rateCarry);
    rt_.rateCarry -= float(n);
    for (int i = 0; i < n && int(rt_.particles.size()) < maxParticles; ++i) EmitOne(toWorld);
  }
  if (dt > 0) {
    Integrate(dt, toWorld);
    if (collision.enabled) Collide(dt, toWorld);
  }
  std::vector<ParticleTriggerEvent> triggers;
  if (trigger.enabled) CheckTriggers(toWorld, triggers);
  // Must stay last: a listener may destroy this emitter, so no member may be touched afterwards.
  Send(triggers);
}

void ParticleEmitter::Integrate(float dt, const Affine2& toWorld) {
  Vec2 g = Physics::gravity() * gravityScale;
  if (simulationSpace == SimulationSpace::Local) g = InverseVector(toWorld, g);
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor of 0 stops a long frame from reversing
  // it.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  const bool sizeCurve = !sizeOverLife.empty();
  auto& ps = rt_.particles;
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle moves into this slot and i stays put, so that it is aged too.
      p = ps.back();
      ps.pop_back();
      continue;
    }
    p.velocity = (p.velocity + g * dt) * keep;
    // Collide recovers the start of the move as position minus velocity times dt, so it relies on
    // this exact step.
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    p.size = sizeCurve ? p.startSize * sizeOverLife.Evaluate(t) : p.startSize;
    p.color = Mul(startColor, colorOverLife.Evaluate(t));
    ++i;
  }
}

void ParticleEmitter::Collide(float dt, const Affine2& toWorld) {
  auto& ps = rt_.particles;
  // The bounds below start from the first particle, so there must be one.
  if (ps.empty()) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  auto world = [&](Vec2 p) { return local ? toWorld.Apply(p) : p; };
  // One query for the whole frame's motion, then each segment against those few colliders.
  Bounds all{world(ps[0].position), world(ps[0].position)};
  for (const Particle& p : ps) {
    for (Vec2 w : {world(p.position), world(p.position - p.velocity * dt)}) {
      all.min = Vec2{std::min(all.min.x, w.x), std::min(all.min.y, w.y)};
      all.max = Vec2{std::max(all.max.x, w.x), std::max(all.max.y, w.y)};
    }
  }
  const auto triggers = collision.hitTriggers ? QueryTriggers::Include : QueryTriggers::Ignore;
  std::vector<Collider*> found = Physics::OverlapBoundsAll(all, collision.collidesWith, triggers);
  if (found.empty()) return;
  struct Candidate {
    Collider* collider;
    Bounds bounds;
  };
  std::vector<Candidate> cands;
  // Bounds are fetched once per collider and serve as a cheap rejection before the raycast.
  for (Collider* c : found) cands.push_back(Candidate{c, c->bounds()});
  const Affine2 toLocal = toWorld.Inverse();
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    const Vec2 w1 = world(p.position);
    const Vec2 w0 = world(p.position - p.velocity * dt);
    const Vec2 seg = w1 - w0;
    const float len = seg.Length();
    if (len < 1e-7f) {
      ++i;
      continue;
    }
    const Bounds box{{std::min(w0.x, w1.x), std::min(w0.y, w1.y)},
                     {std::max(w0.x, w1.x), std::max(w0.y, w1.y)}};
    RaycastHit best;
    bool hit = false;
    for (const Candidate& c : cands) {
      if (!c.bounds.Intersects(box)) continue;
      RaycastHit h;
      // Keeps the nearest hit, whatever order the colliders were found in.
      if (c.collider->Raycast(w0, seg, len, &h) && (!hit || h.distance < best.distance)) {
        best = h;
        hit = true;
      }
    }
    if (!hit) {
      ++i;
      continue;
    }
    const Vec2 vWorld = local ? toWorld.ApplyVector(p.velocity) : p.velocity;
    if (collision.sendCollisionMessages) {
      ParticleCollisionEvent ev;
      ev.emitter = this;
      ev.collider = best.collider;
      ev.gameObject = best.collider->gameObject();
      ev.intersection = best.point;
      ev.normal = best.normal;
      ev.velocity = vWorld;
      ev.particleId = p.id;
      // Queued rather than sent, because a listener could change the particle list during this
      // loop.
      rt_.hits.push_back(ev);
    }
    if (collision.killOnHit) {
      p = ps.back();
      ps.pop_back();
      continue;
    }
    // Splits the velocity into parts along the normal and along the surface. With normal (0, 1),
    // velocity (3, -4), bounce 0.5 and dampen 0, the result is (3, 2).
    const Vec2 vn = best.normal * Dot(vWorld, best.normal);
    const Vec2 vt = vWorld - vn;
    const Vec2 bounced =
        vt * (1 - std::clamp(collision.dampen, 0.0f, 1.0f)) - vn * std::clamp(collision.bounce, 0.0f, 1.0f);
    // The lift keeps the next frame's segment from starting on the surface just hit. The rest of
    // this frame's motion is dropped.
    const Vec2 at = best.point + best.normal * kBounceLift;
    p.position = local ? toLocal.Apply(at) : at;
    p.velocity = local ? InverseVector(toWorld, bounced) : bounced;
    ++i;
  }
}

void ParticleEmitter::CheckTriggers(const Affine2& toWorld, std::vector<ParticleTriggerEvent>& out) {
  const bool local = simulationSpace == SimulationSpace::Local;
  // triggersEntered has 32 bits, one per list position, so later entries are ignored.
  for (size_t i = 0; i < trigger.colliders.size() && i < 32; ++i) {
    Collider* c = trigger.colliders[i].get();
    if (!c || !c->hasShape()) continue;
    const Bounds b = c->bounds();
    const uint32_t bit = 1u << i;
    ParticleTriggerEvent ev;
    ev.emitter = this;
    ev.collider = c;
    ev.colliderIndex = int(i);
    for (Particle& p : rt_.particles) {
      // The bit is never cleared, so leaving and coming back is not reported again. Only the
      // position at the end of the step is tested.
      if (p.triggersEntered & bit) continue;
      const Vec2 w = local ? toWorld.Apply(p.position) : p.position;
      if (!b.Contains(w) || !c->OverlapPoint(w)) continue;
      p.triggersEntered |= bit;
      ev.entered.push_back(p);
    }
    if (!ev.entered.empty()) out.push_back(std::move(ev));
  }
}

void ParticleEmitter::Send(std::vector<ParticleTriggerEvent>& triggers) {
  if (rt_.hits.empty() && triggers.empty()) return;
  std::vector<ParticleCollisionEvent> hits;
  // Takes the queue into a local, so the loop below does not depend on a member that a listener
  // could change or destroy.
  hits.swap(rt_.hits);
  Ref<ParticleEmitter> self(this);
  Ref<GameObject> object(gameObject());
  // Listeners are looked up again for every event: a listener may add or destroy components.
  auto each = [&](auto&& call) {
    for (size_t i = 0;; ++i) {
      // Checked before every component and once after the last, so a false result stops all
      // remaining events as soon as the object or emitter is gone.
      GameObject* o = object.get();
      if (!o || !self) return false;
      const auto& comps = o->components();
      if (i >= comps.size()) return true;
      if (comps[i]->isActiveAndEnabled()) call(comps[i].get());
    }
  };
  for (const ParticleCollisionEvent& ev : hits) {
    const bool go = each([&ev](Component* c) {
      if (auto* l = dynamic_cast<ParticleCollisionListener*>(c)) l->OnParticleCollision(ev);
    });
    if (!go) return;
  }
  for (const ParticleTriggerEvent& ev : triggers) {
    const bool go = each([&ev](Component* c) {
      if (auto* l = dynamic_cast<ParticleTriggerListener*>(c)) l->OnParticleTrigger(ev);
    });
    if (!go) return;
  }
}

}  // namespace engine
