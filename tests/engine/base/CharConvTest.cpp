/*
 * Holds the portable number writers and reader against std::to_chars and std::from_chars, which
 * run beside them on the same input. Shortest text goes through one template helper, so double and
 * float values meet the same checks; parsing and fixed decimals have a test of their own. The
 * expected text is computed as the test runs, so the standard library must offer the
 * floating-point overloads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/CharConv.h"

// The browser build's stand-in for floating-point to_chars/from_chars, held to
// the standard library's own results on the desktop.
namespace engine {
namespace {

// The text is read back by std::from_chars, not by the portable reader, so a mistake shared by the
// portable pair cannot cancel itself out.
template <class F>
void ExpectRoundTrip(F value) {
  char buf[64];
  const auto written = portable::ToChars(buf, buf + sizeof buf, value);
  ASSERT_EQ(written.ec, std::errc());
  F back = 0;
  const auto read = std::from_chars(buf, written.ptr, back);
  EXPECT_EQ(read.ptr, written.ptr) << std::string(buf, written.ptr);
  // 0.0 == -0.0 holds, so a lost minus sign passes here and is caught by the text comparison
  // below.
  EXPECT_EQ(back, value) << std::string(buf, written.ptr);
  // The same text as the standard's: "100", not "1e+02"; "1e+21", not 22 digits.
  char standard[64];
  const auto shortest = std::to_chars(standard, standard + sizeof standard, value);
  EXPECT_EQ(std::string(buf, written.ptr), std::string(standard, shortest.ptr));
}

TEST(CharConvStandIn, ShortestTextReadsBackExactly) {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            100.0,
                            80.0,
                            0.1,
                            1.0 / 3.0,
                            123456.789,
                            1e-300,
                            2.5e300,
                            1e21,
                            -7.25,
                            0.016666668,
                            0.0001,
                            1234567.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
  for (double d : doubles) ExpectRoundTrip(d);
  const float floats[] = {0.0f,   0.1f,    100.0f, 1.0f / 3.0f, 0.016666668f,
                          1e-30f, 3.4e38f, -42.5f, 16777216.0f};
  for (float f : floats) ExpectRoundTrip(f);
}

TEST(CharConvStandIn, ParsesLikeTheStandard) {
  // Each text read by both: the same error, the same length read and, when read, the same value.
  const char* texts[] = {"0",      "1.5",   "-2.25e3", "1e-5", "  1", "+1", "",   "abc", "1.5x", "0x10",
                         "-0x1p3", "1e999", "inf",     "-inf", "nan", ".5", "5.", "1e",  "1e+"};
  for (const char* t : texts) {
    const std::string text = t;
    const char* end = text.data() + text.size();
    double mine = -1, standard = -1;
    const auto a = portable::FromChars(text.data(), end, mine);
    const auto b = std::from_chars(text.data(), end, standard);
    EXPECT_EQ(a.ec, b.ec) << "\"" << text << "\"";
    if (a.ec == std::errc() && b.ec == std::errc()) {
      EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "\"" << text << "\"";
      // NaN is unequal even to itself, so EXPECT_EQ would fail on two correct results.
      if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(mine)) << text;
      } else {
        EXPECT_EQ(mine, standard) << "\"" << text << "\"";
      }
    }
    float f = -1, g = -1;
    EXPECT_EQ(portable::FromChars(text.data(), end, f).ec, std::from_chars(text.data(), end, g).ec)
        << "\"" << text << "\" as float";
  }
}

TEST(CharConvStandIn, FixedDecimalsAreExact) {
  for (double v : {0.0, 1234.5, 0.1, 2.675, 1e22, 5e-324}) {
    // 1100 decimals reach past the last nonzero digit of 5e-324, which has 1074 of them. The
    // longest text is 1e22 with 1100 decimals: 23 digits, a point and 1100 more make 1124
    // characters, inside the 1600.
    for (int decimals : {0, 1, 2, 1100}) {
      static char mine[1600], standard[1600];
      const auto a = portable::ToCharsFixed(mine, mine + sizeof mine, v, decimals);
      const auto b =
          std::to_chars(standard, standard + sizeof standard, v, std::chars_format::fixed, decimals);
      ASSERT_EQ(a.ec, std::errc());
      EXPECT_EQ(std::string(mine, a.ptr), std::string(standard, b.ptr)) << v << " with " << decimals;
    }
  }
  // "1234.50" needs seven characters and the buffer has four, so the writer must report it instead
  // of running past the end.
  char tiny[4];
  EXPECT_EQ(portable::ToCharsFixed(tiny, tiny + sizeof tiny, 1234.5, 2).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace engine
