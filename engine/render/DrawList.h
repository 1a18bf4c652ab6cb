#pragma once
// What one frame draws, as plain commands in back-to-front order. The game
// and the widgets fill it headless; the SDL backend turns it into
// SDL_RenderGeometry calls. Coordinates are pixels of the reference view
// (1280×720, y down), already through the camera for world sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

/// A texture made once by the backend from a procedural image (see SpriteImage).
using TextureId = uint32_t;  // 0: untextured (flat colour)

struct DrawVertex {
  Vec2 position;  // reference-view pixels
  Color color;
  Vec2 uv;  // texture coordinates 0..1 (ignored for TextureId 0)
};

/// How triangles combine with what is already drawn.
enum class BlendMode : uint8_t {
  Alpha,     // ordinary transparency (straight alpha)
  Additive,  // adds light: glows, muzzle flashes, fire
};

struct DrawCommand {
  enum class Kind : uint8_t { Triangles, Text, ClipPush, ClipPop };
  Kind kind = Kind::Triangles;
  BlendMode blend = BlendMode::Alpha;  // Triangles
  TextureId texture = 0;
  uint32_t firstVertex = 0;  // into DrawList::vertices (Triangles)
  uint32_t vertexCount = 0;  // multiple of 3
  // Text: one run in one style; laid out by the widget already.
  std::string text;
  Vec2 textPosition;  // top-left of the run
  float fontSize = 0;
  Color textColor;
  bool bold = false;
  // ClipPush: rectangle in reference pixels.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

class DrawList {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  /// Appends triangles; merges with the previous command when texture and blend match.
  void AddTriangles(TextureId texture, const DrawVertex* v, uint32_t count,
                    BlendMode blend = BlendMode::Alpha);
  void AddQuad(TextureId texture, const DrawVertex (&corners)[4],
               BlendMode blend = BlendMode::Alpha);  // corners in order around
  void AddRect(float x, float y, float w, float h, Color color);
  /// A rectangle's border of `thickness` pixels, drawn inside the rectangle.
  void AddRectOutline(float x, float y, float w, float h, float thickness, Color color);
  /// A straight flat-colour line of `width` pixels from `a` to `b`.
  void AddLine(Vec2 a, Vec2 b, float width, Color color);
  void AddText(std::string text, Vec2 topLeft, float size, Color color, bool bold = false);
  void PushClip(float x, float y, float w, float h);
  void PopClip();

  /// How many leading commands of this list draw exactly what those of `other`
  /// draw (same kind, texture, blend, vertices, text and clip): a backend may
  /// keep what such a prefix drew and not draw it again.
  size_t CommonPrefix(const DrawList& other) const;
  bool operator==(const DrawList& other) const {
    return commands.size() == other.commands.size() && CommonPrefix(other) == commands.size();
  }

  std::vector<DrawVertex> vertices;
  std::vector<DrawCommand> commands;
};

/// Measures text for layout. The SDL backend supplies real font metrics; headless
/// runs use an estimate with the same interface so layout works without fonts.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  /// Width and height in reference pixels of one line of UTF-8 text at `size`.
  virtual Vec2 Measure(const std::string& utf8, float size, bool bold = false) const;
  static const TextMetrics& Current();
  static void SetCurrent(const TextMetrics* metrics);  // nullptr: back to the estimate
};

}  // namespace engine
