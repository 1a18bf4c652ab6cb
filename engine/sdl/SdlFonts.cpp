/*
 * Opens fonts on demand, splits text between faces, and renders or measures the result. Open
 * probes the faces and has to succeed before text is drawn; Render and Measure then both go
 * through Split, which picks a face for each character, and through Font, which caches handles by
 * face and pixel size. Sharing that path keeps measured widths in step with drawn ones. The cached
 * handles also carry a font style, so each use sets the style it needs.
 */
#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Decodes one UTF-8 character at `i` and advances `i`; malformed bytes give U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 0xE4 shifted right by 4 is 0xE, so three
  // bytes. Zero marks a byte that cannot start a character.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // A bad lead byte or a sequence cut off by the end of the string uses up one byte, so the
  // caller's loop still moves forward.
  if (len == 0 || i + size_t(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte; each following byte adds six. E4 B8 AD goes 0x4, then
  // 0x138, then 0x4E2D.
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc >> 6) != 0x2) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and a
      // valid character there survives.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(len);
  return cp;
}

}  // namespace

std::vector<std::string>& SdlFonts::Paths() {
  static std::vector<std::string> paths = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                           "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
  return paths;
}

SdlFonts::SdlFonts() = default;
SdlFonts::~SdlFonts() {
  Close();
}

bool SdlFonts::Open() {
  if (ok_) return true;
  if (!ttfInit_) {
    if (TTF_Init() != 0) {
      Log::Info(std::string("fonts: SDL_ttf did not start: ") + TTF_GetError());
      return false;
    }
    ttfInit_ = true;
  }
  std::string missing;
  for (int f = 0; f < kFaceCount; ++f) {
    // Font refuses a face marked unavailable, so the flag is raised before the probe and then set
    // to the probe's result.
    available_[f] = true;
    available_[f] = Font(Face(f), kProbeSize) != nullptr;
    if (!available_[f]) missing += (missing.empty() ? "" : ", ") + Paths()[size_t(f)];
  }
  ok_ = available_[kRegular] || available_[kBold] || available_[kFallback];
  if (!missing.empty())
    Log::Info("fonts: cannot open " + missing + (ok_ ? "; using the others" : "; text will not be drawn"));
  return ok_;
}

void SdlFonts::Close() {
  // Fonts must be closed before TTF_Quit. Pointers that Font returned earlier are dead after this.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  ok_ = false;
  if (ttfInit_) {
    TTF_Quit();
    ttfInit_ = false;
  }
}

TTF_Font* SdlFonts::Font(Face face, int pixelSize) {
  if (!ttfInit_ || face < 0 || face >= kFaceCount || !available_[face]) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_pair(int(face), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // This eviction closes handles, so a pointer from an earlier Font call may not be used after
  // asking for another one. Probe-size fonts stay open because Split holds two of them at once.
  if (fonts_.size() >= kMaxOpenFonts) {
    // Many sizes (a window being resized): start over rather than grow without bound.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
      if (it->first.second != kProbeSize) {
        TTF_CloseFont(it->second);
        it = fonts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  TTF_Font* font = TTF_OpenFontIndex(Paths()[size_t(face)].c_str(), pixelSize, 0);
  if (!font) {
    // One failed open rules the face out at every size, until Open probes it again.
    available_[face] = false;
    return nullptr;
  }
  // The fallback face has no bold of its own; bold runs embolden it.
  fonts_[key] = font;
  return font;
}

void SdlFonts::Split(const std::string& utf8, bool bold, std::vector<Piece>& out) {
  out.clear();
  const Face primary = bold && available_[kBold] ? kBold : kRegular;
  TTF_Font* probe = Font(primary, kProbeSize);
  TTF_Font* fallback = Font(kFallback, kProbeSize);
  if (!probe && !fallback) return;
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const uint32_t cp = NextCodepoint(utf8, i);
    Face face = primary;
    if (!probe) {
      face = kFallback;
    } else if (fallback && !TTF_GlyphIsProvided32(probe, cp) && TTF_GlyphIsProvided32(fallback, cp)) {
      face = kFallback;
    }
    // Neighbouring characters with the same face share a piece, so they are shaped and drawn as
    // one string.
    if (out.empty() || out.back().face != face) out.push_back({face, {}});
    // A real U+FFFD in the text decodes to the same value as a malformed byte; comparing the
    // source bytes tells them apart.
    if (cp == 0xFFFD && utf8.compare(start, 3, "\xEF\xBF\xBD") != 0) {
      out.back().utf8 += "\xEF\xBF\xBD";  // replace malformed bytes so SDL_ttf sees valid text
    } else {
      out.back().utf8.append(utf8, start, i - start);
    }
  }
}

SDL_Surface* SdlFonts::Render(const std::string& utf8, int pixelSize, bool bold) {
  if (!ok_ || utf8.empty()) return nullptr;
  std::vector<Piece> pieces;
  Split(utf8, bold, pieces);
  struct Part {
    SDL_Surface* surface;
    int ascent;
  };
  std::vector<Part> parts;
  int width = 0, ascent = 0, descent = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (const Piece& p : pieces) {
    TTF_Font* font = Font(p.face, pixelSize);
    if (!font) continue;
    const int style = bold && p.face == kFallback ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.utf8.c_str(), white);
    if (!s) continue;
    parts.push_back({s, TTF_FontAscent(font)});
    width += s->w;
    ascent = std::max(ascent, TTF_FontAscent(font));
    // What lies below the baseline is the surface height less the ascent. Pieces with ascents 15
    // and 18 and heights 19 and 24 give ascent 18 and descent 6, so the line is 24 high and the
    // first piece starts at y = 3.
    descent = std::max(descent, s->h - TTF_FontAscent(font));
  }
  SDL_Surface* out = nullptr;
  if (!parts.empty() && width > 0) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      SDL_FillRect(out, nullptr, 0);
      int x = 0;
      for (const Part& part : parts) {
        // Copies colour and alpha unchanged. Blending onto the transparent surface would darken
        // the white of the soft glyph edges.
        SDL_SetSurfaceBlendMode(part.surface, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, ascent - part.ascent, part.surface->w, part.surface->h};
        SDL_BlitSurface(part.surface, nullptr, out, &dst);
        x += part.surface->w;
      }
    }
  }
  // The pieces are freed here even if the combined surface could not be created.
  for (const Part& part : parts) SDL_FreeSurface(part.surface);
  return out;
}

Vec2 SdlFonts::Measure(const std::string& utf8, float size, bool bold) const {
  auto* self = const_cast<SdlFonts*>(this);  // opening a size is caching, not a change
  const int px = std::max(1, int(std::lround(size)));
  if (!ok_) return TextMetrics::Measure(utf8, size, bold);
  self->Split(utf8, bold, scratch_);
  int width = 0, height = 0;
  for (const Piece& p : scratch_) {
    TTF_Font* font = self->Font(p.face, px);
    if (!font) continue;
    const int style = bold && p.face == kFallback ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, p.utf8.c_str(), &w, &h) == 0) width += w;
    height = std::max(height, TTF_FontHeight(font));
  }
  if (height == 0) height = int(std::lround(size * 1.2f));
  // Fonts open at whole pixel sizes, so the result is scaled back to the size asked for: at 15.4
  // the font is 15, and a width of 100 becomes about 102.7.
  return {float(width) * size / float(px), float(height) * size / float(px)};
}

}  // namespace engine
