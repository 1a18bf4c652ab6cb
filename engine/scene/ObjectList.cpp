/*
 * Keeps owning pointers and a parallel view of raw pointers in step, with each object's listSlot_
 * naming its index in both. Removal leaves a null slot and counts a hole, and Squeeze closes the
 * holes before the next insertion or read through view().
 */
#include "engine/scene/ObjectList.h"

#include "engine/scene/GameObject.h"

namespace engine {

ObjectList::ObjectList() = default;
ObjectList::~ObjectList() {
  Clear();
}

// Compacts in place and keeps the order: slots [a, null, c] become [a, c], and c's listSlot_ drops
// from 2 to 1.
void ObjectList::Squeeze() const {
  size_t out = 0;
  for (size_t i = 0; i < owned_.size(); ++i) {
    if (!owned_[i]) continue;
    if (out != i) owned_[out] = std::move(owned_[i]);
    view_[out] = owned_[out].get();
    view_[out]->listSlot_ = uint32_t(out);
    ++out;
  }
  owned_.resize(out);
  view_.resize(out);
  holes_ = 0;
}

void ObjectList::Insert(std::unique_ptr<GameObject> object, int index) {
  if (holes_) Squeeze();
  GameObject* raw = object.get();
  if (index < 0 || size_t(index) >= owned_.size()) {
    raw->listSlot_ = uint32_t(owned_.size());
    owned_.push_back(std::move(object));
    view_.push_back(raw);
    return;
  }
  owned_.insert(owned_.begin() + index, std::move(object));
  view_.insert(view_.begin() + index, raw);
  for (size_t i = size_t(index); i < view_.size(); ++i) view_[i]->listSlot_ = uint32_t(i);
}

std::unique_ptr<GameObject> ObjectList::Remove(GameObject* object) {
  uint32_t slot = object->listSlot_;
  // listSlot_ alone proves nothing about membership, so the owner found in that slot must match
  // too.
  if (slot >= owned_.size() || owned_[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> out = std::move(owned_[slot]);
  view_[slot] = nullptr;
  ++holes_;
  // Removing the last entry (the common case when clearing) needs no hole.
  while (!owned_.empty() && !owned_.back()) {
    owned_.pop_back();
    view_.pop_back();
    --holes_;
  }
  return out;
}

void ObjectList::Clear() {
  // Each object leaves both vectors before it is destroyed, so its destructor can't find it here.
  while (!owned_.empty()) {
    std::unique_ptr<GameObject> last = std::move(owned_.back());
    owned_.pop_back();
    view_.pop_back();
    last.reset();
  }
  holes_ = 0;
}

}  // namespace engine
