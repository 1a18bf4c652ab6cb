#pragma once
// The engine: one world, its clock, scheduled calls, screens and the systems
// that take part in each frame. Constructing an Engine makes it current, so
// code that says GameObject::Create or Time::time() reaches it.
#include <memory>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "engine/scene/Screens.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  void MakeCurrent();

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Screens& screens() { return screens_; }

  /// Systems are called in the order they were added. The engine does not own them.
  void AddSystem(System* system);
  void RemoveSystem(System* system);
  /// Adds a system the engine owns; it is destroyed after the world's objects.
  template <class T>
  T* AddOwnedSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    owned_.push_back(std::move(system));
    AddSystem(raw);
    return raw;
  }
  /// The first registered system of type T, or nullptr.
  template <class T>
  T* FindSystem() const {
    for (System* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  /// Runs one frame of `realDelta` real seconds. See the order in Engine.cpp.
  void Frame(float realDelta);
  /// Runs `frames` headless frames of 1/60 s each.
  void RunFrames(int frames);
  /// Runs headless frames until `seconds` of game time have passed (or `maxFrames`).
  void RunGameSeconds(double seconds, int maxFrames = 10'000'000);

  int physicsStepsLastFrame() const { return stepsLastFrame_; }

  /// Headless runs (no window): frames skip their Present phase, so no picture is
  /// built that nobody would see. Default false.
  bool headless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  void FixedStep();

  World world_;
  Clock clock_;
  Scheduler scheduler_;
  Screens screens_;
  std::vector<System*> systems_;
  std::vector<std::unique_ptr<System>> owned_;
  int stepsLastFrame_ = 0;
  bool headless_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
