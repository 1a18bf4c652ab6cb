#pragma once
// Base of everything the RenderSystem draws in the world: sprites, lines,
// trails, light glows. A renderer takes part in drawing while it is enabled
// and its object is active in the world (it joins the RenderSystem in
// OnEnable and leaves in OnDisable); templates never draw.
//
// Order (back to front): sorting layer, then sortingOrder, then depth (the
// object's z: larger is further back), then creation order. A SortingGroup on
// the object or an ancestor makes everything under it one unit in that order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderView.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

class LightField;
class RenderSystem;

/// What a renderer draws into, handed to Renderer::Draw. The scratch buffers
/// are reused from frame to frame so that drawing allocates nothing.
struct RenderContext {
  DrawList* list = nullptr;
  const RenderView* view = nullptr;
  const LightField* lights = nullptr;
  std::vector<Vec2> points;  // scratch
  std::vector<float> widths;
  std::vector<Color> colors;
};

class Renderer : public Component {
 public:
  Renderer();
  /// Copies designer fields; the copy is not drawn until it is enabled in the world.
  Renderer(const Renderer& other);
  ~Renderer() override;

  // ---- designer fields ----
  /// SortingLayers index; default Default.
  int sortingLayer = SortingLayers::Default;
  /// Order inside the layer, higher in front; default 0.
  int sortingOrder = 0;
  /// Shared material (colour, blend, lighting); null: plain white, alpha blend, lit.
  std::shared_ptr<Material> material;

  void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::IndexOf(name); }
  const std::string& sortingLayerName() const { return SortingLayers::Name(sortingLayer); }

  /// Joins the current engine's RenderSystem. Subclasses that override call this.
  void OnEnable() override;
  /// Leaves it. Subclasses that override call this.
  void OnDisable() override;

  // ---- for the RenderSystem ----
  /// Rectangle covered on screen, false when there is nothing to draw.
  virtual bool ScreenBounds(const RenderView& view, ScreenRect& out) const = 0;
  /// Appends this renderer's triangles. Called only right after ScreenBounds
  /// returned true for the same view in the same frame (renderers may reuse
  /// what ScreenBounds computed).
  virtual void Draw(RenderContext& ctx) const = 0;
  /// Creation order, the last tie-break of sorting.
  uint32_t sequence() const { return sequence_; }

  Color materialColor() const { return material ? material->color : Color::White; }
  BlendMode blendMode() const { return material ? material->blend : BlendMode::Alpha; }
  bool lit() const { return material ? material->lit : true; }

  /// Next value of the creation counter shared by renderers and sorting groups.
  static uint32_t NextSequence();

 protected:
  RenderSystem* system() const { return system_; }

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;  // set while registered
  int32_t slot_ = -1;               // index in the system's list
  uint32_t sequence_;
};

}  // namespace engine
