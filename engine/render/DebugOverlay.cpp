/*
 * Gathers the screen rectangles and hierarchy roots of drawn renderers, then appends outlines,
 * names and a line of counts to the draw list. Begin must precede a frame's Add calls and Finish
 * must follow them, because Finish leaves the gathered lists filled.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr Color kOutline{0.2f, 1, 0.4f, 0.55f};
constexpr Color kName{1, 0.9f, 0.3f, 1};
constexpr Color kBacking{0, 0, 0, 0.55f};
constexpr float kNameSize = 12;
}  // namespace

void DebugOverlay::Begin() {
  bounds_.clear();
  roots_.clear();
}

void DebugOverlay::Add(const Renderer& renderer, const ScreenRect& bounds) {
  bounds_.push_back(bounds);
  if (GameObject* o = renderer.gameObject()) roots_.push_back(o->root());
}

void DebugOverlay::Finish(DrawList& list, const RenderView* view, int registered, int drawn, int culled) {
  for (const ScreenRect& b : bounds_)
    list.AddRectOutline(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY, 1, kOutline);
  // Names need the view to turn world positions into pixels; the outlines are in screen pixels
  // already.
  if (view) {
    // Each renderer pushed its root, so one hierarchy may appear many times. Sorting brings equal
    // pointers together, as unique needs, and each name is drawn once.
    std::sort(roots_.begin(), roots_.end());
    roots_.erase(std::unique(roots_.begin(), roots_.end()), roots_.end());
    const TextMetrics& metrics = TextMetrics::Current();
    for (const GameObject* root : roots_) {
      const Vec2 p = view->ToScreen(root->transform().position().xy());
      const Vec2 size = metrics.Measure(root->name(), kNameSize);
      list.AddRect(p.x - 2, p.y - 1, size.x + 4, size.y + 2, kBacking);
      list.AddText(root->name(), p, kNameSize, kName);
    }
  }
  // Counted before the backing and text below are added, so the figures include the outlines and
  // names but not this line.
  line_ = "renderers " + std::to_string(registered) + "  drawn " + std::to_string(drawn) + "  culled " +
          std::to_string(culled) + "  commands " + std::to_string(list.commands.size()) + "  vertices " +
          std::to_string(list.vertices.size());
  const Vec2 size = TextMetrics::Current().Measure(line_, 14);
  // Under the frame-time label, which takes the top 29 reference pixels.
  constexpr float kTop = 34;
  list.AddRect(4, kTop, size.x + 8, size.y + 4, kBacking);
  list.AddText(line_, {8, kTop + 2}, 14, Color::White);
}

}  // namespace engine
