#pragma once
// Base of everything that lives in a scene: game objects and their components.
// An Object owns its registry slot; copying an Object (as template cloning does)
// gives the copy a slot of its own.
#include <type_traits>

#include "engine/scene/Handle.h"

namespace engine {

class Object {
 public:
  Object() : handle_(ObjectRegistry::Add(this)) {}
  Object(const Object&) : handle_(ObjectRegistry::Add(this)) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Remove(handle_); }

  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

/// A weak reference to a GameObject or Component. Resolves to nullptr once its
/// target is gone; never dangles. Cheap to copy (two integers).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  /// A reference to a derived class converts to one to its base (the same object).
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* o) const { return get() == o; }

  Handle handle() const { return handle_; }
  void SetHandle(Handle h) { handle_ = h; }
  void Reset() { handle_ = {}; }

 private:
  Handle handle_;
};

}  // namespace engine
