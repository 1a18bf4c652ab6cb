/*
 * Keeps a renderer registered with a RenderSystem while it is enabled. A null system_ means not
 * registered, so repeated enabling, or destruction after disabling, does nothing more.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

uint32_t Renderer::NextSequence() {
  static uint32_t next = 1;
  return next++;
}

Renderer::Renderer() : sequence_(NextSequence()) {}

// The copy takes a new sequence, so it sorts in front of the original on ties, and it starts
// unregistered.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      material(other.material),
      sequence_(NextSequence()) {}

Renderer::~Renderer() {
  if (system_) system_->Remove(this);
}

void Renderer::OnEnable() {
  if (!system_) RenderSystem::Current().Add(this);
}

void Renderer::OnDisable() {
  if (system_) system_->Remove(this);
}

}  // namespace engine
