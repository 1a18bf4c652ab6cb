#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "campaign/GameHud.h"
#include "campaign/ItemBar.h"
#include "campaign/ItemDetails.h"
#include "campaign/LastInput.h"
#include "engine/base/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "state/Item.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class WeaponHintTest : public GameFixture {
 protected:
  // A gun of the catalogue, as the player would hold it.
  Weapon* Gun(const std::string& item) {
    const GameObject* prefab = ItemBar::PrefabOf(item);
    EXPECT_NE(prefab, nullptr) << item;
    GameObject* o = prefab ? Templates::Instantiate(*prefab, nullptr) : nullptr;
    return o ? o->GetComponentInChildren<Weapon>(true) : nullptr;
  }
};

// What the weapon panel says: a gun that fires once a press says so, an empty magazine
// says how to reload; both in the words of the device used last.
TEST_F(WeaponHintTest, TheHintFollowsTheGunAndTheDevice) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  using D = LastInput::Device;
  struct Case {
    const char* gun;
    int ammo;
    D device;
    const char* hint;
  };
  for (Case c : {Case{"Glock17", 17, D::KeyboardMouse, "Semi-automatic \u00B7 click for each shot"},
                 Case{"Glock17", 17, D::Touch, "Semi-automatic \u00B7 tap for each shot"},
                 Case{"Glock17", 17, D::Gamepad, "Semi-automatic \u00B7 pull the trigger for each shot"},
                 Case{"M686", 6, D::KeyboardMouse, "Manual \u00B7 click for each shot"},
                 Case{"MAC11", 32, D::KeyboardMouse, ""},
                 Case{"M686", 0, D::KeyboardMouse, "Empty: press R to reload"},
                 Case{"MAC11", 0, D::Touch, "Empty: tap Reload"},
                 Case{"MAC11", 0, D::Gamepad, "Empty: press West (X) to reload"}}) {
    Weapon* gun = Gun(c.gun);
    ASSERT_NE(gun, nullptr) << c.gun;
    gun->ammo = c.ammo;
    LastInput::Set(c.device);
    EXPECT_EQ(GameHud::WeaponHint(gun), c.hint) << c.gun << " with " << c.ammo;
    gun->onReload = true;
    if (c.ammo == 0) {
      EXPECT_EQ(GameHud::WeaponHint(gun).find("Empty"), std::string::npos) << "a reload is on its way";
    }
  }
  EXPECT_EQ(GameHud::WeaponHint(nullptr), "");
}

// The device follows the input: a finger, a pad's button, then a key.
TEST_F(WeaponHintTest, TheLastDeviceIsTheLastOneUsed) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  using D = LastInput::Device;
  struct Step {
    InputEvent event;
    D device;
  };
  for (const Step& s : {Step{InputEvent::PointerDownEvent(1, {100, 100}), D::Touch},
                        Step{InputEvent::GamepadButtonEvent(0, GamepadButton::West, true), D::Gamepad},
                        Step{InputEvent::PointerMoveEvent(kMousePointer, {10, 10}), D::KeyboardMouse},
                        Step{InputEvent::GamepadButtonEvent(0, GamepadButton::West, false), D::KeyboardMouse},
                        Step{InputEvent::KeyDownEvent(Key::A), D::KeyboardMouse}}) {
    Input::Feed(s.event);
    engine.Frame(1.0f / 60);
    LastInput::Note();
    EXPECT_EQ(LastInput::device(), s.device);
  }
}

// The in-game help describes the controls of the device used last, and changes with it.
TEST_F(WeaponHintTest, TheHelpShowsTheLayoutOfTheDeviceInHand) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  const Text* help = game->introCanvas->Find("Box/Text")->GetComponent<Text>();
  struct Step {
    InputEvent event;
    const char* term;
  };
  for (const Step& s :
       {Step{InputEvent::KeyDownEvent(Key::F1), "HowToPlayText"},
        Step{InputEvent::GamepadButtonEvent(0, GamepadButton::South, true), "HowToPlayTextPad"},
        Step{InputEvent::PointerDownEvent(3, {200, 200}), "HowToPlayTextTouch"}}) {
    Input::Feed(s.event);
    engine.Frame(1.0f / 60);
    if (!game->introCanvas->activeSelf()) game->ShowIntro();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(help->text, Localization::Global().Localize(s.term)) << s.term;
  }
  EXPECT_NE(help->text.find("tap for each shot"), std::string::npos);
}

// The shop's card says how a gun fires: once a press (a bow too, not "1 rounds"), or its rate and rounds.
TEST_F(WeaponHintTest, TheShopCardSaysHowAGunFires) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  struct Case {
    const char* item;
    const char* has;
    const char* hasNot;
  };
  for (const Case& c :
       {Case{"Glock17", "click for each shot", "rounds"}, Case{"MAC11", "rounds", "for each shot"},
        Case{"HuntingBow", "click for each shot", "rounds"},
        Case{"GaussRifle", "Damage 60 ", "Damage 0 "}}) {  // a charge gun: its first stage, not 0
    const GameObject* gun = Templates::Get(std::string("Items/") + c.item);
    ASSERT_TRUE(gun) << c.item;
    const std::string card = ItemDetails::Summary(*gun->GetComponent<Item>());
    EXPECT_NE(card.find(c.has), std::string::npos) << c.item << ": " << card;
    EXPECT_EQ(card.find(c.hasNot), std::string::npos) << c.item << ": " << card;
  }
}

}  // namespace
