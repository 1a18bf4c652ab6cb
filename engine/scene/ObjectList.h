#pragma once
// An ordered list of owned objects (a world's roots or an object's children)
// with constant-time removal: a removed entry leaves a hole that is squeezed
// out the next time someone reads the list, so destroying many objects in
// one frame costs one pass, not one pass each.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ObjectList {
 public:
  ObjectList();
  ~ObjectList();
  ObjectList(const ObjectList&) = delete;

  /// The objects in order, without holes.
  const std::vector<GameObject*>& view() const {
    if (holes_) Squeeze();
    return view_;
  }
  size_t size() const { return view_.size() - holes_; }
  bool empty() const { return size() == 0; }

  void Insert(std::unique_ptr<GameObject> object, int index = -1);
  /// Takes `object` out of the list; nullptr when it is not in it.
  std::unique_ptr<GameObject> Remove(GameObject* object);
  /// Destroys the objects back to front.
  void Clear();

 private:
  void Squeeze() const;
  mutable std::vector<std::unique_ptr<GameObject>> owned_;
  mutable std::vector<GameObject*> view_;
  mutable size_t holes_ = 0;
};

}  // namespace engine
