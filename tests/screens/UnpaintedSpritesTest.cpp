// A run that shows no picture builds its sprites unpainted: each must be the
// sprite the window shows in every way the game can see (size, pivot, scale),
// only transparent, and switching back paints them again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

class UnpaintedSpritesTest : public GameFixture {};

TEST_F(UnpaintedSpritesTest, EverySpriteHasItsPaintedSize) {
  // The menu, a day and the playground register the game's sprite families.
  for (const char* screen : {"Main", "CampaignGame", "PlaygroundGame"}) {
    engine.screens().Load(screen);
    engine.RunGameSeconds(1);
  }
  const std::vector<std::string> names = SpriteLibrary::ListFolder("");
  ASSERT_GT(names.size(), 50u);
  std::map<std::string, Sprite> painted;
  for (const std::string& name : names) painted[name] = SpriteLibrary::Get(name);

  SpriteLibrary::SetUnpainted(true);
  for (const std::string& name : names) {
    const Sprite s = SpriteLibrary::Get(name);
    const SpriteImage* want = painted[name].image();
    ASSERT_TRUE(s && want) << name;
    EXPECT_FALSE(s == painted[name]) << name << ": built anew";
    EXPECT_EQ(s.image()->width, want->width) << name;
    EXPECT_EQ(s.image()->height, want->height) << name;
    EXPECT_EQ(s.pivot().x, want->pivot.x) << name;
    EXPECT_EQ(s.pivot().y, want->pivot.y) << name;
    EXPECT_EQ(s.image()->pixelsPerUnit, want->pixelsPerUnit) << name;
    EXPECT_EQ(s.image()->PixelAt(want->width / 2, want->height / 2).a, 0) << name << ": not painted";
  }

  SpriteLibrary::SetUnpainted(false);
  int opaque = 0;
  for (const std::string& name : names) {
    const SpriteImage* img = SpriteLibrary::Get(name).image();
    ASSERT_NE(img, nullptr) << name;
    EXPECT_EQ(img->pixels, painted[name].image()->pixels) << name << ": painted again as before";
    opaque += img->PixelAt(img->width / 2, img->height / 2).a > 0;
  }
  EXPECT_GT(opaque, int(names.size()) / 2);
}

}  // namespace
