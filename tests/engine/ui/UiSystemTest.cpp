/*
 * Checks what the UI system hands on: the draw commands made by Paint, the dump of the live tree,
 * and the texts and button calls of copied or localized objects. Widgets are put on the fixture's
 * canvas, Paint lays them out and fills a DrawList, and the tests read that list in drawing order.
 * Localization::Global() and the Screen settings are shared state that the tests change, so a test
 * sets what it depends on.
 */
#include <gtest/gtest.h>

#include "engine/base/Localization.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

using UiSystemTest = UiFixture;
using Kind = DrawCommand::Kind;

// Keeps the text commands in the order they are drawn and skips images and clips. A text with
// colour tags gives one entry per run, not one per widget.
std::vector<std::string> Texts(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& c : list.commands)
    if (c.kind == Kind::Text) out.push_back(c.text);
  return out;
}

TEST_F(UiSystemTest, PaintsCanvasesBackToFrontWithClipsAndLabelsLast) {
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<RectTransform>();
  // This canvas is created before the mask and its texts, yet order 2 puts it after the fixture's
  // canvas, so its popup is painted after them.
  top->AddComponent<Canvas>()->sortingOrder = 2;
  Widget("Popup", top, TextAnchor::UpperLeft, {}, {100, 20})->AddComponent<Text>()->text = "popup";
  GameObject* mask = Panel("Mask", nullptr, {10, 20, 100, 50});
  mask->AddComponent<RectMask2D>();
  Widget("Clipped", mask, TextAnchor::UpperLeft, {}, {100, 20})->AddComponent<Text>()->text = "clipped";
  Widget("After", nullptr, TextAnchor::UpperLeft, {}, {100, 20})->AddComponent<Text>()->text = "after";
  Gui::Label({0, 0, 300, 20}, "12.0 ms (83 fps)", 14, Color::White);

  DrawList list;
  UiSystem::Instance().Paint(list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"clipped", "after", "popup", "12.0 ms (83 fps)"}));
  // The positions in the list show that the clipped text is drawn between push and pop. If no pop
  // were found, its index would stay 0 and the last comparison would fail.
  size_t push = 0, pop = 0, clippedText = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind == Kind::ClipPush) {
      push = i;
      EXPECT_EQ(c.clipX, 10);
      EXPECT_EQ(c.clipY, 20);
      EXPECT_EQ(c.clipW, 100);
      EXPECT_EQ(c.clipH, 50);
    }
    if (c.kind == Kind::ClipPop) pop = i;
    if (c.kind == Kind::Text && c.text == "clipped") clippedText = i;
  }
  EXPECT_LT(push, clippedText);
  EXPECT_LT(clippedText, pop);

  // Labels last only for the frame they were given in.
  Frame();
  list.Clear();
  UiSystem::Instance().Paint(list);
  // The popup is last again, so the label is gone although nothing removed it. Code that wants a
  // lasting label has to give it every frame.
  EXPECT_EQ(Texts(list).back(), "popup");
}

TEST_F(UiSystemTest, LabelsAreInWindowPixels) {
  ScreenMetrics m;
  m.windowWidth = 1920;
  m.windowHeight = 1080;
  m.scale = 1.5f;
  Screen::Set(m);
  // Multiplying before the integer division matters: 1080 * 2 / 50 is 2160 / 50 = 43, while 2 / 50
  // on its own would be 0.
  const int size = Screen::height() * 2 / 50;  // the frame-time overlay's font
  EXPECT_EQ(size, 43);
  Gui::Label({0, 0, float(Screen::width()), float(size)}, "fps", float(size), Color::White);
  DrawList list;
  UiSystem::Instance().Paint(list);
  ASSERT_EQ(list.commands.size(), 1u);
  // Labels are given in window pixels, and the scale of 1.5 turns a font of 43 into about 28.67 in
  // the list.
  EXPECT_NEAR(list.commands[0].fontSize, 43 / 1.5f, 1e-4) << "drawn in view pixels";
}

TEST_F(UiSystemTest, TextColourTintAndScaleReachTheDrawList) {
  Screen::SetUnboxed(2560, 1440);  // canvas scale 2
  GameObject* o = Widget("Label", nullptr, TextAnchor::UpperLeft, {10, 10}, {300, 40});
  auto* t = o->AddComponent<Text>();
  t->text = "Speed: <color=#FFB200>3.5</color>";
  t->fontSize = 20;
  t->color = Color{0.5f, 0.5f, 0.5f, 1};
  DrawList list;
  UiSystem::Instance().Paint(list);
  // The colour tag splits the text into two runs with a command each, and the tag itself is not
  // drawn.
  ASSERT_EQ(list.commands.size(), 2u);
  // A channel of 0.5 is 127.5 of 255 and rounds up to 128, hex 80. The tag's colour replaces the
  // grey instead of being multiplied by it.
  EXPECT_EQ(list.commands[0].textColor.ToHex(), "#808080");
  EXPECT_EQ(list.commands[1].textColor.ToHex(), "#FFB200");
  // The canvas scale of 2 is already applied in the list: font 20 becomes 40, and x 10 becomes 20.
  EXPECT_EQ(list.commands[0].fontSize, 40);
  EXPECT_EQ(list.commands[0].textPosition.x, 20);
  EXPECT_GT(list.commands[1].textPosition.x, list.commands[0].textPosition.x);
}

TEST_F(UiSystemTest, DumpDescribesTheLiveTree) {
  GameObject* panel = Panel("Panel", nullptr, {10, 20, 30, 40});
  GameObject* label = Widget("Label", panel, TextAnchor::UpperLeft, {}, {30, 40});
  label->AddComponent<Text>()->text = "Hello";
  auto* b = panel->AddComponent<Button>();
  b->interactable = false;
  GameObject* hidden = Widget("Hidden", panel, TextAnchor::UpperLeft, {}, {1, 1});
  hidden->SetActive(false);
  const Json dump = UiSystem::Instance().DumpTree();
  ASSERT_EQ(dump["canvases"].size(), 1u);
  const Json& objects = dump["canvases"][0]["objects"];
  // The canvas itself comes first, then Panel, Label and Hidden, each parent before its children.
  // Inactive objects are listed too, marked by their flag.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[1]["path"], "Canvas/Panel");
  EXPECT_EQ(objects[1]["interactable"], false);
  EXPECT_EQ(objects[1]["rect"], Json::parse("[10.0, 20.0, 30.0, 40.0]"));
  EXPECT_EQ(objects[2]["text"], "Hello");
  EXPECT_EQ(objects[3]["active"], false);
  EXPECT_NE(UiSystem::Instance().DumpJson().find("\"Canvas/Panel/Label\""), std::string::npos);
}

// Counts the clicks that reach it by name.
class ClickCounter : public ComponentT<ClickCounter> {
 public:
  int clicks = 0;
  // Takes only "Clicked" and returns true to show it was handled; other names go on to the base
  // class. An Int argument is added as it is, and any other kind counts as 1.
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    if (name == "Clicked") {
      clicks += arg.kind == MessageArg::Kind::Int ? arg.intValue : 1;
      return true;
    }
    return Component::OnMessage(name, arg);
  }
};

TEST_F(UiSystemTest, CopiesOfAButtonCallTheirOwnCopyAndDropCodeListeners) {
  auto tmpl = GameObject::CreateDetached("Entry");
  tmpl->AddComponent<RectTransform>()->Place(TextAnchor::UpperLeft, {0, 0}, {100, 50});
  tmpl->AddComponent<Image>();
  auto* counter = tmpl->AddComponent<ClickCounter>();
  auto* button = tmpl->AddComponent<Button>();
  // The target is the template's own object. A copy must point this call at itself, or a click on
  // the copy would count on the template.
  button->onClick.AddPersistentCall(tmpl.get(), "Clicked", MessageArg::Int(2));
  int codeClicks = 0;
  button->onClick.AddListener([&] { ++codeClicks; });

  GameObject* copy = Templates::Instantiate(*tmpl, canvasObject);
  Click({10, 10});
  // One click with the argument 2 gives 2. The template's counter stays at 0, which shows that the
  // target was changed in the copy.
  EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 2);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_EQ(codeClicks, 0) << "listeners added by code stay with the original";
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
}

TEST_F(UiSystemTest, LocalizedTextFollowsTheLanguage) {
  Localization& loc = Localization::Global();
  ASSERT_TRUE(loc.LoadLanguage("en", R"({"Day": "Day {DAY}"})"));
  ASSERT_TRUE(loc.LoadLanguage("zh", R"({"Day": "第{DAY}天"})"));
  GameObject* o = Widget("Day", nullptr, TextAnchor::UpperLeft, {}, {100, 20});
  auto* text = o->AddComponent<Text>();
  auto* lt = o->AddComponent<LocalizedText>();
  // The parameter is set before the term, because SetTerm writes the text at once and {DAY} needs
  // its value by then.
  lt->parameters["DAY"] = "3";
  lt->SetTerm("Day");
  EXPECT_EQ(text->text, "Day 3");
  loc.SetLanguage("zh");
  EXPECT_EQ(text->text, "第3天");
  lt->SetEnabled(false);
  loc.SetLanguage("en");
  EXPECT_EQ(text->text, "第3天") << "a disabled text is left alone";
  // Enabling catches up with a language change missed while disabled, without a new SetTerm.
  lt->SetEnabled(true);
  EXPECT_EQ(text->text, "Day 3");
  // The object is destroyed and a frame has passed before Relocalize runs, so a listener still
  // registered would be called for a text that no longer exists.
  Destroy(o);
  Frame();
  loc.Relocalize();  // no listener left behind
}

}  // namespace
