#pragma once
// An orthographic view of the world. The camera looks at its object's
// position (plus any shake, see CameraShaker), shows `orthographicSize` world
// units above and below the centre, and is as wide as the 16:9 reference
// view (1280×720 pixels, y down) makes it. Screen points are reference
// pixels; the window's letterbox is the backend's business.
//
// The main camera is the first enabled camera tagged "MainCamera", or else
// the first enabled camera. The RenderSystem draws the world through it.
#include "engine/base/Color.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

namespace engine {

class CameraShaker;
class RenderSystem;

class Camera : public ComponentT<Camera> {
 public:
  static constexpr float kAspect = RenderView::kWidth / RenderView::kHeight;  // 16:9

  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // ---- designer fields ----
  /// Half the view height in world units; default 5 (10 units top to bottom).
  float orthographicSize = 5;
  /// Fills the view before the world is drawn; default a night-sky blue-black.
  Color backgroundColor{0.04f, 0.05f, 0.09f, 1};

  /// The camera the world is drawn through, or nullptr.
  static Camera* main();

  /// Reference pixels per world unit.
  float pixelsPerUnit() const;
  /// Width and height of the view in world units.
  Vec2 viewSize() const;
  /// Where the view is centred: the transform's position plus the shake offset.
  Vec2 renderPosition() const;
  /// The view's rotation in degrees: the transform's plus the shake's roll.
  float renderRotation() const;

  /// A world point on screen: x, y in reference pixels; z is the point's depth
  /// in front of the camera (world z − camera z).
  Vec3 WorldToScreen(Vec3 world) const;
  /// The world point under a screen point, `depth` world units in front of the
  /// camera (world z = camera z + depth).
  Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
  /// The view the RenderSystem draws through.
  RenderView MakeView() const;

  /// Joins / leaves the current engine's RenderSystem.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  const CameraShaker* shaker() const;
  RenderSystem* system_ = nullptr;
  mutable Ref<CameraShaker> shaker_;
  mutable uint32_t shakerEpoch_ = 0;
};

}  // namespace engine
