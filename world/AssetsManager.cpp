/*
 * Answers template lookups from a map, asking the template registry only on the first request for
 * a path.
 */
#include "world/AssetsManager.h"

#include "engine/scene/Templates.h"

AssetsManager& AssetsManager::Instance() {
  static AssetsManager manager;
  return manager;
}

const engine::GameObject* AssetsManager::GetAsset(const std::string& path) {
  auto it = assetsCache.find(path);
  if (it != assetsCache.end()) return it->second;
  ++loads_;
  const engine::GameObject* asset = engine::Templates::Has(path) ? engine::Templates::Get(path) : nullptr;
  // Null is stored too, so a template registered after a miss stays unseen until Reset().
  assetsCache[path] = asset;
  return asset;
}
