#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : previous_(g_engine) {
  MakeCurrent();
  // Systems may be added while the frame walks them (a first renderer made in a
  // contact callback creates its system): index loops stay valid and the new
  // system joins from the next call on.
  screens_.onLoaded = [this](const std::string&) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ScreenLoaded();
  };
}

Engine::~Engine() {
  MakeCurrent();
  world_.DestroyAll();
  scheduler_.Clear();
  // Owned systems go last, newest first, after every component that used them.
  systems_.clear();
  while (!owned_.empty()) owned_.pop_back();
  if (g_engine == this) {
    g_engine = previous_;
    if (g_engine) {
      g_engine->MakeCurrent();
    } else {
      Time::SetCurrent(nullptr);
    }
  }
}

Engine& Engine::Current() {
  assert(g_engine && "no engine");
  return *g_engine;
}
bool Engine::HasCurrent() {
  return g_engine != nullptr;
}

void Engine::MakeCurrent() {
  g_engine = this;
  world_.MakeCurrent();
  Time::SetCurrent(&clock_);
  scheduler_.MakeCurrent();
  screens_.MakeCurrent();
}

void Engine::AddSystem(System* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(System* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// One physics step of 0.02 s of game time.
void Engine::FixedStep() {
  clock_.fixedTime += Clock::kFixedStep;
  clock_.inFixedStep = true;
  world_.RunStarts();       // new components start before their first step
  world_.RunFixedUpdate();  // steering, wave loop, pets
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->PhysicsStep(Clock::kFixedStep);  // simulate, then contacts
  scheduler_.RunDue(clock_.fixedTime);            // scheduled calls that came due
  world_.FlushDestroyed();                        // structural changes made by the above
  clock_.inFixedStep = false;
}

// The frame, in order:
//   1. input          systems read devices (key edges are valid for this frame)
//   2. clocks         game time advances by realDelta × timeScale
//   3. starts         components created since the last frame get Start
//   4. Update         every-frame logic
//   5. animation      animators move limbs
//   6. LateUpdate     logic that must see this frame's animated poses
//   7. physics steps  as many 0.02 s steps as the accumulated game time covers
//   8. end of frame   destroyed objects freed, systems' end of frame, fader and screen loads
//   9. present        drawing sees the final state of the frame (skipped headless)
void Engine::Frame(float realDelta) {
  MakeCurrent();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  clock_.BeginFrame(realDelta);
  world_.RunStarts();
  world_.RunUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(clock_.deltaTime);
  world_.RunLateUpdate();
  stepsLastFrame_ = 0;
  while (clock_.accumulator >= Clock::kFixedStep - 1e-9) {
    clock_.accumulator -= Clock::kFixedStep;
    FixedStep();
    ++stepsLastFrame_;
  }
  world_.FlushDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  screens_.EndFrame(clock_.unscaledDeltaTime);
  ++clock_.frameCount;
  if (!headless_)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Present();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame(1.0f / 60.0f);
}

void Engine::RunGameSeconds(double seconds, int maxFrames) {
  double end = clock_.time + seconds;
  for (int i = 0; i < maxFrames && clock_.time < end - 1e-9; ++i) Frame(1.0f / 60.0f);
}

}  // namespace engine
