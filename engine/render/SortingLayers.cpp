/*
 * Maps layer names to indices and back through one table, falling back to Default in both
 * directions.
 */
#include "engine/render/SortingLayers.h"

#include <set>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Entries must stay in the order of the enum, since the array position is the layer index.
const std::string kNames[SortingLayers::kCount] = {"Background", "Scenery",    "Decals", "Default",
                                                   "Effects",    "Foreground", "Overlay"};
}

int SortingLayers::IndexOf(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  static std::set<std::string, std::less<>> reported;
  // The insertion succeeds just the first time a name is seen, which limits the logging.
  if (reported.emplace(name).second)
    Log::Info("sorting layer " + std::string(name) + " is unknown; using Default");
  return Default;
}

const std::string& SortingLayers::Name(int index) {
  return index >= 0 && index < kCount ? kNames[index] : kNames[Default];
}

}  // namespace engine
