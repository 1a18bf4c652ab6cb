/*
 * Scales shapes and laid-out text from canvas units to view pixels and appends them to the draw
 * list. What would not show, for lack of size or alpha, is dropped before any vertices are made.
 * The scale stays as last set, so SetScale must be called before drawing for a canvas with another
 * one.
 */
#include "engine/ui/UiPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

TextureId UiPainter::ResolveSprite(const std::string& name) const {
  // Both the pointer and the function it points to may be empty, and calling an empty
  // std::function throws. 0 stands for no texture.
  if (name.empty() || !sprites_ || !*sprites_) return 0;
  return (*sprites_)(name);
}

void UiPainter::Rect(const UiRect& r, Color color, TextureId texture, Vec2 uv0, Vec2 uv1) {
  if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
  const UiRect v = ToView(r);
  // Corners run from the top left by way of the top right, each paired with the matching corner of
  // the uv range.
  const DrawVertex q[4] = {{{v.x, v.y}, color, {uv0.x, uv0.y}},
                           {{v.xMax(), v.y}, color, {uv1.x, uv0.y}},
                           {{v.xMax(), v.yMax()}, color, {uv1.x, uv1.y}},
                           {{v.x, v.yMax()}, color, {uv0.x, uv1.y}}};
  list_.AddQuad(texture, q);
}

void UiPainter::Disc(Vec2 center, float radius, Color color, int segments) {
  if (radius <= 0 || color.a <= 0 || segments < 3) return;
  const Vec2 c = center * scale_;
  const float r = radius * scale_;
  std::vector<DrawVertex> tris;
  tris.reserve(size_t(segments) * 3);
  // A fan of triangles around the centre: 40 segments give 9 degrees each and 120 vertices.
  // Neighbours compute their common edge with the same formula, so no gap opens between them.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
    const float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / float(segments);
    tris.push_back({c, color, {0.5f, 0.5f}});
    tris.push_back({{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, color, {0, 0}});
    tris.push_back({{c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, color, {0, 0}});
  }
  list_.AddTriangles(0, tris.data(), uint32_t(tris.size()));
}

void UiPainter::Ring(Vec2 center, float innerRadius, float outerRadius, Color color, int segments) {
  // Equal radii leave nothing to fill; an inner radius of 0 is allowed and fills the whole circle.
  if (outerRadius <= innerRadius || color.a <= 0 || segments < 3) return;
  const Vec2 c = center * scale_;
  const float r0 = innerRadius * scale_, r1 = outerRadius * scale_;
  std::vector<DrawVertex> tris;
  tris.reserve(size_t(segments) * 6);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
    const float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / float(segments);
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const DrawVertex in0{c + d0 * r0, color, {0, 0}}, out0{c + d0 * r1, color, {0, 0}};
    const DrawVertex in1{c + d1 * r0, color, {0, 0}}, out1{c + d1 * r1, color, {0, 0}};
    // Each segment is a four-cornered piece cut along the diagonal from in0 to out1, so 40
    // segments make 240 vertices.
    tris.insert(tris.end(), {in0, out0, out1, in0, out1, in1});
  }
  list_.AddTriangles(0, tris.data(), uint32_t(tris.size()));
}

void UiPainter::DrawText(const TextLayoutResult& layout, const UiRect& box, TextAnchor align, Color tint) {
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      const Color c = MultiplyColor(run.style.color, tint);
      if (c.a <= 0) continue;
      // The layout stays in canvas units and is scaled only here: at scale 2, a run at (10, 5) of
      // size 14 is drawn at (20, 10) with size 28.
      const Vec2 p = layout.RunPosition(line, run, box, align) * scale_;
      list_.AddText(run.text, p, run.style.size * scale_, c, run.style.bold);
    }
  }
}

}  // namespace engine
