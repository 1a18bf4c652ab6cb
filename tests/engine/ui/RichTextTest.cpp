/*
 * Checks how RichText::Parse cuts marked-up text into styled spans, and what Plain and StripTags
 * make of the same markup. ExpectSpans parses an input from one fixed base style and compares the
 * spans in order with a list of Expected values. The cases cover tags that take effect, input that
 * must come back as written, and colour alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// The defaults repeat the base style in ExpectSpans, so an entry with only a text stands for
// unstyled text. Change the two together.
struct Expected {
  std::string text;
  std::string color;  // "" for the base colour
  float size = 14;
  bool bold = false;
};

void ExpectSpans(const std::string& input, const std::vector<Expected>& want) {
  const TextStyle base{Color::White, 14, false};
  const std::vector<TextSpan> got = RichText::Parse(input, base);
  // The loop indexes want by the size of got, so a different count has to end the helper here.
  ASSERT_EQ(got.size(), want.size()) << input;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, want[i].text) << input;
    EXPECT_EQ(got[i].style.color.ToHex(), want[i].color.empty() ? "#FFFFFF" : want[i].color) << input;
    EXPECT_EQ(got[i].style.size, want[i].size) << input;
    EXPECT_EQ(got[i].style.bold, want[i].bold) << input;
  }
}

TEST(RichText, HonouredTags) {
  ExpectSpans("Speed: <color=#FFB200>3.5</color>", {{"Speed: "}, {"3.5", "#FFB200"}});
  ExpectSpans("<color=\"#FFB200\">q</color>", {{"q", "#FFB200"}});
  ExpectSpans("<color='#777'>label</color>", {{"label", "#777777"}});
  ExpectSpans("<COLOR=#f00>x</Color>", {{"x", "#FF0000"}});
  ExpectSpans("<b>bold</b> plain", {{"bold", "", 14, true}, {" plain"}});
  // The shop's details head and the locked zombie row.
  ExpectSpans("<size=30><color=#AAA>Title</color></size>\nText", {{"Title", "#AAAAAA", 30}, {"\nText"}});
  ExpectSpans("Name\n<color=\"#FFB200\"><size=16>Unlock</size></color>",
              {{"Name\n"}, {"Unlock", "#FFB200", 16}});
  // An end tag brings back the style outside its pair: c returns to size 14 but is still bold.
  ExpectSpans("<b><size=20>a<color=#00FF00>b</color></size>c</b>",
              {{"a", "", 20, true}, {"b", "#00FF00", 20, true}, {"c", "", 14, true}});
}

TEST(RichText, AnythingElseShowsAsWritten) {
  const std::vector<std::string> literal = {
      "<i>x</i>",                  // unknown tags
      "<b>never closed",           // unclosed
      "closed </b> never opened",  // end without start
      "<color=#GG0000>x</color>",  // bad colour
      "<color=FFB200>x</color>",   // colour without #
      "<size=0>x</size>",          // bad size
      "<size=big>x</size>",
      "<color=\"#FFB200>x</color>",  // unmatched quote
      "a < b > c",
      "<>",
  };
  for (const std::string& s : literal) ExpectSpans(s, {{s}});
  // Only the pair that matches is honoured; the stray tag stays visible.
  ExpectSpans("<b><size=20>x</b></size>", {{"<b>"}, {"x</b>", "", 20}});
  ExpectSpans("<b><color=#FF0000>crossed</b></color>", {{"<b>"}, {"crossed</b>", "#FF0000"}});
  ExpectSpans("<<b>x</b>", {{"<"}, {"x", "", 14, true}});
}

TEST(RichText, TagAlphaMultipliesTheTextAlphaAndPlainModeKeepsTags) {
  const TextStyle faded{Color{1, 1, 1, 0.5f}, 14, false};
  const auto spans = RichText::Parse("<color=#FF000080>x</color>", faded);
  ASSERT_EQ(spans.size(), 1u);
  // Alpha 80 in hex is 128/255, about 0.502; times the style's 0.5 that gives 0.251.
  EXPECT_NEAR(spans[0].style.color.a, 0.25f, 0.01f);
  const auto plain = RichText::Plain("<b>Zed</b>", faded);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "<b>Zed</b>");
  // Only the pair that would be honoured is removed; the unknown tag stays in the text.
  EXPECT_EQ(RichText::StripTags("<b>Zed</b> <i>"), "Zed <i>");
}

}  // namespace
