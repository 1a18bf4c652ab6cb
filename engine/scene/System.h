#pragma once
// An engine service that takes part in the frame: input, animation, physics,
// audio, drawing. Systems are registered with the Engine and called in the
// frame order written in Engine::Frame; each hook says when it runs.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  /// Start of the frame, before any update: read devices, reset per-frame edges.
  virtual void BeginFrame() {}
  /// After Update, before LateUpdate: advance animation by `dt` game seconds.
  virtual void Animate(float /*dt*/) {}
  /// Inside each physics step, after FixedUpdate: simulate `dt` and deliver contacts.
  virtual void PhysicsStep(float /*dt*/) {}
  /// End of the frame, after destroyed objects were freed and before a screen load.
  virtual void EndFrame() {}
  /// After the end of the frame, including after a screen load: draw and present.
  virtual void Present() {}
  /// A screen was loaded: drop per-screen state.
  virtual void ScreenLoaded() {}
};

}  // namespace engine
