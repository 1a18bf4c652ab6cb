#pragma once
// The muzzle effect of a gun. Three variants, told apart by which parts are set:
// a flash (one of `fireSprites` shown on a short-lived copy made per shot), a
// laser beam (`laser`, kept on while firing, its visible length cut where its
// own penetration budget of 200 runs out), or a particle stream (`ps`, the
// flamethrower). Its position and facing (+x) are the gun's shot origin and
// direction.
//
// Lifecycle: Start (first active) shows a random flash sprite at a random scale,
// removes a flash copy after 0.02 s, and detaches a stream's particle system so
// it can follow the muzzle in world space; Update keeps the stream at the
// muzzle; FixedUpdate sizes the laser beam; OnDestroy takes the detached
// stream along.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace engine

class BulletFire : public engine::ComponentT<BulletFire> {
 public:
  engine::Ref<engine::SpriteRenderer> sr;                 // shows the flash
  std::vector<engine::Sprite> fireSprites;                // flash sprites, one picked per shot
  engine::Ref<engine::SpriteRenderer> laser;              // beam sprite, optional
  engine::Ref<engine::GameObject> laserMask;              // its local x is the visible beam length
  engine::Ref<engine::ParticleEmitter> ps;                // particle stream, optional
  std::vector<engine::Ref<engine::GameObject>> psObject;  // switched on and off with the stream

  /// Seconds a flash copy lives.
  static constexpr float kFlashLife = 0.02f;
  /// Length of the laser's ray and its penetration budget.
  static constexpr float kLaserLength = 100, kLaserBudget = 200;
  /// Local x of the laser mask before the ray cuts it.
  static constexpr float kLaserMaskRest = 50;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  bool IsLaser() const;
  bool IsStream() const;
  /// Switches the stream's objects on and plays it.
  void StartPs();
  /// Switches the stream's objects off and stops it.
  void StopPs();
  /// The laser's visible length this step: the distance where its budget ran out, else the rest length.
  float LaserLength() const;
};
