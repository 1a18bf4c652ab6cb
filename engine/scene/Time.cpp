/*
 * Advances a Clock's real and scaled times once per call, and lets Time read or change the current
 * clock through one shared pointer. During a fixed step, time() and deltaTime() switch to the
 * fixed-step values.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

namespace {
Clock g_fallback;
Clock* g_clock = &g_fallback;
}  // namespace

void Clock::BeginFrame(float realDelta) {
  // A negative delta counts as 0. A 0.5 s frame at timeScale 0.5 is cut to 1/3 s real and adds 1/6
  // s of game time.
  realDelta = std::clamp(realDelta, 0.0f, kMaxFrameDelta);
  unscaledDeltaTime = realDelta;
  unscaledTime += realDelta;
  deltaTime = realDelta * timeScale;
  time += deltaTime;
  accumulator += deltaTime;
  // Exponential smoothing over roughly ten frames.
  smoothDeltaTime += (deltaTime - smoothDeltaTime) * 0.1f;
}

Clock& Time::Current() {
  return *g_clock;
}
void Time::SetCurrent(Clock* clock) {
  // Null selects the fallback, so g_clock is never null and the readers need no check.
  g_clock = clock ? clock : &g_fallback;
}

double Time::time() {
  return g_clock->inFixedStep ? g_clock->fixedTime : g_clock->time;
}
float Time::deltaTime() {
  return g_clock->inFixedStep ? Clock::kFixedStep : g_clock->deltaTime;
}
float Time::unscaledDeltaTime() {
  return g_clock->unscaledDeltaTime;
}
double Time::unscaledTime() {
  return g_clock->unscaledTime;
}
float Time::smoothDeltaTime() {
  return g_clock->smoothDeltaTime;
}
double Time::fixedTime() {
  return g_clock->fixedTime;
}
uint64_t Time::frameCount() {
  return g_clock->frameCount;
}
float Time::timeScale() {
  return g_clock->timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so game time can't run backwards.
  g_clock->timeScale = std::max(0.0f, scale);
}
int Time::targetFrameRate() {
  return g_clock->targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  g_clock->targetFrameRate = fps;
}
bool Time::inFixedStep() {
  return g_clock->inFixedStep;
}

}  // namespace engine
