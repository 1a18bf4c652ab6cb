/*
 * Checks how presses, drags, wheel turns, typed text and loss of focus reach the widgets, from the
 * choice of the object that is hit to the values and events that come out. The tests build widgets
 * on the fixture's canvas, feed events at positions whose y grows downwards, and then read the
 * widgets. Click can be followed at once by a check, while Down, Move, Up and Input::Feed are
 * followed by a Frame before their effect is read. Where a test changes the canvas order or reads
 * a computed rect, it calls RefreshLayout first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Adds a button builder to the shared fixture, which supplies the canvas, the widget helpers and
// the pointer events.
class PointerTest : public UiFixture {
 protected:
  // Builds on a Panel, whose Image gives the button something to hit and to tint. The listener
  // keeps the pointer itself, so the counter must outlive any click on the button; with a null
  // pointer no listener is added.
  Button* MakeButton(const std::string& name, UiRect r, int* clicks, GameObject* parent = nullptr) {
    GameObject* o = Panel(name, parent, r);
    auto* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(PointerTest, TheTopmostTargetTakesThePress) {
  GameObject* back = Panel("Back", nullptr, {0, 0, 400, 400});
  GameObject* front = Panel("Front", nullptr, {100, 100, 100, 100});  // a later sibling is on top
  GameObject* child = Panel("Child", back, {0, 0, 50, 50});           // a child is over its parent
  GameObject* label = Widget("Label", nullptr, TextAnchor::UpperLeft, {0, 0}, {400, 400});
  label->AddComponent<Text>()->text = "over everything, but labels let presses through";
  UiSystem& ui = UiSystem::Instance();
  // The point lies in both Back (0 to 400) and Front (100 to 200), so sibling order decides. At
  // 300 only Back is left, at 10 its child covers it, and at 500 there is nothing.
  EXPECT_EQ(ui.Raycast({150, 150}), front);
  EXPECT_EQ(ui.Raycast({300, 300}), back);
  EXPECT_EQ(ui.Raycast({10, 10}), child);
  EXPECT_EQ(ui.Raycast({500, 500}), nullptr);

  // Another canvas drawn later wins, whatever the creation order.
  GameObject* topCanvas = GameObject::Create("Top");
  topCanvas->AddComponent<RectTransform>();
  topCanvas->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* popup = Panel("Popup", topCanvas, {120, 120, 10, 10});
  // The popup covers 120 to 130, inside Front as well. Order 5 against 1 puts it on top, and order
  // 0 against 1 puts it below Front.
  canvas->sortingOrder = 1;
  ui.RefreshLayout();
  EXPECT_EQ(ui.Raycast({125, 125}), popup);
  topCanvas->GetComponent<Canvas>()->sortingOrder = 0;
  ui.RefreshLayout();
  EXPECT_EQ(ui.Raycast({125, 125}), front) << "below now";
  // Two obstacles go at once: Front stays visible but no longer takes rays, and the disabled
  // canvas takes its popup out of the test. Back is the next thing under the point.
  front->GetComponent<Image>()->raycastTarget = false;
  topCanvas->GetComponent<Canvas>()->SetEnabled(false);
  ui.RefreshLayout();
  EXPECT_EQ(ui.Raycast({125, 125}), back);
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  MakeButton("A", {0, 0, 100, 50}, &a);
  MakeButton("B", {200, 0, 100, 50}, &b);
  Click({50, 25});
  EXPECT_EQ(a, 1);
  // Released elsewhere: no click for either.
  Down({50, 25});
  Frame();
  Move({250, 25});
  // The press belongs to A and the release lands on B, so neither button has both halves of a
  // click.
  Up({250, 25});
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // Slipping off and back on before the release still clicks.
  Down({50, 25});
  Move({500, 500});
  Move({60, 20});
  // Only the place of the release counts, not the path to it: (60, 20) is inside A again, although
  // the pointer was at (500, 500) in between.
  Up({60, 20});
  Frame();
  EXPECT_EQ(a, 2);
}

TEST_F(PointerTest, NonInteractableButtonsBlockButDoNothing) {
  int below = 0, top = 0;
  MakeButton("Below", {0, 0, 100, 100}, &below);
  Button* locked = MakeButton("Locked", {0, 0, 100, 100}, &top);
  // A locked button must still catch the ray. If it let the press through, a disabled control
  // would set off whatever lies under it.
  locked->interactable = false;
  Click({10, 10});
  EXPECT_EQ(top, 0);
  EXPECT_EQ(below, 0) << "the locked button still covers the one below";
  Frame();
  EXPECT_EQ(locked->graphic()->tint(), locked->disabledColor);
}

TEST_F(PointerTest, PressedLookAndPointerOverUi) {
  Button* b = MakeButton("B", {0, 0, 100, 100}, nullptr);
  UiSystem& ui = UiSystem::Instance();
  Down({10, 10});
  Frame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_TRUE(ui.IsPointerOverUi(kMousePointer));
  // The press stays with the button that took it, so a drag that leaves the button neither resets
  // its look nor hands the pointer to the game.
  Move({600, 600});  // held off the button: still the button's press
  Frame();
  EXPECT_TRUE(ui.IsPointerOverUi(kMousePointer));
  ui.RefreshLayout();
  EXPECT_EQ(b->graphic()->tint(), b->pressedColor);
  // The release frame still counts as over the UI, so that game code reacting to the release does
  // not take it for its own. The pointer is free one frame later.
  Up({600, 600});
  Frame();
  EXPECT_TRUE(ui.IsPointerOverUi(kMousePointer)) << "in the frame of the release too";
  EXPECT_FALSE(b->isPressed());
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUi(kMousePointer)) << "the mouse rests over nothing";
  Down({600, 600}, 3);
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUi(3)) << "a finger on the play field";
}

// Sees, during Update, whether this frame's press belongs to a widget.
class PlayField : public ComponentT<PlayField> {
 public:
  std::vector<bool> pressesOverUi;
  void Update() override {
    // The button is down for one frame per press, so each click adds one entry. The question is
    // asked in that same frame, which gives the right answer only if the UI has already claimed
    // the press.
    if (Input::GetMouseButtonDown(0))
      pressesOverUi.push_back(UiSystem::Instance().IsPointerOverUi(kMousePointer));
  }
};

TEST_F(PointerTest, WidgetsTakePressesInTheFrameTheGameSeesThemWhateverTheSystemOrder) {
  int clicks = 0;
  MakeButton("B", {0, 0, 100, 100}, &clicks);
  // The window loop moves the input system behind everything else.
  InputSystem* input = engine.FindSystem<InputSystem>();
  engine.RemoveSystem(input);
  engine.AddSystem(input);
  auto* field = GameObject::Create("Field")->AddComponent<PlayField>();
  Frame();
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
  Click({500, 500});
  EXPECT_EQ(field->pressesOverUi, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, PointerAreaFollowsEachFinger) {
  GameObject* o = Widget("Aim", nullptr, TextAnchor::UpperLeft, {640, 0}, {640, 720});
  auto* area = o->AddComponent<PointerArea>();
  std::vector<std::string> log;
  area->onDown.AddListener(
      [&](const PointerEventData& e) { log.push_back("down" + std::to_string(e.pointerId)); });
  area->onMove.AddListener([&](const PointerEventData& e) {
    log.push_back("move" + std::to_string(e.pointerId) + "@" + std::to_string(int(e.position.x)));
  });
  area->onUp.AddListener(
      [&](const PointerEventData& e) { log.push_back("up" + std::to_string(e.pointerId)); });
  // Six events for two fingers are queued before a single Frame, and they must still be handled
  // one by one in the order given. Finger 1 starts at x 100, left of the area's edge at 640, so
  // its release is not reported either.
  Down({700, 100}, 0);
  Down({100, 100}, 1);  // the left half has nothing: not the area's
  Move({800, 100}, 0);
  Move({200, 100}, 0);  // wherever the finger goes now, it is still the area's
  Up({200, 100}, 0);
  Up({100, 100}, 1);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down0", "move0@800", "move0@200", "up0"}));
  EXPECT_EQ(area->pressCount(), 0);
}

TEST_F(PointerTest, SliderClampsRoundsAndReportsEachChangeOnce) {
  GameObject* o = Panel("Slider", nullptr, {100, 100, 200, 20});
  auto* s = o->AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> changes;
  s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // 15 clamps to 10 and is reported. 12 clamps to 10 again, which is no change and stays silent.
  // -3.2 clamps to 0 and 2.4 rounds to 2, both reported.
  s->SetValue(15);
  s->SetValue(12);
  s->SetValue(-3.2f);
  s->SetValue(2.4f);
  s->SetValue(2.5f);  // halves go to even: still 2
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 2}));

  changes.clear();
  Down({160, 110});                                      // 30% along the track
  // The track runs from x 100 to 300, so 160 gives (160 - 100) / 200 * 10 = 3. Each step of 2
  // pixels adds 0.1: at 170 the value 3.5 rounds to the even 4, at 190 the value 4.5 stays at 4,
  // and 192 gives 5. Most of the moves therefore report nothing.
  for (float x = 160; x <= 200; x += 2) Move({x, 110});  // to 50%, in small steps
  Move({400, 110});                                      // past the end
  Up({400, 110});
  Frame();
  EXPECT_EQ(changes, (std::vector<float>{3, 4, 5, 10}));
  EXPECT_EQ(s->value(), 10);

  s->wholeNumbers = false;
  s->maxValue = 5;
  EXPECT_EQ(s->value(), 5) << "a new maximum clamps the value";
  // A NaN passes through ordinary comparisons, so clamping alone would not catch it; the slider
  // falls back to 0.
  s->SetValue(std::nanf(""));
  EXPECT_EQ(s->value(), 0);
}

TEST_F(PointerTest, SliderMovesItsFillAndHandle) {
  GameObject* o = Panel("Slider", nullptr, {0, 0, 200, 20});
  auto* s = o->AddComponent<Slider>();
  GameObject* area = Widget("Area", o, TextAnchor::UpperLeft, {}, {});
  // The insets leave a track from 10 to 190, so the value 0.5 puts the handle's centre at 10 + 0.5
  // * 180 = 100. The fill is measured on the full 200 of the slider, hence its width of 100.
  area->GetComponent<RectTransform>()->Stretch(10, 0, 10, 0);  // the handle's track is 180 wide
  GameObject* handle = Panel("Handle", area, {0, 0, 20, 20});
  GameObject* fill = Panel("Fill", o, {0, 0, 0, 0});
  s->handleRect = handle->GetComponent<RectTransform>();
  s->fillRect = fill->GetComponent<RectTransform>();
  s->SetValue(0.5f);
  UiSystem::Instance().RefreshLayout();
  EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->rect().center().x, 100);
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->rect().width, 100);
  // Grabbing the handle off-centre does not make it jump.
  Down({105, 10});
  Frame();
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  // The grab at 105 was 5 right of the handle's centre, and that distance is kept during the drag.
  // At 123 the centre is at 118, so the value is (118 - 10) / 180 = 0.6.
  Move({123, 10});
  Up({123, 10});
  Frame();
  EXPECT_NEAR(s->value(), 0.6f, 1e-4);
}

TEST_F(PointerTest, TogglesAndGroups) {
  GameObject* groupObject = Widget("Group", nullptr, TextAnchor::UpperLeft, {0, 0}, {300, 100});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    auto* t =
        Panel("T" + std::to_string(i), groupObject, {100.0f * float(i), 0, 90, 90})->AddComponent<Toggle>();
    t->onValueChanged.AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Toggle* free = Panel("Free", nullptr, {0, 200, 50, 50})->AddComponent<Toggle>();
  free->onValueChanged.AddListener([&log](bool on) { log.push_back(on ? "free+" : "free-"); });
  Click({10, 210});
  Click({10, 210});
  EXPECT_EQ(log, (std::vector<std::string>{"free+", "free-"}));

  // The toggles join the group while all of them are off, which the group accepts. The log is
  // cleared afterwards so that it holds only what the clicks cause.
  for (Toggle* t : toggles) t->SetGroup(group);
  log.clear();
  Click({50, 50});
  Click({150, 50});
  Click({150, 50});  // clicking the one that is on keeps it on
  // The toggle that loses reports before the one that wins, so a listener sees one going off and
  // then one coming on. The third click changes nothing and reports nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
  // The rule holds for calls from code as well as for clicks: the request is refused without an
  // error, and allowSwitchOff lifts it.
  toggles[1]->SetIsOn(false);
  EXPECT_TRUE(toggles[1]->isOn()) << "the group may not be left empty";
  group->allowSwitchOff = true;
  Click({150, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(PointerTest, ScrollListsWheelDragClipAndStillClick) {
  GameObject* view = Panel("View", nullptr, {0, 0, 200, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Widget("Content", view, TextAnchor::UpperLeft, {0, 0}, {200, 0});
  content->AddComponent<VerticalLayoutGroup>();
  // The content starts with height 0 and is sized by its rows: 10 * 40 = 400. Less the view's 100,
  // that leaves 300 to scroll.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content->GetComponent<RectTransform>();
  std::vector<int> clicks(10, 0);
  for (int i = 0; i < 10; ++i) {
    // The buttons keep these addresses, so the vector gets its full size up front and must not
    // grow later.
    int* c = &clicks[size_t(i)];
    MakeButton("Row" + std::to_string(i), {0, 0, 200, 40}, c, content);
  }
  UiSystem& ui = UiSystem::Instance();
  ui.RefreshLayout();
  EXPECT_FLOAT_EQ(scroll->maxScrollOffset().y, 300);
  // Row 3 spans y 120 to 160 and would be hit here if the view, which ends at 100, did not clip
  // it.
  EXPECT_EQ(ui.Raycast({100, 150}), nullptr) << "rows below the view are clipped away";

  Input::Feed(InputEvent::PointerMoveEvent(kMousePointer, {100, 50}));
  Input::Feed(InputEvent::WheelEvent(-2, {100, 50}));  // two notches down
  Frame();
  // Two notches move the list by 80, or 40 each. A click at y 10 then falls at 10 + 80 = 90 in the
  // content, inside row 2 (80 to 120).
  EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 80);
  Click({100, 10});
  EXPECT_EQ(clicks[2], 1) << "the row now at the top";

  // A short wobble is still a click; a real drag scrolls and clicks nothing.
  Down({100, 50});
  // Four pixels stay within the tolerance for a click, and the list does not move. The press was
  // at 50 + 80 = 130 in the content, which is row 3.
  Move({100, 46});
  Up({100, 46});
  Frame();
  EXPECT_EQ(clicks[3], 1);
  Down({100, 90});
  Move({100, 60});
  Move({100, 10});
  // The pointer went up by 80 in all, so the offset grows from 80 to 160. The press began on row 4
  // (170 in the content), but the drag takes the click away from it.
  Up({100, 10});
  Frame();
  EXPECT_EQ(clicks[4], 0);
  EXPECT_NEAR(scroll->scrollOffset().y, 160, 0.5f);
  scroll->SetScrollOffset({0, 9999});
  EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 300);
}

TEST_F(PointerTest, JoystickKeepsItsFingerAndReturnsToRest) {
  GameObject* o =
      Widget("Stick", nullptr, TextAnchor::UpperLeft, {100, 400}, {200, 200});  // centre (200, 500)
  auto* stick = o->AddComponent<VirtualJoystick>();
  GameObject* aim = Widget("Aim", nullptr, TextAnchor::UpperLeft, {640, 0}, {640, 720});
  auto* area = aim->AddComponent<PointerArea>();
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);

  Down({200, 500}, 0);
  // The rim is 100 from the centre, so 50 to the right reads as 0.5. Vertical is positive upwards
  // although y grows downwards.
  Move({250, 500}, 0);
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
  Move({200, 400}, 0);  // straight up to the rim
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
  EXPECT_FLOAT_EQ(stick->Vertical(), 1);
  Move({500, 800}, 0);  // far outside, down-right: clamped to the circle
  Frame();
  const Vec2 stickAt{stick->Horizontal(), stick->Vertical()};
  EXPECT_NEAR(stickAt.Length(), 1, 1e-5);
  EXPECT_GT(stick->Horizontal(), 0);
  EXPECT_LT(stick->Vertical(), 0);

  // A second finger aims; another press on the stick is ignored.
  Down({900, 300}, 1);
  Move({950, 300}, 1);
  // The point is inside the stick, but the stick already has its finger. If it took this one, the
  // drag to the left would turn Horizontal negative.
  Down({150, 500}, 2);
  Move({100, 500}, 2);
  Frame();
  EXPECT_EQ(area->pressCount(), 1);
  EXPECT_GT(stick->Horizontal(), 0) << "still the first finger's";
  // The ignored finger lifts first and changes nothing; only the owner's release brings the stick
  // back to zero. Finger 1 is still down, so the area keeps its count of 1.
  Up({100, 500}, 2);
  Up({500, 800}, 0);
  Frame();
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);
  EXPECT_EQ(area->pressCount(), 1);
}

TEST_F(PointerTest, JoystickLetsGoWhenTheWindowLosesFocus) {
  auto* stick =
      Widget("Stick", nullptr, TextAnchor::UpperLeft, {0, 0}, {200, 200})->AddComponent<VirtualJoystick>();
  // The press alone tilts the stick, with no move needed: x 150 is 50 to the right of the centre
  // at 100.
  Down({150, 100});
  Frame();
  EXPECT_GT(stick->Horizontal(), 0);
  // No release is fed, so the stick has to let go because of the lost focus. Otherwise it would
  // stay tilted with no finger on it.
  Input::Feed(InputEvent::FocusLostEvent());
  Frame();
  EXPECT_EQ(stick->Horizontal(), 0);
}

TEST_F(PointerTest, InputFieldTakesFocusTextAndEndsTheEdit) {
  GameObject* o = Panel("Name", nullptr, {0, 0, 300, 40});
  auto* field = o->AddComponent<InputField>();
  auto* shown = Widget("Text", o, TextAnchor::UpperLeft, {}, {300, 40})->AddComponent<Text>();
  auto* hint = Widget("Placeholder", o, TextAnchor::UpperLeft, {}, {300, 40})->AddComponent<Text>();
  hint->text = "Your name";
  field->textComponent = shown;
  field->placeholder = hint;
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  Input::Feed(InputEvent::TextEvent("ignored"));
  Frame();
  EXPECT_EQ(field->text(), "") << "no focus, no typing";
  Click({10, 10});
  EXPECT_TRUE(field->isFocused());
  Input::Feed(InputEvent::TextEvent("<b>Zoë</b>"));
  Frame();
  // The tag's characters count like any others: three for the tag and two for the letters fill the
  // limit, and the rest of the typed text is dropped.
  EXPECT_EQ(field->text(), "<b>Zo") << "five characters at most";
  Input::Feed(InputEvent::KeyDownEvent(Key::Backspace));
  Input::Feed(InputEvent::KeyDownEvent(Key::Backspace, true));
  // The two backspaces leave only the tag. The line break is not stored and does not end the edit,
  // since the Enter key below still finds the field focused.
  Input::Feed(InputEvent::TextEvent("ë\n"));
  Frame();
  EXPECT_EQ(field->text(), "<b>ë");
  UiSystem::Instance().RefreshLayout();
  EXPECT_EQ(shown->text, "<b>ë");
  EXPECT_FALSE(shown->richText) << "typed tags show as typed";
  EXPECT_FALSE(hint->enabled());
  Input::Feed(InputEvent::KeyDownEvent(Key::Enter));
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"<b>ë"}));

  // A press elsewhere ends the edit; Escape would have restored the old text.
  Click({10, 10});
  Input::Feed(InputEvent::TextEvent("x"));
  Frame();
  Click({600, 600});
  EXPECT_FALSE(field->isFocused());
  // This is five characters but six bytes in UTF-8, so the limit counts characters.
  EXPECT_EQ(ended.back(), "<b>ëx");
  Click({10, 10});
  Input::Feed(InputEvent::KeyDownEvent(Key::Backspace));
  // Escape brings back the text this edit began with, undoing the backspace. It still reports an
  // end, the third after Enter and the press elsewhere.
  Input::Feed(InputEvent::KeyDownEvent(Key::Escape));
  Frame();
  EXPECT_EQ(field->text(), "<b>ëx");
  EXPECT_EQ(ended.back(), "<b>ëx");
  EXPECT_EQ(ended.size(), 3u);
}

}  // namespace
