/*
 * Checks how sprite images are painted, finished, kept under a name and released. The canvas tests
 * paint shapes on small canvases and read single pixels back, allowing a small error where colours
 * are blended. The library tests register builder functions and look at what Get hands out, what
 * is logged and which textures can still be found. SpriteLibrary keeps its state between calls for
 * the whole process, so those tests share a fixture that resets it.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureRegistry.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares each channel within `eps`, because blending and storing a colour can round it. `what`
// names the case and the pixel in a failure.
void ExpectColor(Color got, Color want, float eps, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, eps) << what;
  EXPECT_NEAR(got.g, want.g, eps) << what;
  EXPECT_NEAR(got.b, want.b, eps) << what;
  EXPECT_NEAR(got.a, want.a, eps) << what;
}

// A pixel and the colour it should have. An alpha of 0 in `want` asks for full transparency only,
// whatever the other channels hold.
struct Spot {
  int x, y;
  Color want;
};
// `paint` draws on an empty canvas, and the spots are then read from the finished image, not from
// the canvas.
struct ShapeCase {
  const char* what;
  std::function<void(SpriteCanvas&)> paint;
  std::vector<Spot> spots;
};

// Pixel spot checks of each kind of shape and paint on a 40×40 canvas.
TEST(SpriteCanvasTest, ShapesAndPaints) {
  const Color clear = Color::Clear;
  const std::vector<ShapeCase> cases = {
      {"circle",
       [](SpriteCanvas& c) {
         // The circle spans 10 to 30 on both axes, so row 11 is inside while row 8 and column 31
         // are outside.
         c.Fill(Shape::Circle({20, 20}, 10), Paint::Solid(kRed));
       },
       {{20, 20, kRed}, {20, 11, kRed}, {20, 8, clear}, {31, 20, clear}, {5, 5, clear}}},
      {"rounded rectangle corners are cut",
       [](SpriteCanvas& c) { c.Fill(Shape::Rect(4, 4, 32, 20, 8), Paint::Solid(kBlue)); },
       {{20, 10, kBlue}, {5, 14, kBlue}, {4, 4, clear}, {35, 23, clear}, {20, 25, clear}}},
      {"capsule",
       [](SpriteCanvas& c) {
         // The radius is added around the segment: the shape reaches from x 6 to 34 and from y 16
         // to 24.
         c.Fill(Shape::Capsule({10, 20}, {30, 20}, 4), Paint::Solid(kRed));
       },
       {{20, 20, kRed}, {7, 20, kRed}, {20, 26, clear}, {3, 20, clear}}},
      {"triangle",
       [](SpriteCanvas& c) {
         // The two clear spots lie inside the triangle's bounding box but beyond its slanted
         // sides, so a plain box fill would fail.
         c.Fill(Shape::Polygon({{5, 35}, {35, 35}, {20, 5}}), Paint::Solid(kBlue));
       },
       {{20, 30, kBlue}, {20, 8, kBlue}, {6, 6, clear}, {34, 6, clear}}},
      {"ellipse",
       [](SpriteCanvas& c) {
         // The radii 15 and 5 give x 5 to 35 and y 15 to 25; row 12 would be inside if the two
         // were swapped.
         c.Fill(Shape::Ellipse({20, 20}, 15, 5), Paint::Solid(kRed));
       },
       {{8, 20, kRed}, {20, 17, kRed}, {20, 12, clear}, {36, 20, clear}}},
      {"linear gradient ends",
       [](SpriteCanvas& c) {
         // Colours are taken at pixel centres, so the first pixel is not pure red: 0.5 / 40 =
         // 0.0125 of the way to blue. Pixel 19 gives 19.5 / 40 = 0.4875.
         c.Fill(Shape::Rect(0, 0, 40, 40), Paint::Linear({0, 0}, kRed, {40, 0}, kBlue));
       },
       {{0, 20, {0.9875f, 0, 0.0125f, 1}},
        {39, 20, {0.0125f, 0, 0.9875f, 1}},
        {19, 5, {0.5125f, 0, 0.4875f, 1}}}},
      {"radial gradient",
       [](SpriteCanvas& c) {
         // The centre of pixel 20, 20 is about 0.71 away from the gradient's centre, and 0.71 / 20
         // takes 0.035 off the alpha. Pixel 30, 20 is about 10.5 away, which leaves 0.475.
         c.Fill(Shape::Circle({20, 20}, 20), Paint::Radial({20, 20}, 20, Color::White, {1, 1, 1, 0}));
       },
       {{20, 20, {1, 1, 1, 0.965f}}, {30, 20, {1, 1, 1, 0.475f}}}},
      {"outline leaves the inside empty",
       [](SpriteCanvas& c) {
         // Pixel 20, 8 is about 11.5 from the centre and so on the line; 20, 4 is about 15.5 away,
         // outside it.
         c.Stroke(Shape::Circle({20, 20}, 12), 2, Paint::Solid(kRed));
       },
       {{20, 8, kRed}, {20, 20, clear}, {20, 4, clear}}},
      {"paint over paint",
       [](SpriteCanvas& c) {
         c.Fill(Shape::Rect(0, 0, 40, 40), Paint::Solid(kRed));
         // Half-transparent blue over opaque red mixes the colours half and half, and the alpha
         // stays 1.
         c.Fill(Shape::Rect(0, 0, 20, 40), Paint::Solid({0, 0, 1, 0.5f}));
       },
       {{10, 10, {0.5f, 0, 0.5f, 1}}, {30, 10, kRed}}},
  };
  for (const ShapeCase& c : cases) {
    SpriteCanvas canvas(40, 40);
    c.paint(canvas);
    const SpriteImage img = canvas.Finish("Test");
    for (const Spot& s : c.spots) {
      Color got = img.PixelAt(s.x, s.y);
      // Only the alpha is compared here, because Finish may give a transparent pixel the colour of
      // its painted neighbour.
      if (s.want.a == 0) {
        EXPECT_EQ(got.a, 0) << c.what << " at " << s.x << "," << s.y;
      } else {
        ExpectColor(got, s.want, 0.02f,
                    std::string(c.what) + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
      }
    }
  }
}

TEST(SpriteCanvasTest, EdgesAreAntialiasedAndShadowsSoft) {
  SpriteCanvas c(40, 40);
  // The rectangle runs from x 10.5 to 20.5, so pixels 10 and 20 are each half covered.
  c.Fill(Shape::Rect(10.5f, 0, 10, 40), Paint::Solid(Color::White));
  EXPECT_NEAR(c.PixelAt(10, 5).a, 0.5f, 0.01f);  // the edge runs through the pixel's middle
  EXPECT_NEAR(c.PixelAt(20, 5).a, 0.5f, 0.01f);

  SpriteCanvas s(60, 60);
  s.Shadow(Shape::Circle({30, 30}, 10), {4, 0}, 6, {0, 0, 0, 1});
  // The offset of 4 moves the shadow's centre to x 34 and its right edge to 44; 49 is further out,
  // where the blur has faded more.
  const float centre = s.PixelAt(34, 30).a, edge = s.PixelAt(44, 30).a, out = s.PixelAt(49, 30).a;
  EXPECT_NEAR(centre, 1, 0.01f);
  EXPECT_GT(edge, 0.3f);  // half way down on the shape's own edge
  EXPECT_LT(edge, 0.7f);
  EXPECT_LT(out, edge);
  EXPECT_EQ(s.PixelAt(60 - 1, 30).a, 0);
}

// Transparent pixels next to paint take its colour so filtering does not draw dark fringes.
TEST(SpriteCanvasTest, FinishBleedsColourIntoTransparentNeighbours) {
  SpriteCanvas c(8, 8);
  c.Fill(Shape::Rect(2, 2, 4, 4), Paint::Solid({0, 1, 0, 1}));
  // At 4 pixels per unit the 8 pixels make 2 world units.
  SpriteImage img = c.Finish("Bleed", {0.5f, 0}, 4);
  EXPECT_EQ(img.width, 8);
  EXPECT_EQ(img.pixels.size(), 8u * 8u * 4u);
  EXPECT_FLOAT_EQ(img.worldSize().x, 2);
  EXPECT_EQ(img.pivot, (Vec2{0.5f, 0}));
  // Column 1 is just left of the square, which starts at column 2: still transparent, but already
  // green.
  const Color beside = img.PixelAt(1, 3);
  EXPECT_EQ(beside.a, 0);
  EXPECT_NEAR(beside.g, 1, 0.01f);
  // Reading outside the image gives the clear colour instead of a neighbouring row's pixel.
  EXPECT_EQ(img.PixelAt(-1, 0), Color::Clear);
}

// What a test registers goes with it.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  // Runs even when a check has failed, so a name registered by one test cannot reach the next.
  void TearDown() override { SpriteLibrary::Reset(); }
};

// Covers a name's whole life: built once and shared, replaced by a second Register, and logged
// once when unknown.
TEST_F(SpriteLibraryTest, BuildsOnceByNameAndReportsUnknownNames) {
  int builds = 0;
  SpriteLibrary::Register("Test/Lamp", [&] {
    ++builds;
    SpriteCanvas c(4, 8);
    c.Clear(Color::White);
    return c.Finish("");
  });
  Sprite a = SpriteLibrary::Get("Test/Lamp");
  Sprite b = SpriteLibrary::Get("Test/Lamp");
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.name(), "Test/Lamp");
  EXPECT_NE(a.texture(), 0u);
  // The registry must give back the very image the sprite holds, not an equal copy.
  EXPECT_EQ(TextureRegistry::Find(a.texture()).get(), a.image());

  // Registering a name again drops the built sprite, so the next Get runs the new builder. The
  // sprite handed out earlier keeps its own image and texture id.
  SpriteLibrary::Register("Test/Lamp", [&] {
    ++builds;
    SpriteCanvas c(2, 2);
    return c.Finish("");
  });
  Sprite c = SpriteLibrary::Get("Test/Lamp");
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(c == a);
  EXPECT_NE(c.texture(), a.texture());  // ids are never reused

  Log::Capture log;
  EXPECT_FALSE(SpriteLibrary::Get("Test/Missing"));
  EXPECT_FALSE(SpriteLibrary::Get("Test/Missing"));
  EXPECT_EQ(log.lines().size(), 1u);
  // A builder that returns an empty image yields no sprite, and the log names it.
  SpriteLibrary::Register("Test/Broken", [] { return SpriteImage{}; });
  EXPECT_FALSE(SpriteLibrary::Get("Test/Broken"));
  EXPECT_TRUE(log.Contains("Test/Broken"));

  // The list is in name order, not order of registration. It holds Test/Broken although that gives
  // no sprite, but not Test/Missing, which was only asked for.
  EXPECT_EQ(SpriteLibrary::ListFolder("Test/"), (std::vector<std::string>{"Test/Broken", "Test/Lamp"}));
  EXPECT_TRUE(SpriteLibrary::Get("Engine/Glow"));
}

TEST_F(SpriteLibraryTest, ResetKeepsOnlyTheBuiltInsAndReportsAgain) {
  SpriteLibrary::Register("Test/Lamp", [] {
    SpriteCanvas c(4, 8);
    c.Clear(Color::White);
    return c.Finish("");
  });
  const Sprite lamp = SpriteLibrary::Get("Test/Lamp");
  // A family can be claimed once; the second claim is refused until Reset frees it.
  EXPECT_TRUE(SpriteLibrary::ClaimFamily("Test"));
  EXPECT_FALSE(SpriteLibrary::ClaimFamily("Test"));
  {
    // This first report goes to a capture of its own, so the one at the end counts only what is
    // logged after the Reset.
    Log::Capture log;
    EXPECT_FALSE(SpriteLibrary::Get("Test/Missing"));
  }
  SpriteLibrary::Reset();
  EXPECT_FALSE(SpriteLibrary::Has("Test/Lamp"));
  for (const char* builtIn : {"Engine/White", "Engine/Circle", "Engine/Glow"})
    EXPECT_TRUE(SpriteLibrary::Get(builtIn)) << builtIn;
  EXPECT_TRUE(SpriteLibrary::ClaimFamily("Test"));
  EXPECT_TRUE(lamp);  // a sprite handed out keeps its image
  EXPECT_EQ(TextureRegistry::Find(lamp.texture()).get(), lamp.image());
  Log::Capture log;
  EXPECT_FALSE(SpriteLibrary::Get("Test/Missing"));
  EXPECT_EQ(log.lines().size(), 1u);
}

// The registry does not keep an image alive by itself: once the only sprite goes out of scope, its
// id finds nothing.
TEST_F(SpriteLibraryTest, TexturesLiveAsLongAsTheirSprites) {
  TextureId id;
  {
    SpriteCanvas c(2, 2);
    Sprite s = Sprite::Make(c.Finish("Temp"));
    id = s.texture();
    EXPECT_NE(TextureRegistry::Find(id), nullptr);
  }
  EXPECT_EQ(TextureRegistry::Find(id), nullptr);
  EXPECT_EQ(TextureRegistry::Find(0), nullptr);
}

}  // namespace
