// Keys and gamepads moving a focus over the widgets and pressing them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Builds buttons that log their names in pressed when clicked, and sends keys and pad buttons
// through the input queue. The helpers run the frames themselves, so a test can check the focus as
// soon as one returns.
class FocusTest : public UiFixture {
 protected:
  // The rectangle is relative to the parent, or to the canvas when parent is null. The listener
  // keeps its own copy of name, because the reference is gone by the time a click comes.
  Button* MakeButton(const std::string& name, UiRect r, GameObject* parent = nullptr) {
    GameObject* o = Panel(name, parent, r);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  // Both events go into one frame, so this is a tap that is never held from one frame to the next.
  // Inside the class this method hides the enum of the same name, hence engine::Key for the
  // parameter; in Key(Key::Down) the lookup before the colons skips functions and still finds the
  // enum.
  void Key(engine::Key k) {
    Input::Feed(InputEvent::KeyDownEvent(k));
    Input::Feed(InputEvent::KeyUpEvent(k));
    Frame();
  }
  // Press and release get a frame each. What holds only in the frame of the press is therefore
  // over when this returns; a test that needs to see it feeds the event itself.
  void Pad(GamepadButton b) {
    Input::Feed(InputEvent::GamepadButtonEvent(1, b, true));
    Frame();
    Input::Feed(InputEvent::GamepadButtonEvent(1, b, false));
    Frame();
  }
  // Gives an empty string when nothing has the focus, so a comparison fails with a readable
  // message instead of following a null pointer.
  std::string Focus() {
    GameObject* f = UiSystem::Instance().navigationFocus();
    return f ? f->name() : "";
  }

  // Names in the order of the clicks, with a repeat for each further click on the same button.
  std::vector<std::string> pressed;
};

// Three in a column on the left, two in a row at the bottom right:
//   A        (100,100)
//   B        (100,200)
//   C        (100,300)        D (700,600)  E (900,600)
class FocusLayoutTest : public FocusTest {
 protected:
  // The base set-up comes first because it makes the canvas that the buttons are put on. They are
  // created from A to E, the order in which Tab then walks them.
  void SetUp() override {
    FocusTest::SetUp();
    for (auto [name, x, y] :
         {std::tuple{"A", 100.0f, 100.0f}, std::tuple{"B", 100.0f, 200.0f}, std::tuple{"C", 100.0f, 300.0f},
          std::tuple{"D", 700.0f, 600.0f}, std::tuple{"E", 900.0f, 600.0f}})
      buttons[name] = MakeButton(name, {x, y, 160, 60});
  }
  // Lets a test reach a button by name to change its startFocus or interactable.
  std::map<std::string, Button*> buttons;
};

TEST_F(FocusLayoutTest, ArrowsMoveToTheNearestWidgetThatWayAndOnThroughTheOrder) {
  struct Case {
    const char* from;
    engine::Key key;
    const char* to;
    bool shift = false;  // Shift held down over the key
  };
  const Case cases[] = {
      {"A", Key::Down, "B"},      {"B", Key::Down, "C"},
      {"B", Key::Up, "A"},        {"C", Key::Right, "D"},  // nothing level with it: the nearest to the right
      {"D", Key::Right, "E"},     {"E", Key::Left, "D"},
      {"D", Key::Up, "C"},        {"C", Key::Down, "D"},  // nothing below: on to the next in layout order
      {"A", Key::Up, "E"},  // nothing above: back to the previous, round the end
      {"E", Key::Tab, "A"},       {"B", Key::Tab, "C"},
      {"C", Key::Tab, "B", true}, {"A", Key::Tab, "E", true},  // Shift+Tab: back through the order
  };
  UiSystem& ui = UiSystem::Instance();
  Key(Key::Down);  // shows the focus where it starts
  ASSERT_TRUE(ui.navigationFocusShown());
  for (const Case& c : cases) {
    // Walk the focus to the starting widget with Tab, then take the step under test.
    for (int i = 0; i < 6 && Focus() != c.from; ++i) Key(Key::Tab);
    ASSERT_EQ(Focus(), c.from);
    if (c.shift) Input::Feed(InputEvent::KeyDownEvent(Key::Shift));
    Key(c.key);
    if (c.shift) Input::Feed(InputEvent::KeyUpEvent(Key::Shift));
    EXPECT_EQ(Focus(), c.to) << "from " << c.from << " by " << (c.shift ? "Shift+" : "") << KeyName(c.key);
  }
  EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
}

// A widget straight ahead wins over a nearer one off to the side, unless the one aside is much nearer.
TEST_F(FocusTest, StraightAheadBeatsANearerWidgetToTheSide) {
  struct Case {
    float aheadX;  // left edge of the widget level with the start, to its right
    const char* to;
  };
  // From S (100, 500): U lies 300 along and 200 aside; T level with S lies (aheadX − 100) along.
  for (const Case& c : {Case{700, "T"}, Case{900, "U"}}) {
    SCOPED_TRACE(c.aheadX);
    GameObject* row = Widget("Row", nullptr, TextAnchor::UpperLeft, {0, 0}, {1920, 1080});
    MakeButton("S", {100, 500, 160, 60}, row);
    MakeButton("U", {400, 700, 160, 60}, row);
    MakeButton("T", {c.aheadX, 500, 160, 60}, row);
    Frame();
    if (!UiSystem::Instance().navigationFocusShown()) Key(Key::Tab);  // the first key shows the focus
    for (int i = 0; i < 3 && Focus() != "S"; ++i) Key(Key::Tab);
    ASSERT_EQ(Focus(), "S");
    Key(Key::Right);
    EXPECT_EQ(Focus(), c.to);
    Destroy(row);
    Frame();
  }
}

TEST_F(FocusLayoutTest, FirstInputShowsTheStartWidgetAPressPressesAndThePointerHides) {
  UiSystem& ui = UiSystem::Instance();
  // Without this the focus would start on A, the first in the order.
  buttons["C"]->startFocus = true;
  Frame();
  EXPECT_FALSE(ui.navigationFocusShown()) << "no focus drawn before a key or pad is used";
  Pad(GamepadButton::DPadDown);
  EXPECT_TRUE(ui.navigationFocusShown());
  EXPECT_EQ(Focus(), "C") << "the first input only shows the focus, on the start widget";
  Pad(GamepadButton::DPadDown);
  EXPECT_EQ(Focus(), "D");

  // Enter, Space and South press; the pointer hides the focus, which stays put.
  for (auto press :
       {std::function<void()>([&] { Key(Key::Enter); }), std::function<void()>([&] { Key(Key::Space); }),
        std::function<void()>([&] { Pad(GamepadButton::South); })})
    press();
  // One click for each press: the releases that the helpers send as well must not add another.
  EXPECT_EQ(pressed, (std::vector<std::string>{"D", "D", "D"}));
  // The point lies inside A, which covers 100 to 260 across and 100 to 160 down.
  Click({110, 110});
  EXPECT_EQ(pressed.back(), "A");
  EXPECT_FALSE(ui.navigationFocusShown());
  EXPECT_EQ(Focus(), "D");

  // A press while the focus is hidden presses where it is at once.
  Key(Key::Enter);
  EXPECT_EQ(pressed.back(), "D");
  EXPECT_TRUE(ui.navigationFocusShown());

  // Widgets that cannot be used are passed over.
  buttons["E"]->interactable = false;
  // From D only E lies to the right. With E out of use the move falls back to the order, and the
  // next usable widget after D is A.
  Key(Key::Right);
  EXPECT_EQ(Focus(), "A") << "E is skipped, on round the order";
}

// Drawing the focus changes nothing: a windowed session and its headless replay (which draws no
// frames) press the same widget. Here a new screen draws its first frame before it picks its start
// widget (a shop that lists its goods as it starts, then starts the focus on the first it can sell).
TEST_F(FocusLayoutTest, ADrawnFrameLeavesThePressWhereItWouldGoUndrawn) {
  UiSystem& ui = UiSystem::Instance();
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    Key(Key::Down);     // the focus shows, and stays shown on the next screen
    ui.ScreenLoaded();  // the next screen: its focus starts afresh
    buttons["D"]->startFocus = false;
    Frame();
    DrawList list;
    if (drawn) ui.Paint(list);
    EXPECT_EQ(Focus(), "A") << "the start widget so far";
    buttons["D"]->startFocus = true;
    Frame();
    if (drawn) ui.Paint(list);
    Pad(GamepadButton::South);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.back(), "D");
  }
}

TEST_F(FocusLayoutTest, TheLeftStickAndAHeldDPadMoveAndRepeat) {
  Key(Key::Tab);  // shown on A
  ASSERT_EQ(Focus(), "A");
  Input::Feed(InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftY, 0.3f));
  Frame();
  EXPECT_EQ(Focus(), "A") << "inside the dead zone";
  // Positive LeftY means down, so a push past the dead zone goes from A to B.
  Input::Feed(InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftY, 0.9f));
  Frame();
  EXPECT_EQ(Focus(), "B");
  // The stick moves a little but never comes back to the middle, so this is still the same push.
  Input::Feed(InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftY, 0.8f));
  Frame();
  EXPECT_EQ(Focus(), "B") << "one step per push, until it repeats";
  // Back to the middle, so that the stick cannot add steps of its own to the d-pad part.
  Input::Feed(InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftY, 0.0f));
  Frame();

  // A held d-pad repeats after a pause.
  Input::Feed(InputEvent::GamepadButtonEvent(1, GamepadButton::DPadUp, true));
  Frame();
  EXPECT_EQ(Focus(), "A");
  for (int i = 0; i < 20; ++i) Frame();  // a third of a second
  EXPECT_EQ(Focus(), "A");
  // That makes 30 frames, half a second, since the press. The first repeat has to fall after frame
  // 20 and by frame 30, with no second one yet, or the focus would have left E.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Focus(), "E") << "repeated once the delay passed";
  Input::Feed(InputEvent::GamepadButtonEvent(1, GamepadButton::DPadUp, false));
  Frame();
  // Which widget it stopped on does not matter. The 30 frames that follow are long enough for a
  // held button to repeat, so an unchanged focus shows that the release ended it.
  const std::string stopped = Focus();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Focus(), stopped);
}

TEST_F(FocusTest, AnOpenPanelHasTheFocusAndBackClosesIt) {
  MakeButton("Play", {100, 100, 200, 60})->startFocus = true;
  MakeButton("Quit", {100, 200, 200, 60});
  GameObject* panel = Panel("Panel", nullptr, {300, 150, 600, 400});
  MakeButton("Yes", {20, 300, 200, 60}, panel);
  MakeButton("No", {300, 300, 200, 60}, panel)->startFocus = true;
  int cancels = 0;
  // The panel does not hide itself: the handler has to do it. The pointer is captured by value,
  // the counter by reference.
  panel->AddComponent<ModalPanel>()->onCancel = [&, panel] {
    ++cancels;
    panel->SetActive(false);
  };
  // Closed at first, so that the focus begins on Play and has somewhere to return to.
  panel->SetActive(false);
  UiSystem& ui = UiSystem::Instance();

  Key(Key::Down);
  EXPECT_EQ(Focus(), "Play");
  panel->SetActive(true);
  Frame();
  EXPECT_EQ(Focus(), "No") << "the panel's start widget";
  Key(Key::Left);
  EXPECT_EQ(Focus(), "Yes");
  // Yes is at y 450 on the screen, with Play and Quit above it. They would take this step if the
  // open panel did not shut them out; instead it goes back round from Yes to No.
  Key(Key::Up);
  EXPECT_EQ(Focus(), "No") << "only the panel's widgets: on round its own order";

  // East is back, as Escape: the panel closes, the game does not see the press.
  Input::Feed(InputEvent::GamepadButtonEvent(1, GamepadButton::East, true));
  Frame();
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(UiSystem::NavigationTaken());
  EXPECT_TRUE(UiSystem::EscapeTaken());
  // Closing the panel gives the focus back to the widget that had it before.
  EXPECT_EQ(Focus(), "Play");
  Frame();
  EXPECT_FALSE(UiSystem::NavigationTaken()) << "only in the frame of the press";

  // Back with no panel open is nobody's business here.
  Input::Feed(InputEvent::GamepadButtonEvent(1, GamepadButton::East, false));
  // The earlier press was released just above, so this counts as a new one. The panel is inactive
  // by now and its handler must not run again.
  Pad(GamepadButton::East);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(ui.navigationFocusShown());
}

TEST_F(FocusTest, TheFocusStaysWhereThePlayerLeftIt) {
  MakeButton("Play", {100, 100, 200, 60})->startFocus = true;
  MakeButton("Options", {100, 200, 200, 60});
  MakeButton("Card", {360, 180, 400, 200});  // under the price button, as a shop entry
  Button* buy = MakeButton("Buy", {400, 200, 120, 60});
  GameObject* panel = Panel("Panel", nullptr, {300, 150, 600, 400});
  MakeButton("Ok", {20, 300, 200, 60}, panel);
  MakeButton("Back", {300, 300, 200, 60}, panel)->startFocus = true;
  panel->AddComponent<ModalPanel>()->onCancel = [panel] { panel->SetActive(false); };
  panel->SetActive(false);

  Key(Key::Down);
  Key(Key::Down);
  ASSERT_EQ(Focus(), "Options");
  panel->SetActive(true);
  Frame();
  Key(Key::Left);
  EXPECT_EQ(Focus(), "Ok");
  Key(Key::Escape);
  EXPECT_EQ(Focus(), "Options") << "back on the button that opened the panel";
  Frame();  // a frame with the panel closed
  panel->SetActive(true);
  Frame();
  EXPECT_EQ(Focus(), "Back") << "a panel opened again starts afresh";
  Key(Key::Escape);

  Key(Key::Right);
  ASSERT_EQ(Focus(), "Buy");
  buy->gameObject()->SetActive(false);  // bought: the price button goes
  Frame();
  EXPECT_EQ(Focus(), "Card") << "the widget where the gone one stood, not the screen's start";
}

TEST_F(FocusTest, CoveredWidgetsAndCanvasesClosedToTheFocusAreLeftOut) {
  MakeButton("Behind", {100, 100, 200, 60});
  MakeButton("Open", {100, 400, 200, 60});
  // An overlay of its own canvas covers the first button, as a shop's details box does.
  GameObject* overlay = Panel("Overlay", nullptr, {0, 0, 640, 300});
  // The overlay spans 640 by 300 from the corner. Behind ends at y 160 and is covered; Open starts
  // at y 400 and is clear of it.
  overlay->AddComponent<Canvas>();
  MakeButton("OnTop", {400, 200, 200, 60}, overlay);
  // A HUD the pad plays in its own way.
  GameObject* hud = GameObject::Create("Hud");
  hud->AddComponent<RectTransform>();
  hud->AddComponent<Canvas>()->focusNavigation = false;
  MakeButton("HudButton", {1000, 600, 100, 60}, hud);
  Frame();
  std::vector<std::string> names;
  for (const FocusTarget& t : UiSystem::Instance().focusTargets())
    names.push_back(t.widget->gameObject()->name());
  // The order counts too: Open comes first and so is where the focus starts.
  EXPECT_EQ(names, (std::vector<std::string>{"Open", "OnTop"}));
  // Unlike an arrow, which as the first input only shows the focus, a press acts at once on the
  // starting widget.
  Pad(GamepadButton::South);
  EXPECT_EQ(pressed, std::vector<std::string>{"Open"});
}

TEST_F(FocusTest, TogglesSlidersAndTextFieldsAnswerTheirWay) {
  GameObject* t = Panel("Toggle", nullptr, {100, 100, 60, 60});
  auto* toggle = t->AddComponent<Toggle>();
  GameObject* s = Panel("Slider", nullptr, {100, 200, 300, 40});
  auto* slider = s->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(5);
  GameObject* f = Panel("Field", nullptr, {100, 300, 300, 60});
  auto* field = f->AddComponent<InputField>();
  GameObject* text = Widget("Text", f, TextAnchor::MiddleCenter, {0, 0}, {300, 60});
  field->textComponent = Ref<Text>(text->AddComponent<Text>());

  Key(Key::Tab);
  ASSERT_EQ(Focus(), "Toggle");
  Key(Key::Space);
  EXPECT_TRUE(toggle->isOn());
  Pad(GamepadButton::South);
  EXPECT_FALSE(toggle->isOn());

  Key(Key::Down);
  ASSERT_EQ(Focus(), "Slider");
  Key(Key::Right);
  Key(Key::Right);
  Pad(GamepadButton::DPadLeft);
  EXPECT_EQ(slider->value(), 6) << "left and right change a slider's value";
  EXPECT_EQ(Focus(), "Slider");

  std::vector<std::string> submitted;
  field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
  Key(Key::Down);
  ASSERT_EQ(Focus(), "Field");
  EXPECT_TRUE(field->isFocused()) << "the focus on a field is ready for typing";
  Input::Feed(InputEvent::TextEvent("ab"));
  Key(Key::Space);  // the field has the keys while it is edited, but for the ways out
  Key(Key::Left);
  EXPECT_EQ(Focus(), "Field");
  EXPECT_EQ(field->text(), "ab");
  Key(Key::Up);  // out of the field, keeping what was typed
  EXPECT_EQ(Focus(), "Slider");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ab");
  EXPECT_TRUE(submitted.empty()) << "leaving is not submitting";
  Key(Key::Down);
  EXPECT_TRUE(field->isFocused());
  Key(Key::Enter);  // submits and ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, std::vector<std::string>{"ab"});
  EXPECT_EQ(Focus(), "Field");
  Key(Key::Enter);  // a press on the field edits it again
  EXPECT_TRUE(field->isFocused());
}

TEST_F(FocusTest, AListScrollsToKeepTheFocusInView) {
  GameObject* viewport = Panel("View", nullptr, {100, 100, 300, 200});
  viewport->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", viewport);
  auto* rt = content->AddComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 0};
  content->AddComponent<VerticalLayoutGroup>();
  // The content gets its height from the rows: 8 times 50 is 400, twice the height of the view, so
  // there is something to scroll.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(rt);
  for (int i = 0; i < 8; ++i) {
    Button* b = MakeButton("Row" + std::to_string(i), {0, 0, 300, 50}, content);
    // Gives the layout group the height to ask for in each row.
    b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
  }
  Frame();
  ASSERT_EQ(UiSystem::Instance().focusTargets().size(), 8u) << "rows out of view can take the focus";
  Key(Key::Down);
  // The Down before this only showed the focus on Row0, so six more end on Row6.
  for (int i = 0; i < 6; ++i) Key(Key::Down);
  EXPECT_EQ(Focus(), "Row6");
  // The row's foot at 350 less the view's 200 gives an offset of 150, the least that shows the
  // whole row.
  EXPECT_NEAR(scroll->scrollOffset().y, 150, 1) << "row 6 (300..350) scrolled to the foot of the 200 view";
  const UiRect row = content->Find("Row6")->GetComponent<RectTransform>()->screenRect();
  // On the screen the row now runs from 250 to 300, inside the view's 100 to 300; the half unit
  // allows for rounding.
  EXPECT_GE(row.y, 100 - 0.5f);
  EXPECT_LE(row.yMax(), 300 + 0.5f);
  for (int i = 0; i < 6; ++i) Key(Key::Up);
  EXPECT_EQ(Focus(), "Row0");
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 1);
}

}  // namespace
