#pragma once
// A named thing in a scene: a transform, ordered children and components.
//
// Objects are created in the current world with GameObject::Create or by
// instantiating a template (Templates.h). A world owns its root objects and
// every object owns its children and components, so destroying an object
// destroys its whole subtree. Objects that belong to no world are templates:
// their components never receive lifecycle calls.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectList.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  /// Creates an object in the current world (under `parent` when given). Under a
  /// template object the new child belongs to the template (no world).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  /// Creates a template root that belongs to no world (for template builders).
  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  World* world() const { return world_; }
  bool isTemplate() const { return world_ == nullptr; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// Physics layer, 0..31. Changing it tells every component (colliders refilter).
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Sets the layer on this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself, every ancestor active, and in a world.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_.view(); }
  GameObject* root();
  /// Moves this object under `parent` (nullptr: to the world's roots). Keeps the world
  /// placement when `keepWorld`, else keeps the local values.
  void SetParent(GameObject* parent, bool keepWorld = true);
  int siblingIndex() const;

  /// Child by path of names, "Flag/Image"; nullptr when any step is missing.
  GameObject* Find(std::string_view path) const;
  /// First descendant (depth first, self excluded) with this name.
  GameObject* FindDeep(std::string_view name) const;

  /// Objects kept when a screen loads (only root objects can survive).
  bool surviveScreens() const { return surviveScreens_; }
  void SetSurviveScreens(bool keep) { surviveScreens_ = keep; }
  /// True once Destroy was called on this object or an ancestor.
  bool destroyPending() const { return destroyPending_; }

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an existing component instance (used by cloning).
  Component* Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  /// Self first, then descendants depth first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Self first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Calls the named operation on every component; false when none knew it.
  bool SendMessage(std::string_view name, const MessageArg& arg = {});
  /// Whether SendMessage(name) would reach an operation: true when some component
  /// answers it, false when every component is known not to, nothing when one
  /// answers by a hand-written OnMessage (see Component::AnswersMessage).
  std::optional<bool> AnswersMessage(std::string_view name) const;

  // ---- world-wide lookups (active objects of the current world only) ----
  static GameObject* FindByName(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

 private:
  friend class World;
  friend class Templates;
  friend class CloneBuilder;
  friend class ObjectList;
  GameObject(std::string name, World* world);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (GameObject* child : children()) child->CollectInChildren<T>(out, includeInactive);
  }
  void RefreshActive(bool parentActive);
  void AddChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> RemoveChild(GameObject* child);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool surviveScreens_ = false;
  bool destroyPending_ = false;
  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_{this};
  ObjectList children_;
  uint32_t listSlot_ = 0;  // position in the parent's (or world's) list
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/World.h"

namespace engine {
template <class T>
T* GameObject::FindObjectOfType() {
  T* found = nullptr;
  World::Current().ForEachActive([&](GameObject* o) {
    if (!found) found = o->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  World::Current().ForEachActive([&](GameObject* o) {
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) out.push_back(t);
    return true;
  });
  return out;
}
}  // namespace engine
