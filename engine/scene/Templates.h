#pragma once
// Templates: object hierarchies that the game copies into the world.
//
// A template is built once, on first use, by a builder registered under a path
// ("Items/M686", "Zombies/ZombieWalking"); it lives outside the world, so its
// components never run. Instantiate deep-copies it with every component's
// fields, remaps references inside the copy to the copy, and names the root
// "<name>(Clone)". Any live object can be instantiated the same way.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<std::unique_ptr<GameObject>()>;

  /// Registers a builder under a path; a later registration of the same path replaces it.
  static void Register(std::string path, Builder builder);
  /// The template at `path`, built on first use; nullptr (and one log line) when unknown.
  static const GameObject* Get(std::string_view path);
  static bool Has(std::string_view path);
  /// Paths registered under a folder prefix ("Items/"), sorted.
  static std::vector<std::string> ListFolder(std::string_view folder);
  /// Drops every built template (they are rebuilt on next use). Registrations stay.
  static void ClearBuilt();
  /// For a builder that registers a whole family of templates at once ("Suits"):
  /// true the first time `family` is claimed since the process started or the
  /// last Reset, false after that.
  static bool ClaimFamily(std::string_view family);
  /// Forgets every registration, built template and claimed family, as a new
  /// process starts (tests, between games). Copies already in the world stay.
  static void Reset();

  /// Copies `source` into the current world. `parent` null: a root object.
  static GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
  static GameObject* Instantiate(const GameObject& source, Vec3 position, float rotation,
                                 GameObject* parent = nullptr);
  /// Instantiate by path; nullptr when the template is unknown.
  static GameObject* Instantiate(std::string_view path, Vec3 position, float rotation = 0,
                                 GameObject* parent = nullptr);

  /// Deep copy into a detached hierarchy (no world), references remapped, names unchanged.
  static std::unique_ptr<GameObject> CloneDetached(const GameObject& source);

 private:
  struct Entry {
    Builder builder;
    std::unique_ptr<GameObject> built;
  };
  static std::map<std::string, Entry, std::less<>>& Registry();
  static std::set<std::string, std::less<>>& Families();
  static GameObject* Place(const GameObject& source, Vec3 position, float rotation, GameObject* parent,
                           bool local);
};

/// Shorthands in the words the game uses.
inline GameObject* Instantiate(const GameObject* source, Vec3 position, float rotation = 0,
                               GameObject* parent = nullptr) {
  return source ? Templates::Instantiate(*source, position, rotation, parent) : nullptr;
}
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);

}  // namespace engine
