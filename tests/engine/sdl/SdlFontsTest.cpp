// Fonts need SDL2_ttf only, no display: these run everywhere.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/sdl/SdlFonts.h"

using namespace engine;

namespace {

// Each case lists the pieces a text must be cut into, with the face for each. Neighbouring
// characters of one face stay together, spaces included, and the bold flag applies only where the
// fallback face is not needed. A broken byte comes back as a replacement character within the same
// piece.
TEST(SdlFontsTest, SplitsRunsByTheFaceThatHasTheGlyph) {
  SdlFonts fonts;
  ASSERT_TRUE(fonts.Open());
  struct Case {
    const char* text;
    bool bold;
    std::vector<std::pair<SdlFonts::Face, std::string>> pieces;
  };
  const Case cases[] = {
      {"Dead Lanes", false, {{SdlFonts::kRegular, "Dead Lanes"}}},
      {"玩家", false, {{SdlFonts::kFallback, "玩家"}}},
      {"第3天 Day",
       true,
       {{SdlFonts::kFallback, "第"},
        {SdlFonts::kBold, "3"},
        {SdlFonts::kFallback, "天"},
        {SdlFonts::kBold, " Day"}}},
      {"Größe €5", false, {{SdlFonts::kRegular, "Größe €5"}}},  // DejaVu has these
      {"bad \xC3 byte", false, {{SdlFonts::kRegular, "bad \xEF\xBF\xBD byte"}}},
  };
  // Reused for all the cases, so Split has to replace the old contents rather than append.
  std::vector<SdlFonts::Piece> out;
  for (const Case& c : cases) {
    fonts.Split(c.text, c.bold, out);
    // Must stop the test on a mismatch, as the loop below indexes both lists by the same count.
    ASSERT_EQ(out.size(), c.pieces.size()) << c.text;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].face, c.pieces[i].first) << c.text << " piece " << i;
      EXPECT_EQ(out[i].utf8, c.pieces[i].second) << c.text << " piece " << i;
    }
  }
}

TEST(SdlFontsTest, MeasuresWithRealMetricsAndRendersOneLine) {
  SdlFonts fonts;
  ASSERT_TRUE(fonts.Open());
  const Vec2 han = fonts.Measure("玩家", 40);
  // Two glyphs at size 40 make 80.
  EXPECT_NEAR(han.x, 80, 4);  // full-width glyphs: one em each
  const Vec2 narrow = fonts.Measure("iii", 40), wide = fonts.Measure("WWW", 40);
  EXPECT_LT(narrow.x, wide.x * 0.5f);  // proportional, unlike the headless estimate
  EXPECT_GT(fonts.Measure("Day", 40, true).x, fonts.Measure("Day", 40).x);
  // Width should grow in step with size; the tolerance allows for rounding of glyph widths.
  EXPECT_NEAR(fonts.Measure("Day", 20).x * 2, fonts.Measure("Day", 40).x, 3);
  EXPECT_GT(han.y, 40);

  SDL_Surface* s = fonts.Render("Day 玩家", 32, false);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->w, fonts.Measure("Day 玩家", 32).x, 2);
  // The caller owns the surface that Render returns. An empty text gives none, so nothing needs
  // freeing there.
  SDL_FreeSurface(s);
  EXPECT_EQ(fonts.Render("", 32, false), nullptr);
}

TEST(SdlFontsTest, MissingFontFilesAreLoggedAndTextFallsBackToTheEstimate) {
  // Paths hands out a reference to a shared list, so the real value is saved and put back for the
  // tests that follow.
  const std::vector<std::string> saved = SdlFonts::Paths();
  SdlFonts::Paths() = {"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttc"};
  {
    Log::Capture log;
    SdlFonts fonts;
    // The checks in this block are all EXPECT, because a failing ASSERT would return before the
    // paths are restored.
    EXPECT_FALSE(fonts.Open());
    EXPECT_TRUE(log.Contains("/nonexistent/a.ttf"));
    // One line is logged although all three files are missing.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(fonts.Measure("abc", 20), TextMetrics().Measure("abc", 20));
    EXPECT_EQ(fonts.Render("abc", 20, false), nullptr);
  }
  SdlFonts::Paths() = saved;
}

}  // namespace
