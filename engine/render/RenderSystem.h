#pragma once
// Builds each frame's draw list and hands it to the backend. One per Engine,
// created on first use by RenderSystem::Current() (create it at start-up,
// before any system hook can create the first renderer).
//
// Present() draws, back to front:
//   1. the main camera's background colour (nothing of the world without a camera)
//   2. every enabled renderer on an active object, culled to the view and
//      sorted by sorting layer, order, depth and creation (SortingGroups keep
//      their members together)
//   3. painters, by order (UI, HUD), in reference pixels
//   4. the debug overlay, when on (F3 in the window)
//   5. the screen fader's colour over everything
// Building reuses its buffers: after the first frames it allocates nothing
// for a steady scene.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/DebugOverlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/LightField.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/System.h"

namespace engine {

class Camera;
class CameraShaker;
class GameObject;
class Light2D;
class SortingGroup;

class RenderSystem : public System {
 public:
  using Painter = std::function<void(DrawList&)>;

  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;

  /// The current engine's render system, created and added to the engine on first use.
  static RenderSystem& Current();
  /// The current engine's render system, or nullptr (no engine or none created yet).
  static RenderSystem* Find();

  /// Builds the frame and submits it to the backend, if any.
  void Present() override;
  /// Builds the frame's draw list without submitting it.
  const DrawList& BuildFrame();
  /// The list built last.
  const DrawList& drawList() const { return list_; }

  /// The backend frames go to (not owned); nullptr: headless.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  /// Adds a painter drawn after the world, lower orders first (equal orders in
  /// the order added). Returns an id for RemovePainter.
  int AddPainter(int order, Painter painter);
  bool RemovePainter(int id);
  /// Adds a painter drawn only while the debug overlay is on (lane lines, physics shapes).
  int AddDebugPainter(Painter painter);
  bool RemoveDebugPainter(int id);
  void SetDebugOverlay(bool on) { debugOverlay_ = on; }
  bool debugOverlay() const { return debugOverlay_; }

  /// Multiplier for widget sizes chosen by the player for large screens; default 1.
  float uiScale() const { return uiScale_; }
  void SetUiScale(float scale) { uiScale_ = scale > 0.25f ? (scale < 4 ? scale : 4) : 0.25f; }

  Camera* mainCamera() const;
  const std::vector<CameraShaker*>& shakers() const { return shakers_; }
  /// Changes whenever a shaker joins or leaves (cameras refresh their shaker then).
  uint32_t shakerEpoch() const { return shakerEpoch_; }

  struct Stats {
    int renderers = 0;  // registered
    int drawn = 0;      // visible and drawn
    int culled = 0;     // outside the view
  };
  const Stats& stats() const { return stats_; }

  // ---- registration, called by the components themselves ----
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void AddGroup(SortingGroup* g);
  void RemoveGroup(SortingGroup* g);
  void AddLight(Light2D* l);
  void RemoveLight(Light2D* l);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddShaker(CameraShaker* s);
  void RemoveShaker(CameraShaker* s);

 private:
  static constexpr int kMaxGroupDepth = 3;  // nested groups beyond this many sort with their outer ones
  struct Level {
    uint64_t primary;  // layer, order, depth
    uint32_t sequence;
  };
  struct Item {
    const Renderer* renderer;
    ScreenRect bounds;
    uint8_t levels;
    Level level[kMaxGroupDepth + 1];
  };
  // What is sorted: the outermost level inline, the rest looked up on ties.
  struct SortKey {
    uint64_t primary;
    uint32_t sequence;
    uint32_t item;
  };
  struct PainterEntry {
    int id;
    int order;
    Painter fn;
  };
  static Level MakeLevel(int layer, int order, float z, uint32_t sequence);
  void MakeItem(const Renderer* r, const ScreenRect& bounds, Item& out) const;
  static bool Deeper(const Item& a, const Item& b);
  void RunPainters(std::vector<PainterEntry>& painters);

  std::vector<Renderer*> renderers_;
  std::unordered_map<const GameObject*, SortingGroup*> groups_;
  std::vector<Light2D*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<CameraShaker*> shakers_;
  uint32_t shakerEpoch_ = 0;

  DrawList list_;
  std::vector<Item> items_;
  std::vector<SortKey> keys_;
  LightField lightField_;
  RenderContext ctx_;
  RenderView view_;
  DebugOverlay overlay_;
  std::vector<PainterEntry> painters_;
  std::vector<PainterEntry> debugPainters_;
  int nextPainterId_ = 1;
  int paintingDepth_ = 0;
  bool paintersDirty_ = false;
  bool debugOverlay_ = false;
  float uiScale_ = 1;
  RenderBackend* backend_ = nullptr;
  Stats stats_;
};

}  // namespace engine
