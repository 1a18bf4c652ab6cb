#pragma once
// Draws the frame's DrawList with an SDL_Renderer: the 16:9 reference view
// letterboxed into the renderer's output (black bars), each sprite image
// uploaded once into a page of the sprite atlas (or, when it cannot go there,
// as a texture of its own), runs of triangles of one page and blend drawn by
// one SDL_RenderGeometry call, text through SdlFonts and SdlTextCache, clip
// rectangles nested.
//
// Frames where little changes cost little: a frame the same as the one shown
// is not drawn again, and the leading commands a frame shares with the last
// one (the street behind the moving figures, a paused scene behind its panel)
// are drawn once into a texture of the output's size and copied from there
// while they stay the same.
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
  /// Keeps what did not change from frame to frame (default), or draws every frame whole.
  void SetFrameReuse(bool on) { reuse_ = on; }
  /// The window's picture is gone (uncovered, restored): the next frame is drawn whatever it holds.
  void Invalidate() { invalid_ = true; }
  /// Frames submitted that were the picture on screen already, so not drawn.
  uint64_t unchangedFrames() const { return unchangedFrames_; }
  /// Leading commands kept drawn in a texture (0: none).
  size_t stillCommands() const { return still_ ? stillList_.commands.size() : 0; }

  /// Draws `list` and shows it.
  void Submit(const DrawList& list) override;
  /// Draws the last submitted frame again and saves it as a PNG of the output size.
  bool SaveScreenshot(const std::string& path);

 private:
  // `sharedWithLast`: how many leading commands `list` shares with the last frame shown.
  void Draw(const DrawList& list, size_t sharedWithLast);
  // Clears `target` (nullptr: the window) to the letterbox's black and clips to the view.
  void BeginTarget(SDL_Texture* target);
  void DrawCommands(const DrawList& list, size_t from, size_t to);
  // Copies the kept leading commands to the window when `list` starts with them (keeping a
  // longer steady start first); returns how many it drew, 0 when the window is not drawn yet.
  size_t DrawStillPart(const DrawList& list, size_t sharedWithLast);
  bool KeepStill(const DrawList& list, size_t count);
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
  bool reuse_ = true;
  bool invalid_ = false;
  int shownWidth_ = 0, shownHeight_ = 0;
  uint64_t unchangedFrames_ = 0;
  SDL_Texture* still_ = nullptr;  // the leading commands of stillList_, drawn
  int stillWidth_ = 0, stillHeight_ = 0;
  bool stillUsable_ = true;  // false once a target texture could not be made
  DrawList stillList_;
  uint64_t frames_ = 0;
  int maxTexture_ = 4096;
};

}  // namespace engine
