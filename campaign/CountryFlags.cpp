/*
 * Finds a ranking row's flag sprite by country code, through an index that the first lookup builds
 * from the sprite list.
 */
#include "campaign/CountryFlags.h"

#include <cctype>

#include "engine/render/SpriteLibrary.h"

const std::string& CountryFlags::GetSprite(const std::string& countryCode) {
  // An index that has entries is not rebuilt, so the list must be complete before the first
  // lookup.
  if (dict.empty()) {
    for (const std::string& sprite : spriteList) {
      size_t slash = sprite.rfind('/');
      std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // emplace keeps the first entry, so of two paths with the same last part the earlier wins.
      dict.emplace(name, sprite);
    }
  }
  if (countryCode.empty()) return defaultSprite;
  std::string key = countryCode;
  for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto it = dict.find(key);
  return it == dict.end() ? defaultSprite : it->second;
}

std::shared_ptr<CountryFlags> CountryFlags::Standard() {
  auto flags = std::make_shared<CountryFlags>();
  flags->defaultSprite = "Flags/Default";
  for (const std::string& name : engine::SpriteLibrary::ListFolder("Flags/"))
    if (name != flags->defaultSprite) flags->spriteList.push_back(name);
  return flags;
}
