/*
 * Places a sprite's four corners with the object's transform and emits them as one tinted quad.
 * ScreenBounds must run before Draw for the same view, because it stores the screen corners that
 * Draw reuses. Both rely on one corner order, which the texture coordinates follow.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/LightField.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void SpriteRenderer::LocalCorners(Vec2 (&out)[4]) const {
  const Vec2 size = sprite.size();
  const Vec2 pivot = sprite.pivot();
  // A 2 by 1 sprite with pivot (0.25, 0) spans x from -0.5 to 1.5 and y from 0 to 1; flipX turns x
  // into 0.5 to -1.5.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  // Flipping mirrors the corners about the pivot; the texture coordinates stay with them.
  if (flipX) left = -left, right = -right;
  if (flipY) bottom = -bottom, top = -top;
  out[0] = {left, top};
  out[1] = {right, top};
  out[2] = {right, bottom};
  out[3] = {left, bottom};
}

bool SpriteRenderer::ScreenBounds(const RenderView& view, ScreenRect& out) const {
  if (!sprite || color.a <= 0) return false;
  Vec2 c[4];
  LocalCorners(c);
  const Affine2 m = view.worldToScreen * gameObject()->transform().localToWorld();
  out = ScreenRect::Empty();
  for (int i = 0; i < 4; ++i) {
    screen_[i] = m.Apply(c[i]);
    out.Add(screen_[i]);
  }
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) const {
  const Color tint = Mul(color, materialColor());
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  DrawVertex q[4];
  const bool lights = lit() && ctx.lights && !ctx.lights->trivial();
  Vec2 world[4];
  // Lights are sampled in world space, which screen_ no longer holds, so the corners are worked
  // out again when lights apply.
  if (lights) {
    LocalCorners(world);
    const Affine2& m = gameObject()->transform().localToWorld();
    for (Vec2& p : world) p = m.Apply(p);
  }
  for (int i = 0; i < 4; ++i) {
    q[i].position = screen_[i];
    q[i].color = lights ? Mul(tint, ctx.lights->At(world[i], sortingLayer)) : tint;
    q[i].uv = kUv[i];
  }
  ctx.list->AddQuad(sprite.texture(), q, blendMode());
}

}  // namespace engine
