#pragma once
// Makes everything drawn under this object (itself and every descendant)
// sort as one unit at the group's layer and order: a ragdoll's limbs keep
// their order among themselves and never interleave with another zombie's.
// Inside the group, members sort by their own layer and order. Groups nest:
// a limb's group sorts inside its body's group.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSystem;

class SortingGroup : public ComponentT<SortingGroup> {
 public:
  SortingGroup();
  SortingGroup(const SortingGroup& other);
  ~SortingGroup() override;

  // ---- designer fields ----
  int sortingLayer = SortingLayers::Default;  // SortingLayers index; default Default
  int sortingOrder = 0;                       // order inside the layer, higher in front; default 0

  void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::IndexOf(name); }
  const std::string& sortingLayerName() const { return SortingLayers::Name(sortingLayer); }

  /// Joins / leaves the current engine's RenderSystem.
  void OnEnable() override;
  void OnDisable() override;

  uint32_t sequence() const { return sequence_; }

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  uint32_t sequence_;
};

}  // namespace engine
