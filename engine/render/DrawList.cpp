/*
 * Records drawing as one ordered list of commands; triangle commands refer to a range in a shared
 * vertex array. Rectangles, outlines and lines become quads, and quads go through AddTriangles,
 * which extends the last command when it can. CommonPrefix counts how many leading commands two
 * lists share. The text metrics at the end estimate text size until another measurer is set.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Merging needs the same texture and blend and a last command whose vertices end the array, so its
// range stays contiguous: two matching quads in a row give one command of 12 vertices. Only the
// last command is tried, which keeps the drawing order. v must not point into this list's own
// vertices, as the insert may move them.
void DrawList::AddTriangles(TextureId texture, const DrawVertex* v, uint32_t count, BlendMode blend) {
  assert(count % 3 == 0);
  if (count == 0) return;
  if (!commands.empty() && commands.back().kind == DrawCommand::Kind::Triangles &&
      commands.back().texture == texture && commands.back().blend == blend &&
      commands.back().firstVertex + commands.back().vertexCount == vertices.size()) {
    commands.back().vertexCount += count;
  } else {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture;
    c.blend = blend;
    c.firstVertex = uint32_t(vertices.size());
    c.vertexCount = count;
    commands.push_back(std::move(c));
  }
  vertices.insert(vertices.end(), v, v + count);
}

// Corners must go round the quad in order; it is split along the diagonal from q[0] to q[2].
void DrawList::AddQuad(TextureId texture, const DrawVertex (&q)[4], BlendMode blend) {
  const DrawVertex tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
  AddTriangles(texture, tri, 6, blend);
}

void DrawList::AddRect(float x, float y, float w, float h, Color color) {
  const DrawVertex q[4] = {{{x, y}, color, {0, 0}},
                           {{x + w, y}, color, {1, 0}},
                           {{x + w, y + h}, color, {1, 1}},
                           {{x, y + h}, color, {0, 1}}};
  AddQuad(0, q);
}

void DrawList::AddRectOutline(float x, float y, float w, float h, float thickness, Color color) {
  // Capped at half the shorter side so opposite bars meet without overlapping: 30 by 10 with
  // thickness 8 gives 5.
  const float t = std::min(thickness, std::min(w, h) * 0.5f);
  if (t <= 0) return;
  AddRect(x, y, w, t, color);
  AddRect(x, y + h - t, w, t, color);
  // The side bars fit between the top and bottom ones, so a translucent colour is not blended
  // twice at the corners.
  AddRect(x, y + t, t, h - 2 * t, color);
  AddRect(x + w - t, y + t, t, h - 2 * t, color);
}

void DrawList::AddLine(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 d = b - a;
  const float len = d.Length();
  if (len <= 0 || width <= 0) return;
  // Perpendicular to the line and half its width long: d = (10, 0) with width 4 gives n = (0, 2).
  // The length check above prevents a division by zero.
  const Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
  const DrawVertex q[4] = {
      {a + n, color, {0, 0}}, {b + n, color, {1, 0}}, {b - n, color, {1, 1}}, {a - n, color, {0, 1}}};
  AddQuad(0, q);
}

void DrawList::AddText(std::string text, Vec2 topLeft, float size, Color color, bool bold) {
  if (text.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = std::move(text);
  c.textPosition = topLeft;
  c.fontSize = size;
  c.textColor = color;
  c.bold = bold;
  commands.push_back(std::move(c));
}

// The rectangle is stored as given, not combined with an outer clip. As a command of its own it
// also stops later triangles from merging with those before it.
void DrawList::PushClip(float x, float y, float w, float h) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::ClipPush;
  c.clipX = x;
  c.clipY = y;
  c.clipW = w;
  c.clipH = h;
  commands.push_back(std::move(c));
}

void DrawList::PopClip() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::ClipPop;
  commands.push_back(std::move(c));
}

namespace {

// Exact comparison; a NaN never matches, so it counts as a difference.
bool SameVertices(const DrawVertex* a, const DrawVertex* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const DrawVertex& x = a[i];
    const DrawVertex& y = b[i];
    if (x.position.x != y.position.x || x.position.y != y.position.y || x.uv.x != y.uv.x ||
        x.uv.y != y.uv.y || !(x.color == y.color))
      return false;
  }
  return true;
}

}  // namespace

// Returns the index of the first differing command, or the shorter list's length. A quad merged
// into command 3 of one list changes its vertexCount, so the result is 3.
size_t DrawList::CommonPrefix(const DrawList& other) const {
  const size_t n = std::min(commands.size(), other.commands.size());
  for (size_t i = 0; i < n; ++i) {
    const DrawCommand& a = commands[i];
    const DrawCommand& b = other.commands[i];
    if (a.kind != b.kind) return i;
    switch (a.kind) {
      case DrawCommand::Kind::Triangles:
        // firstVertex may differ, since the vertices themselves are compared. The range checks
        // must come before SameVertices, and size_t keeps their sums from wrapping at 32 bits.
        if (a.texture != b.texture || a.blend != b.blend || a.vertexCount != b.vertexCount ||
            size_t(a.firstVertex) + a.vertexCount > vertices.size() ||
            size_t(b.firstVertex) + b.vertexCount > other.vertices.size() ||
            !SameVertices(&vertices[a.firstVertex], &other.vertices[b.firstVertex], a.vertexCount))
          return i;
        break;
      case DrawCommand::Kind::Text:
        if (a.text != b.text || a.textPosition.x != b.textPosition.x ||
            a.textPosition.y != b.textPosition.y || a.fontSize != b.fontSize ||
            !(a.textColor == b.textColor) || a.bold != b.bold)
          return i;
        break;
      case DrawCommand::Kind::ClipPush:
        if (a.clipX != b.clipX || a.clipY != b.clipY || a.clipW != b.clipW || a.clipH != b.clipH) return i;
        break;
      case DrawCommand::Kind::ClipPop:
        break;
    }
  }
  return n;
}

namespace {

// Headless estimate: Latin glyphs about 0.55 em wide, wide (CJK) glyphs 1 em.
class EstimatedMetrics : public TextMetrics {};
const EstimatedMetrics g_estimate;
const TextMetrics* g_metrics = &g_estimate;

}  // namespace

// The lead byte gives each character's length; three and four byte ones count as wide. At size 20,
// two Latin letters and one three-byte character measure 11 + 11 + 20 = 42 by 24. An invalid lead
// byte advances by one, so the loop ends, and a line break adds width, not height.
Vec2 TextMetrics::Measure(const std::string& utf8, float size, bool bold) const {
  float width = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    width += len >= 3 ? size : size * (bold ? 0.6f : 0.55f);
    i += len;
  }
  return {width, size * 1.2f};
}

const TextMetrics& TextMetrics::Current() {
  return *g_metrics;
}
// Null restores the estimate. Only the pointer is kept, so the object must outlive its use here.
void TextMetrics::SetCurrent(const TextMetrics* metrics) {
  g_metrics = metrics ? metrics : &g_estimate;
}

}  // namespace engine
