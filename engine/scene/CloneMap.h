#pragma once
// While a hierarchy is copied, maps each original object to its copy, so that
// references inside the copy can be pointed at the copy (RemapRefs).
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[Key(original->handle())] = copy; }
  Object* Find(Handle original) const {
    auto it = map_.find(Key(original));
    return it == map_.end() ? nullptr : it->second;
  }
  /// Points `ref` at the copy when it targets something inside the copied hierarchy.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (Object* copy = Find(ref.handle())) ref.SetHandle(copy->handle());
  }
  template <class T>
  void Remap(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) Remap(r);
  }

 private:
  static uint64_t Key(Handle h) { return (uint64_t(h.index) << 32) | h.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

}  // namespace engine
