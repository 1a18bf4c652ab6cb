// Real SDL events, pushed into SDL's queue and polled back, through the
// translation into the game's input. No display needed: SDL's event queue
// and its virtual joysticks work without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlInputTranslate.h"

using namespace engine;

namespace {

constexpr SDL_TouchID kScreen = 77;  // the stand-in touch screen

class SdlInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); }
  void SetUp() override {
    SetTouchScreenQuery([](int64_t touch) { return touch == kScreen; });
    // A 1920x1200 window: the 16:9 view at 1.5 times, between bars 60 points high.
    metrics.windowWidth = 1920;
    metrics.windowHeight = 1200;
    metrics.scale = 1.5f;
    metrics.offsetY = 60;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    Drain();
    SetTouchScreenQuery(nullptr);
    CloseSdlGamepads();
    for (int index : virtualPads) SDL_JoystickDetachVirtual(index);
    Drain();
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Polls SDL's queue into the game the way the window's loop does; returns how many were input.
  int Drain() {
    SDL_Event e;
    int taken = 0;
    while (SDL_PollEvent(&e)) taken += TranslateSdlEvent(e, metrics) ? 1 : 0;
    return taken;
  }
  void Frame() {
    Drain();
    engine.Frame(1.0f / 60);
  }

  static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // A virtual game controller plugged in; returns its joystick once the game has opened it.
  SDL_Joystick* PlugPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    if (index < 0) return nullptr;
    virtualPads.push_back(index);
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    Frame();  // the added event opens it
    return SDL_JoystickFromInstanceID(id);
  }
  void Unplug(SDL_Joystick* joystick) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) {
        SDL_JoystickDetachVirtual(i);
        std::erase(virtualPads, i);
        break;
      }
    Frame();
  }
  void SetButton(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
    SDL_GameControllerUpdate();
    Frame();
  }

  Engine engine;
  ScreenMetrics metrics;
  std::vector<int> virtualPads;
};

TEST_F(SdlInputTest, KeysMapToTheGameKeysAndRepeatsAreNotNewPresses) {
  struct Case {
    SDL_Keycode sym;
    engine::Key key;
  };
  for (Case c :
       {Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_ESCAPE, Key::Escape},
        Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_TAB, Key::Tab},
        Case{SDLK_a, Key::A}, Case{SDLK_7, Key::Digit7}, Case{SDLK_LEFT, Key::Left},
        Case{SDLK_RCTRL, Key::Ctrl}, Case{SDLK_F1, Key::F1}}) {
    Push(Key(SDL_KEYDOWN, c.sym));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyName(c.key);
    Push(Key(SDL_KEYDOWN, c.sym, true));
    Frame();
    EXPECT_TRUE(Input::GetKey(c.key));
    EXPECT_FALSE(Input::GetKeyDown(c.key)) << KeyName(c.key) << ": a held key's repeat";
    Push(Key(SDL_KEYUP, c.sym));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << KeyName(c.key);
  }
  Push(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));
  EXPECT_EQ(Drain(), 0) << "a key the game has no name for is not input";
}

TEST_F(SdlInputTest, TheMouseMapsThroughTheLetterboxAndTouchMadeClicksAreDropped) {
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 600));  // the middle of the window
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_NEAR(Input::mousePosition().x, 640, 0.01f);
  EXPECT_NEAR(Input::mousePosition().y, 360, 0.01f);
  Push(MouseButton(SDL_MOUSEBUTTONUP, 0, 60));  // the view's top-left corner
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_NEAR(Input::mousePosition().x, 0, 0.01f);
  EXPECT_NEAR(Input::mousePosition().y, 0, 0.01f);

  // SDL's mouse events made from a touch: the finger events carry the touch.
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(Drain(), 0);
}

TEST_F(SdlInputTest, TwoFingersAtOnceAndTheMouseTouchDeviceDropped) {
  Push(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  Push(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);
  EXPECT_EQ(Input::touches()[1].fingerId, 1);
  EXPECT_NEAR(Input::touches()[0].position.x, 320, 0.01f);
  EXPECT_NEAR(Input::touches()[1].position.x, 960, 0.01f);
  EXPECT_NEAR(Input::touches()[0].position.y, 360, 0.01f);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the first finger is the primary pointer";

  Push(Finger(SDL_FINGERMOTION, 502, 0.8f, 0.6f));
  Push(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
  Frame();
  EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Ended);
  EXPECT_EQ(Input::touches()[1].phase, Touch::Phase::Moved);
  EXPECT_NEAR(Input::touches()[1].position.y, (0.6f * 1200 - 60) / 1.5f, 0.01f);
  Push(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[1].fingerId, 0) << "the lowest free id again";
  Push(Finger(SDL_FINGERUP, 502, 0.8f, 0.6f));
  Push(Finger(SDL_FINGERUP, 503, 0.5f, 0.5f));
  Frame();
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Fingers of a device that is not a touch screen, and those SDL makes from
  // mouse clicks (SDL calls its mouse touch device a touch screen).
  Push(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f, 12345));
  EXPECT_EQ(Drain(), 0);
  SetTouchScreenQuery([](int64_t) { return true; });
  Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_EQ(Drain(), 0);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // A finger that went down before the game saw it is ignored until it lifts.
  Push(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f));
  EXPECT_EQ(Drain(), 0);
}

TEST_F(SdlInputTest, AVirtualPadIsOpenedOnPlugInAndItsButtonsAndSticksArrive) {
  SDL_Joystick* pad = PlugPad();
  ASSERT_NE(pad, nullptr);
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
  EXPECT_TRUE(Input::GetGamepadActionDown(GamepadAction::Kick));
  SetButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
  SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::DPadDown));
  SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_GameControllerUpdate();
  Frame();
  EXPECT_NEAR(Input::GetMoveStick().x, 1, 0.01f);
  EXPECT_TRUE(Input::GetGamepadAction(GamepadAction::Attack)) << "the trigger pulled past half way";

  // Unplugged in the middle of it: nothing stays held.
  Unplug(pad);
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_FALSE(Input::GetGamepadAction(GamepadAction::Attack));
  EXPECT_EQ(Input::GetMoveStick().x, 0);

  // Plugged in again, it plays again.
  SDL_Joystick* again = PlugPad();
  ASSERT_NE(again, nullptr);
  SetButton(again, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::East));
  EXPECT_TRUE(Input::gamepadConnected());
}

}  // namespace
