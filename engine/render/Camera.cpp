/*
 * Turns the camera object's pose, plus any active shake, into the affine map between world units
 * and reference pixels. MakeView builds that map from pixelsPerUnit, renderPosition and
 * renderRotation, and both point conversions go through it, so they agree with what is drawn.
 * Those pose methods need the camera to be on an object.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraShaker.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// The render system pointer and the cached shaker are left at their defaults, so a copy is not
// registered until its own OnEnable.
Camera::Camera(const Camera& other)
    : ComponentT<Camera>(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor) {}

Camera::~Camera() {
  if (system_) system_->RemoveCamera(this);
}

void Camera::OnEnable() {
  if (!system_) RenderSystem::Current().AddCamera(this);
}

void Camera::OnDisable() {
  if (system_) system_->RemoveCamera(this);
}

Camera* Camera::main() {
  RenderSystem* s = RenderSystem::Find();
  return s ? s->mainCamera() : nullptr;
}

float Camera::pixelsPerUnit() const {
  // Size 5 gives 720 / 10 = 72 pixels per unit; the floor avoids dividing by zero.
  return RenderView::kHeight / (2 * std::max(orthographicSize, 1e-4f));
}

Vec2 Camera::viewSize() const {
  const float h = 2 * std::max(orthographicSize, 1e-4f);
  return {h * kAspect, h};
}

const CameraShaker* Camera::shaker() const {
  RenderSystem* s = system_ ? system_ : RenderSystem::Find();
  const uint32_t epoch = s ? s->shakerEpoch() : 0;
  // The search up the parents is repeated only when the render system's shaker epoch changes, not
  // on each call.
  if (epoch != shakerEpoch_) {
    shakerEpoch_ = epoch;
    shaker_ = gameObject() ? gameObject()->GetComponentInParent<CameraShaker>() : nullptr;
  }
  return shaker_.get();
}

Vec2 Camera::renderPosition() const {
  Vec2 p = gameObject()->transform().position().xy();
  if (const CameraShaker* s = shaker(); s && s->isActiveAndEnabled()) p += s->offset();
  return p;
}

float Camera::renderRotation() const {
  float r = gameObject()->transform().rotation();
  if (const CameraShaker* s = shaker(); s && s->isActiveAndEnabled()) r += s->roll();
  return r;
}

RenderView Camera::MakeView() const {
  RenderView v;
  const float ppu = pixelsPerUnit();
  const Vec2 p = renderPosition();
  const float rad = renderRotation() * kDegToRad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Rotate by −rotation about the camera, scale to pixels, flip y, centre.
  Affine2& m = v.worldToScreen;
  m.a = ppu * cs;
  m.c = ppu * sn;
  m.b = ppu * sn;
  m.d = -ppu * cs;
  // The translation puts the camera position at the screen centre. Unrotated at (2, 1) with 72
  // pixels per unit, tx is 640 - 144 = 496, so world x = 3 lands at 712, 72 pixels right of
  // centre.
  m.tx = RenderView::kWidth * 0.5f - (m.a * p.x + m.c * p.y);
  m.ty = RenderView::kHeight * 0.5f - (m.b * p.x + m.d * p.y);
  v.pixelsPerUnit = ppu;
  return v;
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 s = MakeView().ToScreen(world.xy());
  return {s.x, s.y, world.z - gameObject()->transform().position().z};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
  const Vec2 w = MakeView().worldToScreen.Inverse().Apply(screen);
  return {w.x, w.y, gameObject()->transform().position().z + depth};
}

}  // namespace engine
