/*
 * Builds and rearranges the object tree and keeps activeInHierarchy_ in step with it. Creating an
 * object in a world, toggling it or moving it finishes in RefreshActive, which wakes components,
 * hands them to the world or withdraws them, then carries the change down to the children.
 * Ownership travels as unique_ptr through AddChild and RemoveChild, or through the world's
 * AdoptRoot and ReleaseRoot, so an object is linked in its new place before its active state is
 * refreshed. The static lookups at the end instead walk the active objects of the current world.
 */
#include "engine/scene/GameObject.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name, World* world) : name_(std::move(name)), world_(world) {}

GameObject::~GameObject() {
  // Children first, deepest first, then our own components.
  children_.Clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (parent && !parent->world_) {
    // Under a template: the child is part of the template and stays out of the world.
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
    GameObject* raw = child.get();
    parent->AddChild(std::move(child));
    return raw;
  }
  // A parent decides the world, even when another world is current, so parent and child always
  // agree.
  World& world = parent ? *parent->world_ : World::Current();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &world));
  GameObject* raw = object.get();
  if (parent) {
    parent->AddChild(std::move(object));
  } else {
    world.AdoptRoot(std::move(object));
  }
  raw->RefreshActive(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetLayer(int layer) {
  // In builds without asserts an out-of-range layer is ignored and the old one stays.
  assert(layer >= 0 && layer < 32);
  if (layer < 0 || layer > 31) return;
  if (layer_ == layer) return;
  layer_ = layer;
  for (auto& c : components_) c->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (GameObject* child : children()) child->SetLayerRecursively(layer);
}

// Under an inactive parent this changes just activeSelf_; the stored value takes effect when the
// parent becomes active and refreshes its children.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  // Without a world this is always false, which keeps template components from being awoken.
  bool now = world_ != nullptr && activeSelf_ && parentActive;
  if (now == activeInHierarchy_) {
    // Children depend on this object through this flag alone, so an unchanged value means the
    // subtree needs no visit.
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    // Awake may add components and reallocate the vector, so the loop goes by index; awoken_
    // limits Awake to one call over repeated activations.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyPending_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Checked again because Awake may have disabled the component or deactivated this object.
      if (c->enabled_ && activeInHierarchy_) world_->ComponentActivated(c);
    }
  } else {
    for (auto& c : components_)
      if (c->live_) world_->ComponentDeactivated(c.get());
  }
  const auto& kids = children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i]) kids[i]->RefreshActive(activeInHierarchy_);  // a hook may remove a sibling
}

// The owner is set before Awake so that the hook can reach its object. On an inactive object Awake
// waits until RefreshActive turns the object on.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->destroyPending_) world_->ComponentActivated(c);
  }
  return c;
}

void GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  GameObject* raw = child.get();
  children_.Insert(std::move(child), index);
  raw->transform_.Invalidate();
}

std::unique_ptr<GameObject> GameObject::RemoveChild(GameObject* child) {
  std::unique_ptr<GameObject> out = children_.Remove(child);
  if (out) out->parent_ = nullptr;
  return out;
}

// Returns 0 also for a detached root, which searches its own children and cannot find itself
// there.
int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children() : (world_ ? world_->roots() : children());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return int(i);
  return 0;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Walking up from the new parent finds this object if the move would close a loop, which would
  // leave root() running forever.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Info("SetParent: " + name_ + " cannot become a child of its own descendant; ignored");
      return;
    }
  }
  if (parent && parent->world_ != world_) {
    Log::Info("SetParent: " + name_ + " and " + parent->name_ + " belong to different worlds; ignored");
    return;
  }
  // World values are read while the old parent is still linked, since they depend on it.
  Vec3 pos = transform_.position();
  float rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();

  std::unique_ptr<GameObject> self;
  if (parent_) {
    self = parent_->RemoveChild(this);
  } else if (world_) {
    self = world_->ReleaseRoot(this);
  }
  if (!self) return;  // a detached template root cannot be re-parented by itself
  if (parent) {
    parent->AddChild(std::move(self));
  } else {
    world_->AdoptRoot(std::move(self));
  }
  if (keepWorld) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // Local scale is world scale divided by the parent's: world 2 under a parent of 4 gives 0.5. A
    // zero parent axis would divide by zero, so the world value is used as it is.
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
  } else {
    transform_.Invalidate();
  }
  for (auto& c : components_) c->OnParentChanged();
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// "Flag/Image" takes the first child named Flag, then its child Image. There is no backtracking: a
// second Flag is not tried if the first lacks Image. Empty steps are skipped, so an empty path
// returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    const GameObject* next = nullptr;
    for (GameObject* child : cur->children()) {
      if (child->name_ == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  for (GameObject* child : children()) {
    if (child->name_ == name) return child;
    if (GameObject* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
  bool handled = false;
  // An operation may destroy this object; the weak reference then turns null and the loop stops
  // before touching components_ again.
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    handled |= c->OnMessage(name, arg);
    if (!self) break;
  }
  return handled;
}

std::optional<bool> GameObject::AnswersMessage(std::string_view name) const {
  // One true settles the answer at once, while one unknown outweighs any number of false: false,
  // unknown, false gives unknown.
  std::optional<bool> answer = false;
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    const std::optional<bool> one = c->AnswersMessage(name);
    if (one.value_or(false)) return true;
    if (!one) answer = std::nullopt;
  }
  return answer;
}

GameObject* GameObject::FindByName(std::string_view name) {
  GameObject* found = nullptr;
  World::Current().ForEachActive([&](GameObject* o) {
    if (o->name_ == name) found = o;
    // Returning false ends the walk, so the first match wins.
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::Current().ForEachActive([&](GameObject* o) {
    if (o->tag_ == tag) found = o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::Current().ForEachActive([&](GameObject* o) {
    if (o->tag_ == tag) out.push_back(o);
    return true;
  });
  return out;
}

}  // namespace engine
