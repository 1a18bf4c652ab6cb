#pragma once
// A process-wide cap on live copies of spawned templates (blood stains):
// at most `quota` copies per template, the oldest reused once the cap is hit.
#include <deque>
#include <map>

#include "engine/scene/GameObject.h"

class SwapPool {
 public:
  static constexpr int kQuota = 400;
  static inline int quota = kQuota;  // copies per template

  /// A copy of `gameObject` at `position`: new while under the quota, else the oldest moved there.
  static engine::GameObject* Add(const engine::GameObject* gameObject, engine::Vec3 position);
  static engine::GameObject* Create(const engine::GameObject* gameObject, engine::Vec3 position);
  static engine::GameObject* Swap(const engine::GameObject* gameObject, engine::Vec3 position);
  /// Forgets every copy (a game start; the screen change removed the objects).
  static void Clear();
  /// Forgets every copy and restores the quota, as a new process starts (tests).
  static void Reset();
  /// Live copies of a template in the pool (for soak reports and tests).
  static size_t CountOf(const engine::GameObject* gameObject);

 private:
  using List = std::deque<engine::Ref<engine::GameObject>>;
  static std::map<const engine::GameObject*, List>& pool();
};
