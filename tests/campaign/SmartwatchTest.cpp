/*
 * Checks how the watch turns game numbers into text: first the Share function on its own, then a
 * watch and a status bar that read the same campaign health in one small hand-built scene.
 */
#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "campaign/Smartwatch.h"
#include "campaign/StatusBar.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "state/DO.h"

using namespace engine;

namespace {

class SmartwatchTest : public FreshProcessTest {};

TEST_F(SmartwatchTest, SharesAreWholePercentagesOverTheNumbers) {
  struct Case {
    float part, whole;
    const char* shown;
  };
  // Both the percentage and the numbers below it are rounded, so 87.5 of 100 gives 88% and 88/100.
  // A whole of 0 gives dashes and is never divided by.
  for (Case c : {Case{87.5f, 100, "88%\n<size=20>88/100</size>"},
                 {30, 30, "100%\n<size=20>30/30</size>"},
                 {0, 7, "0%\n<size=20>0/7</size>"},
                 {5, 0, "--"}}) {
    EXPECT_EQ(Smartwatch::Share(c.part, c.whole), c.shown) << c.part << "/" << c.whole;
  }
}

// The same health reads 87.5% on the status bar and 88% on the watch.
TEST_F(SmartwatchTest, HealthReadsRoundedOnTheWatchAndExactOnTheStatusBar) {
  Engine engine;
  DO::Campaign().playerHealth = 87.5f;
  GameObject* canvas = GameObject::Create("Canvas");
  Smartwatch* watch = Smartwatch::Build(canvas);
  watch->gameObject()->SetActive(true);
  auto* bar = GameObject::Create("StatusBar")->AddComponent<StatusBar>();
  bar->healthView = Ref<Text>(GameObject::Create("Health")->AddComponent<Text>());
  engine.RunFrames(2);
  // Health shows the bare percentage, without the second line of numbers that Share adds.
  EXPECT_EQ(watch->healthText->text, "88%");
  EXPECT_EQ(watch->armorText->text, "--");     // no player, no suit
  EXPECT_EQ(watch->capacityText->text, "--");  // and no gun
  EXPECT_EQ(bar->healthView->text, "87.5%");
}

}  // namespace
