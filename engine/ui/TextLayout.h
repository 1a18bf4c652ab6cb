#pragma once
// Breaks styled runs into lines with TextMetrics, for Text, the immediate-mode
// labels and the text field. Lines break at "\n", and, when a width is given,
// before a word that would pass it: words are split at spaces, around every
// wide (CJK) character, and inside a word that alone is wider than the line.
// Spaces where a line wraps are dropped. All measures are in the units of the
// runs' sizes (canvas units for widgets).
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct TextRun {
  std::string text;
  TextStyle style;
  float x = 0;  // from the line's left edge
  float width = 0;
  float height = 0;  // line height of this run's size
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float height = 0;  // tallest run (lines without runs: the base size)
  float y = 0;       // top, from the first line's top
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines

  /// Top-left of a run when the block is aligned in `box` (same units as the box).
  Vec2 RunPosition(const TextLine& line, const TextRun& run, const UiRect& box, TextAnchor align) const;
};

class TextLayout {
 public:
  /// `maxWidth` ≤ 0: no wrapping. `lineSpacing` multiplies each line's height.
  /// `baseSize` gives empty lines their height.
  static TextLayoutResult Layout(const std::vector<TextSpan>& spans, float maxWidth, float lineSpacing,
                                 float baseSize);
  /// Keeps the lines that fit in `height` (at least none; whole lines only).
  static void Truncate(TextLayoutResult& layout, float height);
};

}  // namespace engine
