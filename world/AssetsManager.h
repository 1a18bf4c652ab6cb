#pragma once
// A process-wide cache of assets loaded by path. A path that does not exist
// is remembered as missing, so it is looked up once.
#include <map>
#include <string>

namespace engine {
class GameObject;
}

class AssetsManager {
 public:
  static AssetsManager& Instance();
  /// The template at `path` (nullptr when there is none), loaded on first request.
  const engine::GameObject* GetAsset(const std::string& path);
  int loads() const { return loads_; }
  /// Forgets every cached asset (the templates they point at were reset).
  void Reset() {
    assetsCache.clear();
    loads_ = 0;
  }

 private:
  std::map<std::string, const engine::GameObject*> assetsCache;
  int loads_ = 0;
};
