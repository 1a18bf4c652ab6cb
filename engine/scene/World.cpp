/*
 * Takes components from activation through the frame phases to destruction, in a fixed order.
 * Activation calls OnEnable and queues a component for Start; RunStarts then enters it in the hook
 * lists chosen by its mask, which RunUpdate, RunFixedUpdate and RunLateUpdate walk. Leaving a list
 * blanks the slot instead of moving the others, and Compact closes the gaps once no walk is
 * running on that list. Destroy only marks and queues; FlushDestroyed later makes the OnDisable
 * and OnDestroy calls and frees the memory. The queues hold weak refs, so an entry whose target is
 * already gone is skipped.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World() {
  if (!g_current) g_current = this;
}

World::~World() {
  DestroyAll();
  if (g_current == this) g_current = nullptr;
}

World& World::Current() {
  assert(g_current && "no world: create an Engine (or a World) first");
  return *g_current;
}
bool World::HasCurrent() {
  return g_current != nullptr;
}
void World::MakeCurrent() {
  g_current = this;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
  GameObject* raw = object.get();
  raw->parent_ = nullptr;
  roots_.Insert(std::move(object), index);
  raw->transform_.Invalidate();
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject* object) {
  return roots_.Remove(object);
}

// ---- activation ----

void World::ComponentActivated(Component* c) {
  if (c->live_ || c->destroyPending_) return;
  c->live_ = true;
  c->OnEnable();
  if (!c->live_) return;  // disabled itself in OnEnable
  if (c->started_) {
    AddToLists(c);
  } else if (!c->inStartQueue_) {
    // The flag keeps a component that is switched off and on before its Start from being queued
    // twice.
    c->inStartQueue_ = true;
    startQueue_.emplace_back(c);
  }
}

void World::ComponentDeactivated(Component* c) {
  if (!c->live_) return;
  // Cleared before OnDisable runs, so a nested call for the same component returns at the test
  // above.
  c->live_ = false;
  RemoveFromLists(c);
  c->OnDisable();
}

void World::Awaken(GameObject* object) {
  object->RefreshActive(object->parent_ ? object->parent_->activeInHierarchy_ : true);
}

void World::AddToLists(Component* c) {
  uint32_t mask = c->HookMask();
  for (int l = 0; l < 3; ++l) {
    // Bit l of the mask selects list l: a mask of 5 means Update and LateUpdate. An index of 0 or
    // more says the component is already in that list.
    if ((mask & (1u << l)) && c->listIndex_[l] < 0) {
      c->listIndex_[l] = int32_t(lists_[l].size());
      lists_[l].push_back(c);
    }
  }
}

void World::RemoveFromLists(Component* c) {
  for (int l = 0; l < 3; ++l) {
    int32_t i = c->listIndex_[l];
    if (i >= 0) {
      assert(size_t(i) < lists_[l].size() && lists_[l][i] == c);
      // Nulling the slot keeps the stored indexes of the other components right and lets a walk in
      // progress carry on.
      lists_[l][i] = nullptr;
      ++holes_[l];
      c->listIndex_[l] = -1;
      if (walking_[l] == 0) Compact(List(l));
    }
  }
}

void World::Compact(List which) {
  auto& list = lists_[which];
  // Compacting is linear; do it only when holes are a real share of the list.
  const size_t holes = holes_[which];
  // With 100 slots, 12 holes (96 < 100) are left alone and 13 (104) trigger the compaction.
  if (holes == 0 || (holes * 8 < list.size() && holes != list.size())) return;
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (Component* c = list[i]) {
      c->listIndex_[which] = int32_t(out);
      list[out++] = c;
    }
  }
  list.resize(out);
  holes_[which] = 0;
}

// ---- phases ----

void World::RunStarts() {
  // Components created by Start get their own Start in the same pass.
  for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
    std::vector<Ref<Component>> queue;
    // Swapping first means components queued by a Start land in the fresh queue and wait for the
    // next pass; what remains after 64 passes stays for the next RunStarts.
    queue.swap(startQueue_);
    for (auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      c->inStartQueue_ = false;
      // One that is inactive now is dropped; its flag is already clear, so activating it later
      // queues it again.
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      c->Start();
      if (c->live_) AddToLists(c);
    }
  }
}

void World::RunList(List which) {
  auto& list = lists_[which];
  ++walking_[which];
  size_t n = list.size();  // added during the walk: from the next frame on
  for (size_t i = 0; i < n; ++i) {
    // Read by index because a hook may add components and so reallocate the vector; null is a slot
    // emptied by RemoveFromLists.
    Component* c = list[i];
    if (!c) continue;
    switch (which) {
      case kUpdateList:
        c->Update();
        break;
      case kFixedList:
        c->FixedUpdate();
        break;
      case kLateList:
        c->LateUpdate();
        break;
    }
  }
  --walking_[which];
  if (walking_[which] == 0) Compact(which);
}

void World::RunUpdate() {
  RunList(kUpdateList);
}
void World::RunFixedUpdate() {
  RunList(kFixedList);
}
void World::RunLateUpdate() {
  RunList(kLateList);
}

// ---- destruction ----

void World::MarkDestroy(GameObject* object) {
  object->destroyPending_ = true;
  // Only the hooks stop here: live_ stays set, so OnDisable still comes at the final destruction.
  for (auto& c : object->components_) RemoveFromLists(c.get());
  for (GameObject* child : object->children()) MarkDestroy(child);
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->world_ != this) return;
  if (delay > 0) {
    Ref<GameObject> ref(object);
    Scheduler::Current().AddCallback(Time::time(), delay, [this, ref] {
      if (GameObject* o = ref.get()) Destroy(o, 0);
    });
    return;
  }
  // MarkDestroy flags the children too, so a child of an object already queued is not queued
  // again.
  if (object->destroyPending_) return;
  MarkDestroy(object);
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || !component->gameObject_ || component->gameObject_->world_ != this) return;
  if (delay > 0) {
    Ref<Component> ref(component);
    Scheduler::Current().AddCallback(Time::time(), delay, [this, ref] {
      if (Component* c = ref.get()) Destroy(c, 0);
    });
    return;
  }
  if (component->destroyPending_) return;
  component->destroyPending_ = true;
  RemoveFromLists(component);
  destroyComponents_.emplace_back(component);
}

void World::DestroyComponentNow(Component* c) {
  GameObject* owner = c->gameObject_;
  if (c->live_) ComponentDeactivated(c);
  if (c->awoken_) c->OnDestroy();
  Scheduler::Current().CancelAll(c);
  auto& comps = owner->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i].get() == c) {
      // Moved out before the erase, so the component's destructor runs when the owner's list no
      // longer contains it.
      auto keep = std::move(comps[i]);
      comps.erase(comps.begin() + i);
      return;  // `keep` frees the component here
    }
  }
}

namespace {
void CollectTree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* child : o->children()) CollectTree(child, out);
}
}  // namespace

void World::FinalDestroy(GameObject* object) {
  // Needed for callers that skip the queue, such as DestroyImmediate; the flag also makes a
  // Destroy on this tree from OnDestroy return early.
  MarkDestroy(object);
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // Everything stops first, then every component hears OnDestroy while the whole
  // subtree still exists, then the memory goes.
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_)
      if (c->live_) ComponentDeactivated(c.get());
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_) {
        // Cleared before the call, so a nested destruction does not repeat OnDestroy.
        c->awoken_ = false;
        c->OnDestroy();
      }
      Scheduler::Current().CancelAll(c);
    }
  }
  std::unique_ptr<GameObject> owned =
      object->parent_ ? object->parent_->RemoveChild(object) : ReleaseRoot(object);
  owned.reset();
}

void World::DestroyImmediate(GameObject* object) {
  if (!object || object->world_ != this) return;
  FinalDestroy(object);
}

void World::FlushDestroyed() {
  for (int pass = 0; pass < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) FinalDestroy(o);
  }
}

void World::DestroyAllExceptSurvivors() {
  // Weak refs, because OnDestroy in one root may destroy another on this list.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* root : roots())
    if (!root->surviveScreens_) doomed.emplace_back(root);
  for (auto& ref : doomed)
    if (GameObject* o = ref.get()) FinalDestroy(o);
  FlushDestroyed();
}

void World::DestroyAll() {
  while (!roots_.empty()) FinalDestroy(roots().back());
  destroyObjects_.clear();
  destroyComponents_.clear();
  startQueue_.clear();
  services_.clear();
}

void World::AddService(Component* service) {
  std::erase_if(services_, [](const Ref<Component>& ref) { return !ref; });
  if (service && std::find(services_.begin(), services_.end(), service) == services_.end())
    services_.insert(services_.begin(), Ref<Component>(service));  // the newest answers first
}

// ---- queries ----

namespace {
bool Walk(GameObject* o, const std::function<bool(GameObject*)>& visit) {
  // True here means carry on: an inactive object hides its subtree, but its siblings are still
  // visited.
  if (!o->activeInHierarchy()) return true;
  if (!visit(o)) return false;
  const auto& kids = o->children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] && !Walk(kids[i], visit)) return false;
  return true;
}
size_t Count(const GameObject* o) {
  size_t n = 1;
  for (GameObject* c : o->children()) n += Count(c);
  return n;
}
}  // namespace

void World::ForEachActive(const std::function<bool(GameObject*)>& visit) const {
  const auto& list = roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && !Walk(list[i], visit)) return;
}

size_t World::ObjectCount() const {
  size_t n = 0;
  for (GameObject* r : roots()) n += Count(r);
  return n;
}

size_t World::ComponentsInUpdate() const {
  // Emptied slots still count in the size: 10 slots with 3 holes give 7.
  return lists_[0].size() - holes_[0];
}

}  // namespace engine
