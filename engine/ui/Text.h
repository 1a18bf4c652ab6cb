#pragma once
// A label: a string drawn in its rectangle, with alignment, wrapping and the
// rich-text tags of RichText.h. No best fit: the font size is what is set.
//
// Turn richText off for text that comes from players or outside sources (a
// name in a ranking row), so that tags in it show as typed.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public ComponentT<Text, Graphic> {
 public:
  Text();
  /// Copies the designer fields; the layout cache starts empty.
  Text(const Text& other);

  std::string text;
  float fontSize = 14;  // canvas units
  bool bold = false;    // the whole text (a <b> tag bolds part of it)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;   // false: tags are shown as written
  bool wrap = true;       // break lines at the rectangle's width
  bool truncate = false;  // drop lines that do not fit the height (default: overflow)
  float lineSpacing = 1;  // multiplies the line height

  /// Width of the text without wrapping, and height wrapped at `width`
  /// (≤ 0: the rectangle's width when wrapping), in canvas units.
  float preferredWidth() const;
  float preferredHeight(float width = -1) const;

  /// Lines as they are drawn in the current rectangle (canvas units).
  const TextLayoutResult& layout() const;

  void Paint(UiPainter& painter) override;
  void Describe(Json& out) const override;

 private:
  struct Cache {
    Cache() = default;
    Cache(const Cache&) {}  // copies start empty
    Cache& operator=(const Cache&) { return *this; }
    bool valid = false;
    std::string text;
    TextStyle style;
    bool rich = false, truncate = false;
    float width = 0, height = 0, spacing = 0;
    const void* metrics = nullptr;
    TextLayoutResult result;
  };
  std::vector<TextSpan> Spans() const;
  TextLayoutResult LayoutAt(float width) const;
  mutable Cache cache_;
};

}  // namespace engine
