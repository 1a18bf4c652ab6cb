#pragma once
// The scene: the root objects of the running game and the bookkeeping that
// drives their components (hook lists, the start queue, the destroy queue).
//
// Structural changes made while the world walks its lists are safe: a new
// component joins the lists after its Start (run at the next phase), and a
// destroyed one is taken out of the lists at once but freed only at a flush.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectList.h"

namespace engine {

class GameObject;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;

  /// The world of the current engine (the one most recently made current).
  static World& Current();
  static bool HasCurrent();
  void MakeCurrent();

  const std::vector<GameObject*>& roots() const { return roots_.view(); }

  // ---- phases, called by Engine::Frame ----
  void RunStarts();
  void RunUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();

  /// Destroys after `delay` seconds of game time (0: at the next flush).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  /// Destroys now, calling OnDisable/OnDestroy. Not for use inside physics callbacks.
  void DestroyImmediate(GameObject* object);
  /// Frees everything queued for destruction, repeating while OnDestroy queues more.
  void FlushDestroyed();
  /// Destroys every root not marked to survive screen changes.
  void DestroyAllExceptSurvivors();
  void DestroyAll();

  /// Depth-first walk over active objects; stop by returning false.
  void ForEachActive(const std::function<bool(GameObject*)>& visit) const;
  /// Number of objects in the world (all depths).
  size_t ObjectCount() const;
  size_t ComponentsInUpdate() const;

  // ---- services: components that a screen offers to every object of this world ----
  /// Offers `service` (held weakly: it leaves with its object); the newest of a type answers first.
  /// A game screen offers its context here.
  void AddService(Component* service);
  /// The first live service of type T, or null. Cheap: a screen offers one or two.
  template <class T>
  T* FindService() const {
    for (const Ref<Component>& ref : services_)
      if (Component* c = ref.get())
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  // ---- used by GameObject ----
  void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  void ComponentActivated(Component* c);    // became active and enabled
  void ComponentDeactivated(Component* c);  // stopped being active and enabled
  /// Brings a freshly built or cloned subtree to life (Awake/OnEnable in tree order).
  void Awaken(GameObject* object);

 private:
  enum List { kUpdateList = 0, kFixedList = 1, kLateList = 2 };
  void AddToLists(Component* c);
  void RemoveFromLists(Component* c);
  void RunList(List which);
  void Compact(List which);
  void MarkDestroy(GameObject* object);
  void FinalDestroy(GameObject* object);
  void DestroyComponentNow(Component* c);

  ObjectList roots_;
  std::vector<Component*> lists_[3];
  size_t holes_[3] = {0, 0, 0};
  int walking_[3] = {0, 0, 0};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<Component>> services_;
};

}  // namespace engine
