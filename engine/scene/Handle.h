#pragma once
// Handles: weak references to engine objects that can outlive their target.
//
// Every GameObject and Component is registered in one slot table when it is
// constructed and removed when it is destroyed. A Handle names a slot and the
// generation it was issued for, so a handle to a destroyed object resolves to
// nullptr instead of dangling. Game code keeps Ref<T> for anything that may die
// first: a zombie's target, a dog's prey, a pooled stain.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct Handle {
  uint32_t index = 0;  // slot in the registry; 0 is never issued
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const Handle&) const = default;
};

/// The slot table behind Handle. Single-threaded, like the rest of the engine.
class ObjectRegistry {
 public:
  static Handle Add(Object* object);
  static void Remove(Handle handle);
  /// The live object for a handle, or nullptr when it was destroyed.
  static Object* Resolve(Handle handle);
  /// Number of live objects (for soak reports and leak tests).
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
