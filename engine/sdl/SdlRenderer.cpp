/*
 * Turns a DrawList into SDL draw calls, doing only as much as the change since the last frame asks
 * for. Submit compares the new list with the last one: an identical picture is not drawn again,
 * otherwise Draw may copy a kept picture of the unchanged leading triangles and draw just the
 * commands after it. Reference coordinates are scaled through box_, which Submit refreshes first.
 * Triangles collect in a batch that has to be flushed before the texture, blend mode, clip or
 * target changes.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureRegistry.h"
#include "engine/sdl/PngFile.h"

namespace engine {

namespace {

// Clamped first because a byte would wrap: 1.2 would give 306, stored as 50. In range, 0.5 gives
// 127.5 and rounds to 128.
Uint8 ToByte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_BlendMode ToSdl(BlendMode b) {
  return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
constexpr uint64_t kPruneEvery = 600;    // frames between checks for textures whose image is gone
constexpr size_t kMinStillCommands = 2;  // a still part shorter than this is not worth keeping

}  // namespace

SdlRenderer::SdlRenderer() = default;
SdlRenderer::~SdlRenderer() {
  Close();
}

bool SdlRenderer::Open(SDL_Window* window, bool vsync) {
  Close();
  window_ = window;
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!renderer_) {
    const std::string first = SDL_GetError();
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      Log::Info("window: no renderer (" + first + "; software: " + SDL_GetError() + ")");
      window_ = nullptr;
      return false;
    }
    Log::Info("window: accelerated renderer unavailable (" + first + "); drawing in software");
  }
  SDL_RendererInfo info;
  // Has to be settled before the atlas gets the renderer, as it bounds the page size. A renderer
  // that reports 0 leaves maxTexture_ as it was.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  text_.SetRenderer(renderer_);
  atlas_.SetRenderer(renderer_, maxTexture_);
  fonts_.Open();
  UpdateOutputSize();
  return true;
}

// Textures go before the renderer: SDL_DestroyRenderer frees those that are left, and destroying
// them afterwards would touch freed memory.
void SdlRenderer::Close() {
  text_.Clear();
  text_.SetRenderer(nullptr);
  atlas_.SetRenderer(nullptr, maxTexture_);
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
  textures_.clear();
  if (still_) SDL_DestroyTexture(still_);
  still_ = nullptr;
  stillList_.Clear();
  stillUsable_ = true;
  missing_.clear();
  fonts_.Close();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  window_ = nullptr;
  haveFrame_ = false;
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
  return "";
}

void SdlRenderer::UpdateOutputSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) box_.SetOutputSize(w, h);
}

SDL_Texture* SdlRenderer::TextureFor(TextureId id) {
  if (auto it = textures_.find(id); it != textures_.end()) return it->second;
  const std::shared_ptr<const SpriteImage> img = TextureRegistry::Find(id);
  if (!img) {
    // Logs an id once, and stops adding ids without an image at 64, so a bad list cannot flood the
    // log. The registry is asked again on each call, so an image registered later is drawn.
    if (missing_.size() < 64 && missing_.insert(id).second)
      Log::Info("draw: texture " + std::to_string(id) + " has no image; skipped");
    return nullptr;
  }
  if (img->width > maxTexture_ || img->height > maxTexture_) {
    if (missing_.insert(id).second)
      Log::Info("draw: sprite " + img->name + " is larger than the renderer's textures; skipped");
    return nullptr;
  }
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
  if (!tex || SDL_UpdateTexture(tex, nullptr, img->pixels.data(), img->width * 4) != 0) {
    if (missing_.insert(id).second)
      Log::Info("draw: cannot upload sprite " + img->name + ": " + SDL_GetError());
    if (tex) SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  textures_[id] = tex;
  return tex;
}

void SdlRenderer::PruneTextures() {
  atlas_.Prune([](TextureId id) { return TextureRegistry::Find(id) != nullptr; });
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!TextureRegistry::Find(it->first)) {
      SDL_DestroyTexture(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::ApplyClip() {
  const SDL_Rect& r = clips_.back().rect;
  SDL_RenderSetClipRect(renderer_, &r);
}

// Intersects the new clip with the one around it, so nested clips can only shrink. Edges round
// outwards to whole pixels: at scale 1.5 with the view at 0, a left edge of 101 maps to 151.5 and
// becomes 151. A clip entirely outside its outer one is still pushed, with an empty size, so that
// its pop stays matched.
void SdlRenderer::PushClip(const DrawCommand& c) {
  const Vec2 a = box_.ToOutput({c.clipX, c.clipY});
  const Vec2 b = box_.ToOutput({c.clipX + std::max(c.clipW, 0.0f), c.clipY + std::max(c.clipH, 0.0f)});
  const SDL_Rect& outer = clips_.back().rect;
  const int x0 = std::max(outer.x, int(std::floor(a.x))), y0 = std::max(outer.y, int(std::floor(a.y)));
  const int x1 = std::min(outer.x + outer.w, int(std::ceil(b.x))),
            y1 = std::min(outer.y + outer.h, int(std::ceil(b.y)));
  clips_.push_back({{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}});
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (clips_.size() > 1) clips_.pop_back();  // an unmatched pop leaves the view's own clip
  ApplyClip();
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& c) {
  if (c.vertexCount == 0 || size_t(c.firstVertex) + c.vertexCount > list.vertices.size()) return;
  const DrawVertex* in = &list.vertices[c.firstVertex];
  SDL_Texture* tex = nullptr;
  const SdlAtlas::Place* place = nullptr;
  if (c.texture != 0) {
    // A sprite's own texture clamps coordinates beyond its edges, which its place in a page cannot.
    bool inside = batching_;
    for (uint32_t i = 0; i < c.vertexCount && inside; ++i)
      inside = in[i].uv.x >= 0 && in[i].uv.x <= 1 && in[i].uv.y >= 0 && in[i].uv.y <= 1;
    if (inside) {
      if (const std::shared_ptr<const SpriteImage> img = TextureRegistry::Find(c.texture))
        place = atlas_.Find(c.texture, *img);
    }
    // Without a place in the atlas the sprite's own texture is used, which ends the current batch
    // like any other change of texture.
    tex = place ? place->page : TextureFor(c.texture);
    if (!tex) return;
  }
  const SDL_BlendMode blend = ToSdl(c.blend);
  // While the batch is empty, batchTexture_ is not compared: PruneTextures may have destroyed that
  // texture since.
  if (batchVertices_.empty() || tex != batchTexture_ || blend != batchBlend_) {
    FlushBatch();
    batchTexture_ = tex;
    batchBlend_ = blend;
  }
  const size_t first = batchVertices_.size();
  batchVertices_.resize(first + c.vertexCount);
  const float s = box_.scale();
  const float ox = float(box_.viewX()), oy = float(box_.viewY());
  const float du = place ? place->u1 - place->u0 : 1, dv = place ? place->v1 - place->v0 : 1;
  const float u0 = place ? place->u0 : 0, v0 = place ? place->v0 : 0;
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& v = in[i];
    SDL_Vertex& o = batchVertices_[first + i];
    o.position = {ox + v.position.x * s, oy + v.position.y * s};
    o.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    // Maps the sprite's 0..1 to its part of the page: with u0 0.25 and u1 0.5, a u of 0.5 becomes
    // 0.375. Without a place the coordinates pass unchanged.
    o.tex_coord = {u0 + v.uv.x * du, v0 + v.uv.y * dv};
  }
}

void SdlRenderer::FlushBatch() {
  if (batchVertices_.empty()) return;
  if (batchTexture_) {
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
  } else {
    // Geometry without a texture blends by the renderer's draw mode, which BeginTarget leaves at
    // none.
    SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
  }
  SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), int(batchVertices_.size()), nullptr, 0);
  ++batchCalls_;
  batchVertices_.clear();
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  if (!fonts_.ok() || c.text.empty() || c.fontSize <= 0 || c.textColor.a <= 0) return;
  // Text is rendered at its final size instead of being stretched: size 20 at scale 1.5 asks for
  // 30 pixels.
  const int px = std::max(1, int(std::lround(c.fontSize * box_.scale())));
  const SdlTextCache::Entry& e = text_.Get(fonts_, c.text, px, c.bold);
  if (!e.texture) return;
  // The colour is not part of the cache lookup, so it is applied here. Both settings stay on the
  // texture and have to be set before each copy.
  SDL_SetTextureColorMod(e.texture, ToByte(c.textColor.r), ToByte(c.textColor.g), ToByte(c.textColor.b));
  SDL_SetTextureAlphaMod(e.texture, ToByte(c.textColor.a));
  const Vec2 p = box_.ToOutput(c.textPosition);
  const SDL_FRect dst{std::round(p.x), std::round(p.y), float(e.width), float(e.height)};
  SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

// Clears the whole target, bars included, then makes the view rectangle the bottom clip entry, the
// one PopClip does not remove.
void SdlRenderer::BeginTarget(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
  SDL_RenderClear(renderer_);
  clips_.clear();
  clips_.push_back({{box_.viewX(), box_.viewY(), box_.viewWidth(), box_.viewHeight()}});
  ApplyClip();
}

void SdlRenderer::DrawCommands(const DrawList& list, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const DrawCommand& c = list.commands[i];
    // Runs of triangles of one texture page and blend go out as one call; anything else ends a run.
    if (c.kind != DrawCommand::Kind::Triangles) FlushBatch();
    switch (c.kind) {
      case DrawCommand::Kind::Triangles:
        // Nothing shows through an empty clip, so drawing is skipped, but pushes and pops inside
        // it are still followed.
        if (clips_.back().rect.w > 0 && clips_.back().rect.h > 0) DrawTriangles(list, c);
        break;
      case DrawCommand::Kind::Text:
        if (clips_.back().rect.w > 0 && clips_.back().rect.h > 0) DrawText(c);
        break;
      case DrawCommand::Kind::ClipPush:
        PushClip(c);
        break;
      case DrawCommand::Kind::ClipPop:
        PopClip();
        break;
    }
  }
  FlushBatch();
}

// Paints the first `count` commands into a texture of the output's size and records them for later
// comparison. `count` must be at least 1, and the last command's vertices must end the range the
// others use. If the texture cannot be created, stillUsable_ stays false until Close, so it is not
// tried every frame.
bool SdlRenderer::KeepStill(const DrawList& list, size_t count) {
  const int w = box_.outputWidth(), h = box_.outputHeight();
  if (still_ && (stillWidth_ != w || stillHeight_ != h)) {
    SDL_DestroyTexture(still_);
    still_ = nullptr;
  }
  if (!still_) {
    still_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!still_) {
      Log::Info(std::string("draw: no texture to keep the still part of the picture in (") + SDL_GetError() +
                "); every frame is drawn whole");
      stillUsable_ = false;
      return false;
    }
    SDL_SetTextureScaleMode(still_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
    stillWidth_ = w;
    stillHeight_ = h;
  }
  BeginTarget(still_);
  DrawCommands(list, 0, count);
  stillList_.Clear();
  stillList_.commands.assign(list.commands.begin(), list.commands.begin() + std::ptrdiff_t(count));
  const DrawCommand& last = list.commands[count - 1];
  stillList_.vertices.assign(list.vertices.begin(),
                             list.vertices.begin() + std::ptrdiff_t(last.firstVertex + last.vertexCount));
  return true;
}

// Returns how many leading commands the output already holds; 0 means nothing was put there and
// the caller has to clear it.
size_t SdlRenderer::DrawStillPart(const DrawList& list, size_t sharedWithLast) {
  // Only leading triangles can be kept: a clip or a text run leaves state behind it.
  size_t lead = 0;
  while (lead < list.commands.size() && list.commands[lead].kind == DrawCommand::Kind::Triangles) ++lead;
  const size_t kept = stillList_.commands.size();
  const bool fits = still_ && stillWidth_ == box_.outputWidth() && stillHeight_ == box_.outputHeight();
  const bool matches = fits && kept > 0 && kept <= lead && list.CommonPrefix(stillList_) == kept;
  // What this frame starts with and the last frame started with too: the street behind the moving things.
  const size_t steady = std::min(lead, sharedWithLast);
  // With 40 matching commands kept, 55 steady ones repaint the texture with 55, while 30 steady
  // ones still reuse all 40. Once the kept ones no longer match, a new picture needs at least 2
  // steady commands.
  if (!matches || steady > kept) {
    if (steady < kMinStillCommands) {
      if (!matches) return 0;
    } else if (!KeepStill(list, steady)) {
      return 0;
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
  clips_.clear();
  clips_.push_back({{box_.viewX(), box_.viewY(), box_.viewWidth(), box_.viewHeight()}});
  ApplyClip();
  return stillList_.commands.size();
}

void SdlRenderer::Draw(const DrawList& list, size_t sharedWithLast) {
  batchCalls_ = 0;
  const size_t from = reuse_ && stillUsable_ ? DrawStillPart(list, sharedWithLast) : 0;
  if (from == 0) BeginTarget(nullptr);
  DrawCommands(list, from, list.commands.size());
  lastCalls_ = batchCalls_;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Say each frame has 60 triangle commands and only the last 10 move. The first frame is drawn
// whole, the second shares 50 with it and paints those into the kept picture, and the third copies
// that picture and draws 10.
void SdlRenderer::Submit(const DrawList& list) {
  if (!renderer_) return;
  UpdateOutputSize();
  const bool sameOutput = box_.outputWidth() == shownWidth_ && box_.outputHeight() == shownHeight_;
  // Compared once: the whole of it says whether to draw at all, its start what can be kept.
  const size_t shared = reuse_ && haveFrame_ ? list.CommonPrefix(last_) : 0;
  const bool same = reuse_ && haveFrame_ && shared == list.commands.size() && shared == last_.commands.size();
  // The size counts too, because the same list fills a resized window differently. A skipped frame
  // does not reach SDL_RenderPresent, so vsync does not pace it.
  if (same && !invalid_ && sameOutput) {
    // The window shows this very picture already.
    ++unchangedFrames_;
  } else {
    Draw(list, shared);
    SDL_RenderPresent(renderer_);
    last_ = list;
    haveFrame_ = true;
    invalid_ = false;
    shownWidth_ = box_.outputWidth();
    shownHeight_ = box_.outputHeight();
  }
  // Unchanged frames count as well, so textures of vanished images are freed even while the
  // picture stands still.
  if (++frames_ % kPruneEvery == 0) PruneTextures();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (!renderer_ || !haveFrame_) {
    Log::Info("screenshot: no frame has been drawn; nothing saved to " + path);
    return false;
  }
  // Drawn again because the back buffer's content is undefined after a present. Passing the full
  // count marks the whole list as shared, and nothing is presented here.
  Draw(last_, last_.commands.size());
  const int w = box_.outputWidth(), h = box_.outputHeight();
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    Log::Info(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    return false;
  }
  // The surface uses the memory of `pixels` without copying it, so the vector has to outlive the
  // surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Info(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  std::string error;
  const bool ok = PngFile::SaveSurface(s, path, &error);
  SDL_FreeSurface(s);
  if (!ok) {
    Log::Info("screenshot: cannot write " + path + ": " + error);
    return false;
  }
  Log::Info("screenshot saved to " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace engine
