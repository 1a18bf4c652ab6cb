/*
 * Keeps, for each template, a queue of references to its copies, ordered from longest-placed to
 * latest. Add drops dead references, then grows the queue through Create or recycles its front
 * through Swap. Calls share one static map, keyed by the template's address.
 */
#include "world/SwapPool.h"

#include "engine/scene/Templates.h"

using namespace engine;

std::map<const GameObject*, SwapPool::List>& SwapPool::pool() {
  static std::map<const GameObject*, List> p;
  return p;
}

GameObject* SwapPool::Add(const GameObject* gameObject, Vec3 position) {
  if (!gameObject) return nullptr;
  List& list = pool()[gameObject];
  // A copy destroyed by something else than a screen change counts as free.
  std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
  if (static_cast<int>(list.size()) < quota) return Create(gameObject, position);
  return Swap(gameObject, position);
}

GameObject* SwapPool::Create(const GameObject* gameObject, Vec3 position) {
  GameObject* copy = Templates::Instantiate(*gameObject, position, 0);
  pool()[gameObject].emplace_back(copy);
  return copy;
}

// With a quota of 2 and the queue A, B, a third Add moves A and leaves B, A, so the next takes B.
// Only the position is reset here.
GameObject* SwapPool::Swap(const GameObject* gameObject, Vec3 position) {
  List& list = pool()[gameObject];
  while (!list.empty() && !list.front()) list.pop_front();
  if (list.empty()) return Create(gameObject, position);
  Ref<GameObject> oldest = list.front();
  list.pop_front();
  list.push_back(oldest);
  oldest->transform().SetPosition(position);
  return oldest.get();
}

void SwapPool::Clear() {
  for (auto& [key, list] : pool()) list.clear();
}

void SwapPool::Reset() {
  pool().clear();
  quota = kQuota;
}

size_t SwapPool::CountOf(const GameObject* gameObject) {
  auto it = pool().find(gameObject);
  if (it == pool().end()) return 0;
  size_t n = 0;
  // Destroyed copies can linger in the list until a later Add, so they are skipped.
  for (auto& ref : it->second)
    if (ref) ++n;
  return n;
}
