/*
 * Turns a label's string into styled spans, lays the spans out as lines for a given width and
 * hands the lines to the painter. The preferred sizes and the drawn layout share that path, but
 * the preferred sizes are computed anew at each call and leave the cache alone. Only layout(),
 * which Paint uses, keeps its result between calls.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

Text::Text() {
  // Labels let presses through to what lies under them unless asked otherwise.
  raycastTarget = false;
}

// The member list is written by hand so that cache_ can be left out. A designer field added to the
// class must be added here too, or copies fall back to its default.
Text::Text(const Text& o)
    : ComponentT(o),
      text(o.text),
      fontSize(o.fontSize),
      bold(o.bold),
      alignment(o.alignment),
      richText(o.richText),
      wrap(o.wrap),
      truncate(o.truncate),
      lineSpacing(o.lineSpacing) {}

std::vector<TextSpan> Text::Spans() const {
  TextStyle base;
  base.color = color;  // a colour tag replaces it (keeping its alpha)
  base.size = fontSize;
  base.bold = bold;
  return richText ? RichText::Parse(text, base) : RichText::Plain(text, base);
}

TextLayoutResult Text::LayoutAt(float width) const {
  return TextLayout::Layout(Spans(), width, lineSpacing, fontSize);
}

// A width of 0 turns wrapping off, so this is the widest of the lines that "\n" alone makes.
float Text::preferredWidth() const {
  return LayoutAt(0).width;
}

float Text::preferredHeight(float width) const {
  if (width <= 0) {
    RectTransform* rt = rectTransform();
    width = wrap && rt ? rt->rect().width : 0;
  }
  return LayoutAt(wrap ? width : 0).height;
}

const TextLayoutResult& Text::layout() const {
  RectTransform* rt = rectTransform();
  const UiRect r = rt ? rt->rect() : UiRect{};
  // At least 1, because TextLayout reads 0 as "do not wrap": a collapsed rectangle would otherwise
  // spread its text over one long line.
  const float width = wrap ? std::max(r.width, 1.0f) : 0;
  TextStyle style{color, fontSize, bold};
  const void* metrics = &TextMetrics::Current();
  Cache& c = cache_;
  // The key has to hold everything the result depends on; an input missing here would leave stale
  // lines on screen. Colour counts as well, since it is stored in the style of the runs.
  if (!c.valid || c.text != text || !(c.style == style) || c.rich != richText || c.truncate != truncate ||
      c.width != width || c.height != r.height || c.spacing != lineSpacing || c.metrics != metrics) {
    c.valid = true;
    c.text = text;
    c.style = style;
    c.rich = richText;
    c.truncate = truncate;
    c.width = width;
    c.height = r.height;
    c.spacing = lineSpacing;
    c.metrics = metrics;
    c.result = LayoutAt(width);
    if (truncate) TextLayout::Truncate(c.result, r.height);
  }
  return c.result;
}

void Text::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  painter.DrawText(layout(), rt->rect(), alignment, tint());
}

void Text::Describe(Json& out) const {
  Graphic::Describe(out);
  out["text"] = text;
  if (!richText) out["richText"] = false;
}

}  // namespace engine
