#pragma once
// The rich-text markup of UI texts, turned into runs of one style each.
//
// Tags (names in any case):
//   <color=#RRGGBB> … </color>   also #RGB, #RRGGBBAA, #RGBA, and the value in
//   <color="#FFB200"> … </color>  double or single quotes; the tag's alpha is
//                                 multiplied with the text's
//   <size=20> … </size>          font size in canvas units (0 < size ≤ 500)
//   <b> … </b>                   bold
// Tags nest. A tag is honoured only when it is well formed and closed by its
// own end tag at the same nesting level; anything else (an unknown tag, a bad
// value, a tag left open, an end tag without its start) is shown as written.
// Line breaks are "\n" characters in the text itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct TextStyle {
  Color color = Color::White;
  float size = 14;
  bool bold = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
  std::string text;
  TextStyle style;
};

class RichText {
 public:
  /// Runs of the marked-up text; neighbouring runs differ in style.
  static std::vector<TextSpan> Parse(std::string_view text, const TextStyle& base);
  /// The text as one run, tags and all.
  static std::vector<TextSpan> Plain(std::string_view text, const TextStyle& base);
  /// The text without its honoured tags (what Parse would show), in one string.
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
