/*
 * Feeds hand-made device events to the input layer and checks what game code reads frame by frame,
 * then checks key names and the window-to-view mapping. Input::Feed only queues; the engine's next
 * frame applies the queue, so a test feeds, runs a frame and then asserts. Press and release edges
 * last one frame, while held state stays until a release, a focus loss or a removed device ends
 * it. Input and Screen are static, so tests lean on a new Engine or an explicit reset for a known
 * start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  void Frame() { engine.Frame(1.0f / 60); }
  // Gives the event a frame of its own. Tests that need several events in one frame call Feed
  // themselves.
  void FeedFrame(const InputEvent& e) {
    Input::Feed(e);
    Frame();
  }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Input::Feed(InputEvent::KeyDownEvent(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space)) << "events wait for the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::anyKeyDown());
  // Auto-repeat of the held key is no new press.
  FeedFrame(InputEvent::KeyDownEvent(Key::Space, true));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  FeedFrame(InputEvent::KeyUpEvent(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, TapInsideOneFrameShowsBothEdges) {
  Input::Feed(InputEvent::KeyDownEvent(Key::R));
  Input::Feed(InputEvent::KeyUpEvent(Key::R));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::R));
  EXPECT_TRUE(Input::GetKeyUp(Key::R));
  // Code that polls only the held state would miss this tap; the two edges are the sole trace of
  // it.
  EXPECT_FALSE(Input::GetKey(Key::R));
}

TEST_F(InputTest, FocusLossReleasesEverythingWithUpEdges) {
  Input::Feed(InputEvent::KeyDownEvent(Key::D));
  Input::Feed(InputEvent::PointerDownEvent(kMousePointer, {10, 10}));
  Frame();
  // Releases that happen while another window has focus may not be delivered, so held keys and
  // buttons would stick without this.
  FeedFrame(InputEvent::FocusLostEvent());
  EXPECT_FALSE(Input::GetKey(Key::D));
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // D alone had pushed this axis to 1.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, AxesFromKeys) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Left, Key::D}, 0, 0},   // opposite keys cancel
      {{Key::Right, Key::D}, 1, 0},  // two keys for one side do not add up
      {{Key::W}, 0, 1},              // up is positive
      {{Key::Down, Key::Left}, -1, -1},
  };
  for (const Case& c : cases) {
    // Keys are not released between cases, so each row relies on a new Engine starting with none
    // held.
    Engine local;
    for (Key k : c.held) Input::Feed(InputEvent::KeyDownEvent(k));
    local.Frame(1.0f / 60);
    // The first row holds no key, and indexing an empty vector is undefined, hence the fallback
    // name.
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << KeyName(c.held.empty() ? Key::None : c.held[0]);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
  }
}

TEST_F(InputTest, SticksHaveADeadZoneAndAddToKeys) {
  // A number other than 0 shows that device ids need not start at zero.
  const int pad = 7;
  FeedFrame(InputEvent::GamepadAxisEvent(pad, GamepadAxis::LeftX, 0.15f));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "inside the dead zone";
  FeedFrame(InputEvent::GamepadAxisEvent(pad, GamepadAxis::LeftX, 1.0f));
  // Despite the dead zone, full deflection still has to reach 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  Input::Feed(InputEvent::GamepadAxisEvent(pad, GamepadAxis::LeftX, 0.6f));
  Input::Feed(InputEvent::KeyDownEvent(Key::Right));
  // The key alone gives 1 and the stick adds to it, so without the clamp the sum would pass 1.
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1) << "clamped";
  // The device reports down as positive; the game's vertical axis is up.
  FeedFrame(InputEvent::GamepadAxisEvent(pad, GamepadAxis::LeftY, -1.0f));
  EXPECT_GT(Input::GetAxis("Vertical"), 0);
  // The raw stick is now at (0.6, -1), about 1.17 long. The vector has to be shortened to 1, give
  // or take rounding.
  EXPECT_LE(Input::GetMoveStick().Length(), 1.0001f);
  FeedFrame(InputEvent::GamepadAxisEvent(pad, GamepadAxis::RightX, 1.0f));
  EXPECT_FLOAT_EQ(Input::GetAimStick().x, 1);
  FeedFrame(InputEvent::GamepadRemovedEvent(pad));
  // The stick was at full deflection when the pad went away. No further event would bring it back
  // to 0, so removal has to.
  EXPECT_EQ(Input::GetAimStick().x, 0);
  EXPECT_FALSE(Input::gamepadConnected());
}

TEST_F(InputTest, PadButtonsBecomeActionsAndTheBackKey) {
  FeedFrame(InputEvent::GamepadButtonEvent(0, GamepadButton::Start, true));
  // One button feeds two paths: the Escape key, for code that handles "back", and the Menu action.
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetGamepadActionDown(GamepadAction::Menu));
  FeedFrame(InputEvent::GamepadButtonEvent(0, GamepadButton::Start, false));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));

  // The right trigger attacks past half way and lets go below 0.4.
  FeedFrame(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.45f));
  EXPECT_FALSE(Input::GetGamepadAction(GamepadAction::Attack));
  FeedFrame(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.7f));
  EXPECT_TRUE(Input::GetGamepadActionDown(GamepadAction::Attack));
  FeedFrame(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.45f));
  // The same 0.45 read as released on the way up. It stays held here because the trigger had been
  // past half way, so small wavering around one threshold does not fire repeated attacks.
  EXPECT_TRUE(Input::GetGamepadAction(GamepadAction::Attack));
  FeedFrame(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.1f));
  EXPECT_TRUE(Input::GetGamepadActionUp(GamepadAction::Attack));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  FeedFrame(InputEvent::PointerMoveEvent(kMousePointer, {100, 200}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Mouse buttons arrive as negative pointer ids: -2 is button 1, while kMousePointer is button 0.
  FeedFrame(InputEvent::PointerDownEvent(-2, {110, 200}));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  FeedFrame(InputEvent::PointerUpEvent(-2, {110, 200}));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  // An index with no such button reads as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST_F(InputTest, TouchPhasesAndTheFirstFingerAsMouse) {
  FeedFrame(InputEvent::PointerDownEvent(0, {50, 60}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));

  Input::Feed(InputEvent::PointerDownEvent(1, {900, 300}));  // a second finger aims
  Input::Feed(InputEvent::PointerMoveEvent(0, {55, 60}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Moved);
  // The delta is the movement since the last frame: x from 50 to 55.
  EXPECT_EQ(Input::touches()[0].deltaPosition, (Vec2{5, 0}));
  EXPECT_EQ(Input::touches()[1].phase, Touch::Phase::Began);
  EXPECT_EQ(Input::mousePosition(), (Vec2{55, 60})) << "the mouse follows the first finger only";

  Frame();
  // No event arrived for this finger, which turns Moved into Stationary.
  EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Stationary);
  FeedFrame(InputEvent::PointerUpEvent(0, {55, 60}));
  // A lifted finger stays in the list for one more frame so that its end can be seen; the frame
  // after that drops it.
  EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The remaining finger has moved from index 1 to index 0. Code that follows a touch across
  // frames must go by fingerId, not by position in the list.
  EXPECT_EQ(Input::touches()[0].fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "a finger that went down second never becomes the mouse";
}

TEST_F(InputTest, TextAndWheelCollectPerFrame) {
  Input::Feed(InputEvent::TextEvent("a"));
  Input::Feed(InputEvent::TextEvent("ü"));
  Input::Feed(InputEvent::WheelEvent(1, {}));
  Input::Feed(InputEvent::WheelEvent(2, {}));
  Frame();
  EXPECT_EQ(Input::inputString(), "aü");
  // Wheel steps within one frame add up, 1 + 2 = 3, and text pieces join in the order they were
  // fed.
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 3);
  Frame();
  // Both collectors start empty on each frame, so text or wheel steps that are not read in their
  // frame are lost.
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(InputTest, UnknownAxisIsLoggedOnce) {
  Log::Capture capture;
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  // The second lookup stays silent, so code that asks for a wrong axis on each frame does not
  // flood the log.
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("Jump"));
}

TEST(KeyNames, ReadBackAndAcceptCommonSpellings) {
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    // The round trip also requires unique names: two keys sharing one would read back as the same
    // key.
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyFromName("LeftControl"), Key::Ctrl);
  EXPECT_EQ(KeyFromName("Alpha7"), Key::Digit7);
  // Lower case is accepted, although other names here are capitalised.
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
}

TEST(ScreenMap, LetterboxConvertsBothWaysAndRejectsNonsense) {
  ScreenMetrics m;
  m.windowWidth = 2000;
  m.windowHeight = 1080;
  m.scale = 1.5f;  // 1280×720 view shown 1920×1080
  m.offsetX = 40;  // bars of 40 px left and right
  // Window to view subtracts the bar and divides by the scale: (1960 - 40) / 1.5 = 1280 and 1080 /
  // 1.5 = 720. The way back multiplies first: 640 × 1.5 + 40 = 1000.
  Screen::Set(m);
  EXPECT_EQ(Screen::WindowToView({40, 0}), (Vec2{0, 0}));
  EXPECT_EQ(Screen::WindowToView({1960, 1080}), (Vec2{1280, 720}));
  EXPECT_EQ(Screen::ViewToWindow({640, 360}), (Vec2{1000, 540}));
  {
    Log::Capture capture;
    ScreenMetrics bad = m;
    // Converting from window to view divides by the scale, so zero must be refused. The earlier
    // metrics stay in force.
    bad.scale = 0;
    Screen::Set(bad);
    EXPECT_TRUE(capture.Contains("ignored"));
  }
  EXPECT_EQ(Screen::metrics().scale, 1.5f);
  // The metrics are static and would otherwise leak into later tests.
  Screen::Reset();
  EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
