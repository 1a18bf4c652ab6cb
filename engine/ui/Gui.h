#pragma once
// Immediate-mode labels (the frame-time overlay): call Gui::Label from Update
// or LateUpdate every frame the label should show. Labels are collected during
// the frame, drawn over every canvas and forgotten at the start of the next
// frame. Rectangles and font sizes are in window pixels, as Screen::width()
// and Screen::height() measure the window; text is plain (no tags) and wraps
// at the rectangle's width.
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct GuiLabel {
  UiRect rect;  // window pixels
  std::string text;
  float fontSize = 14;  // window pixels
  Color color = Color::White;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

class Gui {
 public:
  static void Label(const UiRect& rect, std::string text, float fontSize, Color color,
                    TextAnchor alignment = TextAnchor::UpperLeft);
};

}  // namespace engine
