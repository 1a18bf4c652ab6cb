#pragma once
// Rendered text as textures, keyed by (text, pixel size, bold), least
// recently used dropped first once the cache holds too many entries or
// bytes. Text is rendered white; the backend tints it with the run's colour
// (texture colour and alpha modulation), so one texture serves every colour.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

namespace engine {

class SdlFonts;

class SdlTextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (cached too)
    int width = 0;                   // output pixels
    int height = 0;
  };

  explicit SdlTextCache(size_t maxEntries = 512, size_t maxBytes = size_t(48) << 20);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;

  /// Textures belong to one renderer; changing it empties the cache.
  void SetRenderer(SDL_Renderer* renderer);
  /// The texture for a run, rendered on a miss.
  const Entry& Get(SdlFonts& fonts, const std::string& text, int pixelSize, bool bold);
  void Clear();

  size_t size() const { return lru_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Node {
    std::string key;
    Entry entry;
    size_t bytes;
  };
  void Trim();

  SDL_Renderer* renderer_ = nullptr;
  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  std::list<Node> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Node>::iterator> index_;
  std::string key_;  // scratch
};

}  // namespace engine
