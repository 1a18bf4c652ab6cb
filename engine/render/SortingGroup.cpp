/*
 * Keeps a group registered with the RenderSystem from enabling until disabling or destruction,
 * with system_ as the mark of being registered.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/RenderSystem.h"

namespace engine {

// Uses the renderers' counter, because groups and single renderers are compared by sequence in the
// same sort.
SortingGroup::SortingGroup() : sequence_(Renderer::NextSequence()) {}

SortingGroup::SortingGroup(const SortingGroup& other)
    : ComponentT<SortingGroup>(other),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      sequence_(Renderer::NextSequence()) {}

SortingGroup::~SortingGroup() {
  if (system_) system_->RemoveGroup(this);
}

void SortingGroup::OnEnable() {
  if (!system_) RenderSystem::Current().AddGroup(this);
}

void SortingGroup::OnDisable() {
  if (system_) system_->RemoveGroup(this);
}

}  // namespace engine
