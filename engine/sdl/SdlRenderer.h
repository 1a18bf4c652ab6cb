#pragma once
// Draws the frame's DrawList with an SDL_Renderer: the 16:9 reference view
// letterboxed into the renderer's output (black bars), each sprite image
// uploaded once into a page of the sprite atlas (or, when it cannot go there,
// as a texture of its own), runs of triangles of one page and blend drawn by
// one SDL_RenderGeometry call, text through SdlFonts and SdlTextCache, clip
// rectangles nested.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {

class SdlRenderer : public RenderBackend {
 public:
  SdlRenderer();
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;

  /// Creates the SDL_Renderer for `window` (OpenGL when the hint asks for it;
  /// a software renderer when nothing else works). False with one log line.
  bool Open(SDL_Window* window, bool vsync);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }

  /// Re-reads the output size (after a resize or a display change).
  void UpdateOutputSize();
  const Letterbox& letterbox() const { return box_; }
  SdlFonts& fonts() { return fonts_; }
  SDL_Renderer* sdl() const { return renderer_; }
  std::string driverName() const;
  size_t textureCount() const { return textures_.size(); }
  size_t textCacheSize() const { return text_.size(); }
  const SdlAtlas& atlas() const { return atlas_; }
  /// Sprites from the atlas in as few calls as it allows (default), or each
  /// sprite from a texture of its own; both draw the same picture.
  void SetBatching(bool on) { batching_ = on; }
  /// SDL_RenderGeometry calls the last frame drawn took.
  int lastFrameCalls() const { return lastCalls_; }

  /// Draws `list` and shows it.
  void Submit(const DrawList& list) override;
  /// Draws the last submitted frame again and saves it as a PNG of the output size.
  bool SaveScreenshot(const std::string& path);

 private:
  void Draw(const DrawList& list);
  // Adds a command's triangles to the run being built, first drawing the run when its page or blend differs.
  void DrawTriangles(const DrawList& list, const DrawCommand& c);
  void FlushBatch();
  void DrawText(const DrawCommand& c);
  void PushClip(const DrawCommand& c);
  void PopClip();
  void ApplyClip();
  SDL_Texture* TextureFor(TextureId id);
  void PruneTextures();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  Letterbox box_;
  SdlFonts fonts_;
  SdlTextCache text_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  std::unordered_set<TextureId> missing_;  // ids reported as gone
  SdlAtlas atlas_;
  bool batching_ = true;
  std::vector<SDL_Vertex> batchVertices_;  // the run not drawn yet
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  int batchCalls_ = 0, lastCalls_ = 0;
  struct Clip {
    SDL_Rect rect;
  };
  std::vector<Clip> clips_;
  DrawList last_;
  bool haveFrame_ = false;
  uint64_t frames_ = 0;
  int maxTexture_ = 4096;
};

}  // namespace engine
