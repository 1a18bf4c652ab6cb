#pragma once
// Where a finished frame goes. The SDL front end implements it; headless
// runs have none and the draw list is simply left for tests to read.
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws the frame and shows it. Called once per frame from RenderSystem::Present.
  virtual void Submit(const DrawList& list) = 0;
};

}  // namespace engine
