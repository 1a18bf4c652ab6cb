#pragma once
// Advances every live ParticleEmitter in the engine's animation phase (after Update,
// before LateUpdate) by the frame's game time. One per Engine, created on first use.
// Emitters may be added or removed while it walks them (a listener that destroys
// effects): removed ones are skipped, added ones start with the next frame.
#include <cstddef>
#include <vector>

#include "engine/scene/System.h"

namespace engine {

class ParticleEmitter;

class FxSystem final : public System {
 public:
  FxSystem() = default;
  ~FxSystem() override;
  FxSystem(const FxSystem&) = delete;

  /// The current engine's particle system, created and registered on first use.
  static FxSystem& Current();
  static FxSystem* Find();

  void Animate(float dt) override;

  void Add(ParticleEmitter* e);
  void Remove(ParticleEmitter* e);
  size_t emitterCount() const { return emitters_.size() - holes_; }
  /// Live particles of every emitter (for soak reports).
  size_t particleCount() const;

 private:
  std::vector<ParticleEmitter*> emitters_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine
