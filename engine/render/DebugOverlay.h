#pragma once
// The developer overlay (F3 in the window): an outline around everything
// drawn, the name of each visible object hierarchy at its root's position,
// and a line of frame counts. Game-specific layers (lane lines, physics
// shapes) come from debug painters registered with the RenderSystem.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

class GameObject;
class Renderer;

class DebugOverlay {
 public:
  void Begin();
  /// One drawn renderer and its screen rectangle.
  void Add(const Renderer& renderer, const ScreenRect& bounds);
  /// Appends the overlay. `view` is null when there is no camera.
  void Finish(DrawList& list, const RenderView* view, int registered, int drawn, int culled);

 private:
  std::vector<ScreenRect> bounds_;
  std::vector<const GameObject*> roots_;
  std::string line_;
};

}  // namespace engine
