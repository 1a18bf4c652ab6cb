#pragma once
// The game's fonts through SDL2_ttf, with a fallback chosen per glyph:
// DejaVu Sans (regular or bold) for what it covers, WenQuanYi Micro Hei for
// the rest (Chinese and other glyphs DejaVu lacks). A run of text is split
// into pieces by the face that provides each character; pieces are laid on
// one baseline. Also the real TextMetrics while a window is open.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class SdlFonts : public TextMetrics {
 public:
  enum Face : int { kRegular = 0, kBold = 1, kFallback = 2, kFaceCount = 3 };
  struct Piece {
    Face face;
    std::string utf8;
  };

  SdlFonts();
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;

  /// Initialises SDL2_ttf and checks that the font files open; false (one log
  /// line) when no face can be opened. Text is then not drawn.
  bool Open();
  void Close();
  bool ok() const { return ok_; }

  /// The font of a face at a pixel size (opened on first use, kept), or nullptr.
  TTF_Font* Font(Face face, int pixelSize);
  /// Splits `utf8` into pieces by the face that provides each character.
  void Split(const std::string& utf8, bool bold, std::vector<Piece>& out);
  /// Renders one line, white on transparent, at `pixelSize`; nullptr when
  /// nothing can be drawn. The caller frees the surface.
  SDL_Surface* Render(const std::string& utf8, int pixelSize, bool bold);

  /// Width and line height in reference pixels (TextMetrics).
  Vec2 Measure(const std::string& utf8, float size, bool bold = false) const override;

  /// The font files, in face order; replaceable before Open (tests).
  static std::vector<std::string>& Paths();

 private:
  // Size used to ask which glyphs a face provides (coverage does not depend on size).
  static constexpr int kProbeSize = 16;
  static constexpr size_t kMaxOpenFonts = 48;

  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (face, pixel size)
  bool available_[kFaceCount] = {false, false, false};
  bool ok_ = false;
  bool ttfInit_ = false;
  mutable std::vector<Piece> scratch_;
};

}  // namespace engine
