/*
 * Stores builders by path, builds each template when first asked for, and copies object
 * hierarchies into a world. Copying takes two passes: CloneBuilder duplicates objects and
 * components while filling a CloneMap, then the copied components remap their references through
 * the finished map. Place gives the copy its world, attaches it, positions it and only then
 * awakens it.
 */
#include "engine/scene/Templates.h"

#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"

namespace engine {

// A function-local static is constructed on the first call, so registering during static
// initialisation works in whatever order files initialise. std::less<> allows lookup by
// string_view without building a string.
std::map<std::string, Templates::Entry, std::less<>>& Templates::Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

std::set<std::string, std::less<>>& Templates::Families() {
  static std::set<std::string, std::less<>> families;
  return families;
}

void Templates::Register(std::string path, Builder builder) {
  auto& e = Registry()[std::move(path)];
  e.builder = std::move(builder);
  // Drops the old build so that the next Get runs the new builder. Pointers an earlier Get
  // returned for this path end here.
  e.built.reset();
}

const GameObject* Templates::Get(std::string_view path) {
  auto& reg = Registry();
  auto it = reg.find(path);
  if (it == reg.end()) {
    Log::Info("template \"" + std::string(path) + "\" does not exist");
    return nullptr;
  }
  if (!it->second.built) {
    // A null result is not remembered, so the next Get runs the builder again.
    it->second.built = it->second.builder();
    if (!it->second.built) {
      Log::Info("template \"" + std::string(path) + "\" could not be built");
      return nullptr;
    }
  }
  return it->second.built.get();
}

bool Templates::Has(std::string_view path) {
  return Registry().count(path) > 0;
}

std::vector<std::string> Templates::ListFolder(std::string_view folder) {
  std::vector<std::string> out;
  // The folder is a plain prefix: "Items/" finds "Items/M686", while a path equal to the folder
  // itself is left out. The map's order makes the result sorted.
  for (auto& [path, entry] : Registry())
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) out.push_back(path);
  return out;
}

void Templates::ClearBuilt() {
  for (auto& [path, entry] : Registry()) entry.built.reset();
}

bool Templates::ClaimFamily(std::string_view family) {
  return Families().emplace(family).second;
}

void Templates::Reset() {
  Registry().clear();
  Families().clear();
}

// Copies the object fields and components of one object; children recursively.
class CloneBuilder {
 public:
  // Records each source-to-copy pair in `map` and gathers the new components in `copies`, so
  // CloneDetached can remap references once the whole tree exists.
  static std::unique_ptr<GameObject> Copy(const GameObject& src, CloneMap& map,
                                          std::vector<Component*>& copies) {
    auto copy = GameObject::CreateDetached(src.name());
    copy->SetTag(src.tag());
    copy->layer_ = src.layer();
    copy->activeSelf_ = src.activeSelf();
    Transform& t = copy->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    map.Add(&src, copy.get());
    for (auto& c : src.components()) {
      // Components and children already marked for destruction are left out of the copy and get no
      // map entry.
      if (c->destroyPending_) continue;
      std::unique_ptr<Component> cc = c->Clone();
      map.Add(c.get(), cc.get());
      cc->gameObject_ = copy.get();
      copies.push_back(cc.get());
      copy->components_.push_back(std::move(cc));
    }
    for (GameObject* child : src.children()) {
      if (child->destroyPending()) continue;
      copy->AddChild(Copy(*child, map, copies));
    }
    return copy;
  }
  static void SetWorld(GameObject* o, World* w) {
    o->world_ = w;
    for (GameObject* c : o->children()) SetWorld(c, w);
  }
};

std::unique_ptr<GameObject> Templates::CloneDetached(const GameObject& source) {
  CloneMap map;
  std::vector<Component*> copies;
  auto copy = CloneBuilder::Copy(source, map, copies);
  // This waits for the full copy because a component may refer to an object later in the tree,
  // which would have no map entry yet.
  for (Component* c : copies) c->RemapRefs(map);
  return copy;
}

GameObject* Templates::Instantiate(const GameObject& source, GameObject* parent) {
  // Under a parent the template's own placement is relative to that parent.
  return Place(source, source.transform().localPosition(), source.transform().localRotation(), parent,
               /*local=*/parent != nullptr);
}

GameObject* Templates::Instantiate(const GameObject& source, Vec3 position, float rotation,
                                   GameObject* parent) {
  return Place(source, position, rotation, parent, /*local=*/false);
}

GameObject* Templates::Place(const GameObject& source, Vec3 position, float rotation, GameObject* parent,
                             bool local) {
  // A parent's own world takes precedence over the current one, so parent and child share a world.
  World& world = parent && parent->world() ? *parent->world() : World::Current();
  std::unique_ptr<GameObject> copy = CloneDetached(source);
  // Renaming only the root here keeps CloneDetached's names unchanged. Instantiating a copy adds a
  // second suffix: "A(Clone)" gives "A(Clone)(Clone)".
  copy->SetName(source.name() + "(Clone)");
  // Ownership moves to the parent or the world below, so the raw pointer is kept for placing,
  // awakening and returning the copy.
  GameObject* raw = copy.get();
  CloneBuilder::SetWorld(raw, &world);
  if (parent) {
    parent->AddChild(std::move(copy));
  } else {
    world.AdoptRoot(std::move(copy));
  }
  if (local) {
    raw->transform().SetLocalPosition(position);
    raw->transform().SetLocalRotation(rotation);
  } else {
    // World placement must follow attachment, because the setters convert through the parent:
    // under an unrotated, unscaled parent at x = 10, a position of x = 12 is stored as local x =
    // 2.
    raw->transform().SetPosition(position);
    raw->transform().SetRotation(rotation);
  }
  world.Awaken(raw);  // placed first, so Awake sees where it stands
  return raw;
}

GameObject* Templates::Instantiate(std::string_view path, Vec3 position, float rotation, GameObject* parent) {
  const GameObject* t = Get(path);
  return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

void Destroy(GameObject* object, float delay) {
  // A null or detached object has no world to destroy it, so the call does nothing.
  if (object && object->world()) object->world()->Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
  if (component && component->gameObject() && component->gameObject()->world())
    component->gameObject()->world()->Destroy(component, delay);
}

}  // namespace engine
