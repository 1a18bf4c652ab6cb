/*
 * Registers the light with the render system and draws its optional glow. ScreenBounds decides
 * whether there is a glow and where, and Draw puts an additive quad over that same square. Neither
 * computes how the light colours other renderers.
 */
#include "engine/render/Light2D.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"

namespace engine {

Light2D::Light2D() {
  sortingLayer = SortingLayers::Effects;
}

void Light2D::OnEnable() {
  Renderer::OnEnable();
  if (system()) {
    system()->AddLight(this);
    // Remembers that AddLight ran, so OnDisable removes only a light that was added.
    registeredLight_ = true;
  }
}

void Light2D::OnDisable() {
  if (registeredLight_ && system()) system()->RemoveLight(this);
  registeredLight_ = false;
  Renderer::OnDisable();
}

bool Light2D::ScreenBounds(const RenderView& view, ScreenRect& out) const {
  // Only the glow counts here: a light without one has no rectangle but stays registered.
  if (type == Type::Global || glowSize <= 0 || intensity <= 0 || glowIntensity <= 0) return false;
  const Vec2 c = view.ToScreen(gameObject()->transform().position().xy());
  const float r = glowSize * 0.5f * view.pixelsPerUnit;
  out = {c.x - r, c.y - r, c.x + r, c.y + r};
  return true;
}

void Light2D::Draw(RenderContext& ctx) const {
  static Sprite builtIn;
  if (!builtIn) builtIn = SpriteLibrary::Get("Engine/Glow");
  const Sprite& s = glowSprite ? glowSprite : builtIn;
  const Vec2 c = ctx.view->ToScreen(gameObject()->transform().position().xy());
  const float r = glowSize * 0.5f * ctx.view->pixelsPerUnit;
  const Color m = materialColor();
  // The cap comes before the material's alpha: 0.6 × intensity 2 is cut to 1, then scaled by m.a.
  const Color tint{color.r * m.r, color.g * m.g, color.b * m.b,
                   std::min(1.0f, glowIntensity * intensity) * m.a};
  const DrawVertex q[4] = {{{c.x - r, c.y - r}, tint, {0, 0}},
                           {{c.x + r, c.y - r}, tint, {1, 0}},
                           {{c.x + r, c.y + r}, tint, {1, 1}},
                           {{c.x - r, c.y + r}, tint, {0, 1}}};
  ctx.list->AddQuad(s.texture(), q, BlendMode::Additive);
}

}  // namespace engine
