// A player with only a gamepad, and one with only a keyboard, from the main
// menu through the real screens to the end of day 1's first wave: the focus
// on the menu, the day, fighting, the pause panel and back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "app/AutoPilot.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class PadAndKeysPlayTest : public GameFixture {
 protected:
  void Frame() { engine.Frame(1.0f / 60); }
  // Runs frames until `done` or `seconds` of game time have passed; true when done.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine.clock().unscaledTime + seconds;
    while (!done()) {
      if (engine.clock().unscaledTime > end) return false;
      Frame();
    }
    return true;
  }
  void Pad(GamepadButton b) {
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, true));
    Frame();
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, false));
    Frame();
  }
  void Axis(GamepadAxis a, float v) { Input::Feed(InputEvent::GamepadAxisEvent(0, a, v)); }
  void Key(engine::Key k) {
    Input::Feed(InputEvent::KeyDownEvent(k));
    Frame();
    Input::Feed(InputEvent::KeyUpEvent(k));
    Frame();
  }
  static std::string Focus() {
    GameObject* f = UiSystem::Instance().navigationFocus();
    return f ? f->name() : "";
  }
  static CampaignGame* Game() { return CampaignGame::Find(); }
  static bool FirstWaveRunning() {
    CampaignGame* g = Game();
    return g && g->waveCount == 1 && !g->zombies.empty();
  }
  static bool FirstWaveOver() {
    CampaignGame* g = Game();
    return g && g->waveCount >= 1 && g->isWaveCleared;
  }
  // The nearest living zombie in front of the player, or nullptr.
  static Zombie* Target() {
    CampaignGame* g = Game();
    Player* p = Player::Find();
    if (!g || !p) return nullptr;
    Zombie* best = nullptr;
    for (const Ref<Zombie>& z : g->zombies) {
      if (!AutoPilot::Alive(z.get())) continue;
      if (!best || z->transform().position().x < best->transform().position().x) best = z.get();
    }
    return best;
  }
};

TEST_F(PadAndKeysPlayTest, APadAloneStartsADayFightsPausesAndResumes) {
  engine.screens().Load("Main");
  for (int i = 0; i < 30; ++i) Frame();

  // The menu: the first push shows the focus on the main action, South presses it.
  Pad(GamepadButton::DPadDown);
  ASSERT_TRUE(UiSystem::Instance().navigationFocusShown());
  EXPECT_EQ(Focus(), "NewCampaign") << "a fresh install has nothing to continue";
  Pad(GamepadButton::South);
  ASSERT_TRUE(RunUntil(FirstWaveRunning, 15)) << "day 1 starts from the menu";

  // Fire: the right stick aims at the nearest zombie, the right trigger holds the trigger.
  Player* player = Player::Find();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->weapon.get(), nullptr);
  const int loaded = player->weapon->ammo;
  auto aimAndFire = [&] {
    Zombie* z = Target();
    PlayerBody* body = player->body.get();
    if (z && body && body->gunPivot) {
      const Vec2 d = AutoPilot::AimPoint(*z, false) - body->gunPivot->transform().position().xy();
      const Vec2 dir = d.Normalized();
      Axis(GamepadAxis::RightX, dir.x);
      Axis(GamepadAxis::RightY, -dir.y);  // the device's y points down
    }
    Weapon* w = player->weapon.get();
    const bool empty = w && w->ammo == 0 && !w->onReload;
    Axis(GamepadAxis::RightTrigger, empty ? 0.0f : 1.0f);
    if (empty) {
      Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::West, true));
      Frame();
      Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::West, false));
    }
    return false;
  };
  RunUntil([&] { return aimAndFire() || player->weapon->ammo < loaded; }, 1);
  for (int i = 0; i < 30; ++i) {
    aimAndFire();
    Frame();
  }
  EXPECT_LT(player->weapon->ammo, loaded) << "the trigger fired the gun";
  Axis(GamepadAxis::RightTrigger, 0);
  Frame();

  // Pause with Start: the panel's focus is on Resume, and South resumes without kicking.
  Pad(GamepadButton::Start);
  ASSERT_TRUE(Game()->isPaused());
  EXPECT_EQ(Focus(), "Resume");
  Pad(GamepadButton::South);
  EXPECT_FALSE(Game()->isPaused());
  EXPECT_FALSE(player->IsKicking()) << "the press that resumed is not a kick as well";

  // On to the end of the first wave.
  EXPECT_TRUE(RunUntil(
      [&] {
        aimAndFire();
        return FirstWaveOver() || player->isDead;
      },
      120));
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(Game()->zombieKillCount, 3) << "the first wave's three";
}

}  // namespace

namespace {

TEST_F(PadAndKeysPlayTest, KeysAloneStartADayFightPauseAndResume) {
  engine.screens().Load("Main");
  for (int i = 0; i < 30; ++i) Frame();
  Key(Key::Down);
  ASSERT_TRUE(UiSystem::Instance().navigationFocusShown());
  EXPECT_EQ(Focus(), "NewCampaign");
  Key(Key::Up);
  // (the shipped data configures no outside link, so Quit is the last button)
  EXPECT_EQ(Focus(), "Quit") << "nothing above: round to the last in layout order";
  Key(Key::Down);
  EXPECT_EQ(Focus(), "NewCampaign");
  Key(Key::Enter);
  ASSERT_TRUE(RunUntil(FirstWaveRunning, 15)) << "day 1 starts from the menu";
  Player* player = Player::Find();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->weapon.get(), nullptr);

  // F held fires straight ahead; R reloads an empty gun.
  bool firing = false;
  auto fight = [&] {
    Weapon* w = player->weapon.get();
    const bool empty = w && w->ammo == 0 && !w->onReload;
    const bool fire = Target() && !empty;
    if (fire != firing) Input::Feed(fire ? InputEvent::KeyDownEvent(Key::F) : InputEvent::KeyUpEvent(Key::F));
    firing = fire;
    if (empty) {
      Input::Feed(InputEvent::KeyDownEvent(Key::R));
      Frame();
      Input::Feed(InputEvent::KeyUpEvent(Key::R));
    }
  };
  const int loaded = player->weapon->ammo;
  for (int i = 0; i < 40; ++i) {
    fight();
    Frame();
  }
  EXPECT_LT(player->weapon->ammo, loaded) << "the attack key fired the gun";
  if (firing) Input::Feed(InputEvent::KeyUpEvent(Key::F));
  firing = false;

  // Escape pauses; the focus is on Resume; Space presses it without kicking.
  Key(Key::Escape);
  ASSERT_TRUE(Game()->isPaused());
  EXPECT_EQ(Focus(), "Resume");
  Key(Key::Down);
  EXPECT_EQ(Focus(), "Help");
  Key(Key::Up);
  Key(Key::Space);
  EXPECT_FALSE(Game()->isPaused());
  EXPECT_FALSE(player->IsKicking()) << "the press that resumed is not a kick as well";

  EXPECT_TRUE(RunUntil(
      [&] {
        fight();
        return FirstWaveOver() || player->isDead;
      },
      120));
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(Game()->zombieKillCount, 3) << "the first wave's three";
}

// A new player's offer of help holds the first wave until it is answered: with the pad too.
TEST_F(PadAndKeysPlayTest, APadAnswersTheOfferOfHelp) {
  prefs->SetInt("IntroShown", 0);
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  ASSERT_TRUE(RunUntil(
      [] { return Game() && Game()->checkIntroCanvas && Game()->checkIntroCanvas->activeSelf(); }, 10));
  Pad(GamepadButton::DPadLeft);  // shows the focus
  EXPECT_EQ(Focus(), "Show") << "the offer starts on its help button";
  Pad(GamepadButton::South);
  ASSERT_TRUE(Game()->introCanvas->activeSelf()) << "the help opened";
  EXPECT_EQ(Focus(), "Close");
  Pad(GamepadButton::East);  // back closes it
  EXPECT_FALSE(Game()->introCanvas->activeSelf());
  EXPECT_TRUE(RunUntil(FirstWaveRunning, 15)) << "answered: the first wave comes";
}

}  // namespace
