// Rich-text markup from outside text (translations, names typed by players).
//
// Properties: parsing never crashes; the runs, put together, are exactly the
// text with its honoured tags removed; no run is empty and neighbouring runs
// differ in style; every style is the base or one a tag can make; a text
// without '<' is one run of itself; the plain form is the text unchanged.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/ui/RichText.h"

using engine::RichText;
using engine::TextSpan;
using engine::TextStyle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  TextStyle base;
  base.color = engine::Color{0.25f, 0.5f, 0.75f, 0.5f};
  base.size = 18;
  const std::vector<TextSpan> spans = RichText::Parse(text, base);

  std::string shown;
  for (size_t i = 0; i < spans.size(); ++i) {
    const TextSpan& s = spans[i];
    FUZZ_CHECK(!s.text.empty(), "an empty run at " + std::to_string(i));
    if (i > 0)
      FUZZ_CHECK(!(spans[i - 1].style == s.style),
                 "two neighbouring runs share a style at " + std::to_string(i));
    FUZZ_CHECK(s.style.size == base.size || (s.style.size > 0 && s.style.size <= 500),
               "a size no tag allows: " + std::to_string(s.style.size));
    FUZZ_CHECK(std::isfinite(s.style.color.r) && std::isfinite(s.style.color.a) && s.style.color.a >= 0 &&
                   s.style.color.a <= base.color.a,
               "a colour alpha beyond the text's");
    shown += s.text;
  }
  FUZZ_CHECK(shown == RichText::StripTags(text), "the runs do not spell the stripped text");
  FUZZ_CHECK(shown.size() <= text.size(), "parsing made the text longer");
  if (text.find('<') == std::string::npos) FUZZ_CHECK(shown == text, "a text without tags changed");

  const std::vector<TextSpan> plain = RichText::Plain(text, base);
  FUZZ_CHECK(
      text.empty() ? plain.empty() : (plain.size() == 1 && plain[0].text == text && plain[0].style == base),
      "the plain form is not the text itself");
  return 0;
}
