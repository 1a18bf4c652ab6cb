/*
 * Draws the image as one painter rectangle: it picks the texture, fits the rectangle to the
 * sprite's proportions if asked, then cuts rectangle and texture coordinates by the same fraction.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void Image::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // NaN would pass through clamp, so non-finite values count as a full image.
  const float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;
  UiRect r = rt->rect();
  const TextureId tex = texture != 0 ? texture : painter.ResolveSprite(sprite);
  if (preserveAspect && tex != 0 && texture == 0) {
    const Vec2 size = SpriteLibrary::Get(sprite).size();
    if (size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0) {
      // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 rectangle gives k = 2, so
      // 200x100, moved down by 50.
      const float k = std::min(r.width / size.x, r.height / size.y);
      const float w = size.x * k, h = size.y * k;
      r = UiRect{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
  }
  Vec2 uv0{0, 0}, uv1{1, 1};
  // At width 200 and fill 0.25 the cut is 150; with a right origin x moves by 150 and u starts at
  // 0.75.
  const float cut = r.width * (1 - fill);
  r.width -= cut;
  if (fillOrigin == FillOrigin::Right) {
    r.x += cut;
    uv0.x = 1 - fill;
  } else {
    uv1.x = fill;
  }
  painter.Rect(r, drawColor(), tex, uv0, uv1);
}

void Image::Describe(Json& out) const {
  Graphic::Describe(out);
  if (!sprite.empty()) out["sprite"] = sprite;
  if (fillAmount != 1) out["fillAmount"] = JsonFloat(fillAmount);
}

}  // namespace engine
