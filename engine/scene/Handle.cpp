#include "engine/scene/Handle.h"

#include <cassert>
#include <cstddef>

namespace engine {

// Never destroyed: objects held by other statics (built templates, cached assets)
// are freed after ordinary statics at exit and still unregister themselves here.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stays empty so a zero handle is null
  return *slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

namespace {
size_t g_live = 0;
}

Handle ObjectRegistry::Add(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  ++g_live;
  return Handle{index, slots[index].generation};
}

void ObjectRegistry::Remove(Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return;
  Slot& slot = slots[handle.index];
  if (slot.generation != handle.generation) return;
  assert(slot.object != nullptr);
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  FreeList().push_back(handle.index);
  --g_live;
}

Object* ObjectRegistry::Resolve(Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
  const Slot& slot = slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
  return g_live;
}

}  // namespace engine
