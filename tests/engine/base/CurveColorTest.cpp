/*
 * Checks how curves, colours and gradients are evaluated and how they are read from and written to
 * JSON or hex text. Results are compared with values worked out by hand, and written JSON is read
 * back and evaluated again. The readers report trouble through their return value and an error
 * text, and a failed read has to leave the target as it was.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Json::parse throws on malformed text, so the error cases below are valid JSON with the wrong
// shape.
Json J(const char* text) {
  return Json::parse(text);
}

TEST(Curve, LinearIsAStraightLineClampedOutside) {
  // The slope is (20 - 10) / (3 - 1) = 5 per unit, so time 1.5 gives 10 + 2.5 = 12.5.
  const Curve c = Curve::Linear(1, 10, 3, 20);
  const std::pair<float, float> cases[] = {{-5, 10},      {1, 10}, {1.5f, 12.5f}, {2, 15},
                                           {2.5f, 17.5f}, {3, 20}, {9, 20}};
  for (const auto& [t, v] : cases) EXPECT_NEAR(c.Evaluate(t), v, 1e-5f) << t;
  EXPECT_EQ(Curve::Linear(2, 0, 2, 5).Evaluate(2), 5);  // zero-length: a step
}

TEST(Curve, ConstantAndEmpty) {
  EXPECT_EQ(Curve::Constant(3.5f).Evaluate(-100), 3.5f);
  EXPECT_EQ(Curve::Constant(3.5f).Evaluate(100), 3.5f);
  EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Curve, HermiteUsesTheTangents) {
  Curve flat;  // ease in and out
  flat.AddKey(1, 1, 0, 0);
  flat.AddKey(0, 0, 0, 0);  // out of order on purpose
  EXPECT_EQ(flat.keys().front().time, 0);
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
  // With flat tangents the curve from 0 to 1 is 3s^2 - 2s^3; at s = 0.25 that is 0.1875 - 0.03125
  // = 0.15625.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);

  // Both key values are 0, so the height between them comes from the out-tangent alone: 0.125 * 2
  // * 4 = 1 at the middle.
  Curve steep;
  steep.AddKey(0, 0, 0, 4);
  steep.AddKey(2, 0, 0, 0);
  // h10 * dt * out = (s^3 - 2s^2 + s) * 2 * 4 at s = 0.5
  EXPECT_NEAR(steep.Evaluate(1), 1.0f, 1e-6f);
}

TEST(Curve, JsonAutoTangentsAndFullKeys) {
  Curve c;
  std::string error;
  ASSERT_TRUE(Curve::FromJson(J("[[0,0],[2,4]]"), c, &error)) << error;
  EXPECT_NEAR(c.Evaluate(0.5f), 1, 1e-5f);  // two auto keys: straight line
  EXPECT_NEAR(c.Evaluate(1.5f), 3, 1e-5f);

  ASSERT_TRUE(Curve::FromJson(J("[[0,0],[1,1],[2,0]]"), c, &error)) << error;
  EXPECT_EQ(c.keys()[1].inTangent, 0);  // peak: slope between neighbours is 0
  // An end key has one neighbour and takes the slope of that segment: 1 going up, -1 coming down.
  EXPECT_EQ(c.keys()[0].outTangent, 1);
  EXPECT_EQ(c.keys()[2].inTangent, -1);

  // Four numbers give time, value, in-tangent and out-tangent, and the tangents are kept as
  // written.
  ASSERT_TRUE(Curve::FromJson(J("[[0,1,0,0],[1,2,5,6]]"), c, &error)) << error;
  EXPECT_EQ(c.keys()[1].inTangent, 5);
  EXPECT_EQ(c.keys()[1].outTangent, 6);

  Curve back;
  ASSERT_TRUE(Curve::FromJson(c.ToJson(), back, &error)) << error;
  EXPECT_EQ(back.Evaluate(0.3f), c.Evaluate(0.3f));
}

TEST(Curve, JsonErrorsLeaveTheCurve) {
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "curve: expected an array of keys, got object"},
      {"[[0]]", "curve key 0: expected [time, value] or [time, value, in, out]"},
      {"[[0,1,2]]", "curve key 0: expected [time, value] or [time, value, in, out]"},
      {"[[0,\"a\"]]", "curve key 0: element 1 is not a float"},
      {"[[1,0],[0.5,1]]", "curve key 1: time 0.5 is before the previous key's 1"},
  };
  for (const auto& [text, expected] : cases) {
    // A constant 7 shows at once whether a failed read has touched the target.
    Curve c = Curve::Constant(7);
    std::string error;
    EXPECT_FALSE(Curve::FromJson(J(text), c, &error)) << text;
    EXPECT_EQ(error, expected);
    EXPECT_EQ(c.Evaluate(0), 7);
  }
}

TEST(Color, HexForms) {
  // Short forms double each digit, so 7 becomes 0x77 = 119 and 8 becomes 0x88 = 136. Alpha is 1
  // when the text has none.
  const std::pair<const char*, Color> cases[] = {
      {"#FFB200", {1, 178 / 255.0f, 0, 1}},
      {"#777", {119 / 255.0f, 119 / 255.0f, 119 / 255.0f, 1}},
      {"#aaa", {170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1}},
      {"#FF000080", {1, 0, 0, 128 / 255.0f}},
      {"#0F08", {0, 1, 0, 136 / 255.0f}},
  };
  for (const auto& [text, color] : cases) {
    auto parsed = Color::ParseHex(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, color) << text;
  }
  for (const char* bad : {"", "FFB200", "#", "#FFB20", "#GGGGGG", "#FFB200FF00", "# FFB200"}) {
    EXPECT_FALSE(Color::ParseHex(bad)) << bad;
  }
  // Captures the log, since the fallback colour alone would not show that the bad text was
  // reported.
  Log::Capture log;
  EXPECT_EQ(Color::FromHex("nope", Color::Red), Color::Red);
  EXPECT_TRUE(log.Contains("nope"));
}

TEST(Color, ToHexRoundTripAndLerp) {
  EXPECT_EQ(Color::FromHex("#FFB200").ToHex(), "#FFB200");
  EXPECT_EQ(Color::FromHex("#12345678").ToHex(), "#12345678");
  // Channels are clamped first, then rounded: 2 becomes FF, -1 becomes 00, and 0.5 * 255 = 127.5
  // goes up to 128 = 80. Full alpha is left out of the text.
  EXPECT_EQ((Color{2, -1, 0.5f, 1}).ToHex(), "#FF0080");
  EXPECT_EQ(Color::Clear.ToHex(), "#00000000");
  const Color a{0.1f, 0.2f, 0.3f, 0.4f};
  const Color b{0.7f, 0.9f, 0.13f, 1};
  EXPECT_EQ(Color::Lerp(a, b, 0), a);
  EXPECT_EQ(Color::Lerp(a, b, 1), b);
  // t is clamped to 0..1, so 5 gives the end colour and does not extrapolate.
  EXPECT_EQ(Color::Lerp(a, b, 5), b);
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
  Gradient g;
  g.AddColorKey(0, Color::Red);
  g.AddColorKey(1, Color{0, 0, 1, 1});
  g.AddAlphaKey(0.5f, 1);
  g.AddAlphaKey(1, 0);
  EXPECT_EQ(g.Evaluate(-1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(g.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 1}));
  // At 0.75 the colour is three quarters of the way from red to blue, while alpha is halfway
  // between its own keys at 0.5 and 1.
  EXPECT_EQ(g.Evaluate(0.75f), (Color{0.25f, 0, 0.75f, 0.5f}));
  EXPECT_EQ(g.Evaluate(2), (Color{0, 0, 1, 0}));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White);
}

TEST(Gradient, Json) {
  Gradient g;
  std::string error;
  ASSERT_TRUE(
      Gradient::FromJson(J(R"({"colors":[[0,"#FF0000"],[1,"#0000FF"]],"alphas":[[0,1],[1,0]]})"), g, &error))
      << error;
  EXPECT_EQ(g.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
  Gradient back;
  ASSERT_TRUE(Gradient::FromJson(g.ToJson(), back, &error)) << error;
  EXPECT_EQ(back.Evaluate(0.25f), g.Evaluate(0.25f));
  // Both lists are optional. Leaving them out succeeds and resets the gradient to plain white; the
  // keys read earlier do not stay.
  ASSERT_TRUE(Gradient::FromJson(J("{}"), back, &error));
  EXPECT_EQ(back.Evaluate(0.5f), Color::White);

  // In order: not an object, colours not in an array, a colour that is not hex, a time beyond 1,
  // times going backwards, and an alpha given as a string.
  const char* bad[] = {"[]",
                       R"({"colors":{}})",
                       R"({"colors":[[0,"red"]]})",
                       R"({"colors":[[2,"#FFF"]]})",
                       R"({"alphas":[[0.5,1],[0.2,1]]})",
                       R"({"alphas":[[0,"1"]]})"};
  for (const char* text : bad) {
    Gradient keep = Gradient::TwoColors(Color::Black, Color::White);
    EXPECT_FALSE(Gradient::FromJson(J(text), keep, &error)) << text;
    // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(error.rfind("gradient: ", 0), 0u) << error;
    EXPECT_EQ(keep.Evaluate(1), Color::White);
  }
}

}  // namespace
}  // namespace engine
