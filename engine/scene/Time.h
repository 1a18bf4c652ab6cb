#pragma once
// Game time. The engine advances one Clock per frame; Time reads the current one.
//
// Game time runs at timeScale (0 stops game time, physics and scheduled calls).
// Inside a physics step, deltaTime() is the fixed step and time() the step's time,
// so FixedUpdate code reads naturally.
#include <cstdint>

namespace engine {

struct Clock {
  static constexpr float kFixedStep = 0.02f;            // seconds of game time per physics step
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;  // longer frames are clamped (no spiral)

  double time = 0;          // game time at the current frame, seconds
  double fixedTime = 0;     // game time of the last physics step
  double unscaledTime = 0;  // real seconds since start (not stopped by timeScale)
  float deltaTime = 0;      // game seconds this frame
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 1.0f / 60.0f;
  float timeScale = 1;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;  // frames per second with a window; -1 means unlimited
  bool inFixedStep = false;
  double accumulator = 0;  // game time not yet covered by physics steps

  /// Advances the frame clocks by `realDelta` real seconds.
  void BeginFrame(float realDelta);
};

class Time {
 public:
  static double time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static double unscaledTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime() { return Clock::kFixedStep; }
  static double fixedTime();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool inFixedStep();

  static Clock& Current();
  static void SetCurrent(Clock* clock);
};

}  // namespace engine
