#pragma once
// The named sorting layers of the world, back to front. Everything in a
// lower layer is drawn before (behind) everything in a higher one; inside a
// layer, sortingOrder decides, then depth (larger z further back), then
// creation order.
//
//   Background  sky, moon, far skyline
//   Scenery     buildings, shop fronts, street and sidewalk, lamp posts
//   Decals      marks lying on the ground: blood stains, scorch marks, spent cases
//   Default     characters, animals, placed tools, props on the lanes
//   Effects     blood sprays, fire, smoke, muzzle flashes, bullet traces, glows
//   Foreground  near props and fog passing in front of the lanes
//   Overlay     world-space labels: speech bubbles, the tool-placing ghost
//
// Screen-space UI is not a sorting layer: it is drawn by painters after the
// world (RenderSystem::AddPainter).
#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
 public:
  enum : int { Background = 0, Scenery, Decals, Default, Effects, Foreground, Overlay, kCount };

  /// Index of a layer name; an unknown name is logged once and gives Default.
  static int IndexOf(std::string_view name);
  /// Name of a layer index; out of range gives "Default".
  static const std::string& Name(int index);
  /// Clamps an index into the valid range.
  static int Clamp(int index) { return index < 0 ? 0 : index >= kCount ? kCount - 1 : index; }
};

}  // namespace engine
