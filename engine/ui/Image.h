#pragma once
// A coloured or textured rectangle: panel backgrounds, icons, bars.
//
// fillAmount draws only part of it, for progress bars: 1 (the default) the
// whole image, 0.5 the left half (or the right half with FillOrigin::Right),
// the texture cut, not squeezed. Values outside 0..1 are clamped.
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class FillOrigin : unsigned char { Left, Right };

  std::string sprite;     // sprite name, looked up by the UiSystem's sprite resolver
  TextureId texture = 0;  // used instead of `sprite` when set; 0 and no sprite: flat colour
  float fillAmount = 1;   // 0..1, see the file comment
  FillOrigin fillOrigin = FillOrigin::Left;
  bool preserveAspect = false;  // a named sprite keeps its proportions, centred in the rectangle

  void Paint(UiPainter& painter) override;
  void Describe(Json& out) const override;
};

}  // namespace engine
