/*
 * Builds small widget trees on the fixture's canvas and compares the positions and sizes they end
 * up with to figures worked out by hand. The first tests change the view size, the UI scale or the
 * canvas settings and read the scale factor or the screen rectangles. The later ones nest widgets,
 * add layout groups or a text component, and check how space is shared out. Where a group is
 * involved, children and settings come first, then UiSystem's RefreshLayout, then the checks.
 * Coordinates start at the top left and y grows downwards.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Compares within 0.01 because scaled rectangles carry float rounding. The checks are non-fatal,
// so one wrong rectangle reports all its wrong sides, labelled with the text in what.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndCanvasScalingAtSeveralViewSizes) {
  // A corner button, a centred title and a bar stretched along the top.
  RectTransform* corner =
      Widget("Corner", nullptr, TextAnchor::LowerRight, {-20, -20}, {200, 80})->GetComponent<RectTransform>();
  RectTransform* title =
      Widget("Title", nullptr, TextAnchor::MiddleCenter, {0, -100}, {400, 60})->GetComponent<RectTransform>();
  GameObject* barObject = Widget("Bar", nullptr, TextAnchor::UpperLeft, {}, {});
  RectTransform* bar = barObject->GetComponent<RectTransform>();
  // The two anchors differ only in x, so the bar's width follows the canvas while its height is
  // fixed. At 1280 wide, 1280 − 40 gives 1240, and the centred pivot leaves 20 on either side.
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {-40, 50};  // 20 in from each side, 50 high
  bar->anchoredPosition = {0, 10};

  struct Case {
    float viewW, viewH;
    UiRect corner, title, bar;
  };
  // Sizes scale by view height over 720. At 1080 that is 1.5, so the corner button is 300 wide
  // with a 30 margin, and its left edge is 1920 − 30 − 300 = 1590.
  const Case cases[] = {
      // the reference view: canvas units are pixels
      {1280, 720, {1060, 620, 200, 80}, {440, 230, 400, 60}, {20, 10, 1240, 50}},
      // a 1080p view: everything 1.5 times as big, in the same places
      {1920, 1080, {1590, 930, 300, 120}, {660, 345, 600, 90}, {30, 15, 1860, 75}},
      // a wider view at the same height: the canvas gets wider, corners follow the edges
      {1600, 720, {1380, 620, 200, 80}, {600, 230, 400, 60}, {20, 10, 1560, 50}},
  };
  // The same widgets serve all the cases, so this also checks that rectangles follow a change of
  // view after they have been read once.
  for (const Case& c : cases) {
    Screen::SetUnboxed(c.viewW, c.viewH);
    const std::string at = std::to_string(int(c.viewW)) + "x" + std::to_string(int(c.viewH));
    ExpectRect(corner->screenRect(), c.corner, "corner at " + at);
    ExpectRect(title->screenRect(), c.title, "title at " + at);
    ExpectRect(bar->screenRect(), c.bar, "bar at " + at);
  }
}

TEST_F(LayoutTest, MatchingTheWidthKeepsTheCanvasWidth) {
  // With 0 the width alone sets the scale. At 1280x960 the factor stays 1 and the extra height
  // goes to the canvas; matching the height would give 960 / 720 instead.
  canvas->matchWidthOrHeight = 0;
  Screen::SetUnboxed(1280, 960);  // a taller view
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_FLOAT_EQ(canvas->size().y, 960);
  Screen::SetUnboxed(2560, 1440);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(LayoutTest, ThePlayersUiScaleEnlargesWidgets) {
  RectTransform* corner =
      Widget("Corner", nullptr, TextAnchor::LowerRight, {-20, -20}, {200, 80})->GetComponent<RectTransform>();
  RenderSystem::Current().SetUiScale(1.5f);
  // A zero minimum lifts the limit on the scale that the next test covers, so the full 1.5
  // applies. Margins grow too: 20 becomes 30, putting the left edge at 1280 − 30 − 300.
  canvas->minimumSize = {0, 0};
  ExpectRect(corner->screenRect(), {1280 - 330, 720 - 150, 300, 120}, "larger, still in the corner");
  canvas->followUiScale = false;
  ExpectRect(corner->screenRect(), {1060, 620, 200, 80}, "this canvas ignores the setting");
}

TEST_F(LayoutTest, TheUiScaleStopsWhereTheCanvasLayoutWouldNoLongerFit) {
  struct Case {
    float uiScale;
    Vec2 minimum;
    float view;  // view height; 16:9
    float factor;
  };
  // The expected factor is the smallest of three: view height / 720 times the UI scale, view width
  // / minimum width, and view height / minimum height. For 1220x690 in a 2560x1440 view these are
  // 3, 2.098 and 2.087, so the height decides.
  const Case cases[] = {
      {1.5f, {1280, 720}, 720, 1},            // a layout for the whole reference canvas keeps it
      {1.5f, {960, 540}, 720, 720 / 540.0f},  // a smaller one grows until it fills the view
      {1.25f, {960, 540}, 720, 1.25f},
      {0.75f, {1280, 720}, 720, 0.75f},  // smaller always fits
      {1.5f, {1220, 690}, 1440, 2 * 720 / 690.0f},
      {1, {1280, 720}, 540, 0.75f},           // a small view scales the layout down with it
      {1, {1400, 720}, 720, 1280 / 1400.0f},  // wider than the view: scaled down to fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ui " << c.uiScale << " minimum " << c.minimum.x << "x" << c.minimum.y
                                    << " view " << c.view);
    Screen::SetUnboxed(c.view * 16 / 9, c.view);
    RenderSystem::Current().SetUiScale(c.uiScale);
    canvas->minimumSize = c.minimum;
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    // Whatever the factor, the canvas must still hold the minimum layout; the 0.01 allows for
    // rounding in the division.
    EXPECT_LE(c.minimum.x, canvas->size().x + 0.01f);
    EXPECT_LE(c.minimum.y, canvas->size().y + 0.01f);
  }
}

TEST_F(LayoutTest, StretchInsetsAndNestedParents) {
  GameObject* panel = Widget("Panel", nullptr, TextAnchor::UpperLeft, {100, 50}, {400, 300});
  GameObject* inner = Widget("Inner", panel, TextAnchor::UpperLeft, {}, {});
  // The insets run left, top, right, bottom: x is 100 + 10, y is 50 + 20, the width 400 − 10 − 30
  // and the height 300 − 20 − 40.
  inner->GetComponent<RectTransform>()->Stretch(10, 20, 30, 40);
  ExpectRect(inner->GetComponent<RectTransform>()->rect(), {110, 70, 360, 240}, "inset");
  // Placed against the inset rectangle, not the panel: the centre is 110 + 180 = 290, and the
  // bottom edge is 310 − 5 = 305.
  GameObject* deep = Widget("Deep", inner, TextAnchor::LowerCenter, {0, -5}, {50, 10});
  ExpectRect(deep->GetComponent<RectTransform>()->rect(), {265, 295, 50, 10}, "bottom centre of the inset");
}

TEST_F(LayoutTest, VerticalGroupStacksRowsAndTheFitterGrowsTheList) {
  GameObject* list = Widget("List", nullptr, TextAnchor::UpperLeft, {0, 0}, {300, 10});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // The first two numbers pad the sides, the last two the top and bottom. That leaves rows 290
  // wide, starting at y 10.
  group->padding = {5, 5, 10, 10};
  group->spacing = 4;
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = Widget("Row" + std::to_string(i), list, TextAnchor::MiddleCenter, {}, {50, 30});
    rows.push_back(row->GetComponent<RectTransform>());
  }
  GameObject* hidden = Widget("Hidden", list, TextAnchor::MiddleCenter, {}, {50, 30});
  // An inactive child takes neither a row nor spacing. If it were counted, the list would come out
  // 34 taller than the height expected below.
  hidden->SetActive(false);
  GameObject* free = Widget("Free", list, TextAnchor::UpperLeft, {7, 7}, {5, 5});
  free->AddComponent<LayoutElement>()->ignoreLayout = true;

  UiSystem::Instance().RefreshLayout();
  for (int i = 0; i < 3; ++i) {
    // Each row starts 34 below the one before, its own height of 30 plus 4 spacing. The group
    // controls only widths here, so the heights stay as the widgets set them.
    ExpectRect(rows[size_t(i)]->rect(), {5, 10 + 34.0f * float(i), 290, 30}, "row " + std::to_string(i));
  }
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rect().height, 10 + 3 * 30 + 2 * 4 + 10);
  ExpectRect(free->GetComponent<RectTransform>()->rect(), {7, 7, 5, 5}, "ignored by the group");
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndExpands) {
  GameObject* rowObject = Widget("Row", nullptr, TextAnchor::UpperLeft, {0, 0}, {400, 100});
  auto* row = rowObject->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->childAlignment = TextAnchor::MiddleRight;
  RectTransform* a =
      Widget("A", rowObject, TextAnchor::UpperLeft, {}, {50, 20})->GetComponent<RectTransform>();
  RectTransform* b =
      Widget("B", rowObject, TextAnchor::UpperLeft, {}, {70, 40})->GetComponent<RectTransform>();
  UiSystem::Instance().RefreshLayout();
  // The children and the gap take 50 + 10 + 70 = 130, so the row starts at 400 − 130 = 270. Each
  // child is centred by its own height: (100 − 20) / 2 = 40 for the first.
  ExpectRect(a->rect(), {270, 40, 50, 20}, "packed to the right, centred down");
  ExpectRect(b->rect(), {330, 30, 70, 40}, "second");

  row->childControlWidth = true;
  row->childForceExpandWidth = true;
  row->childAlignment = TextAnchor::UpperLeft;
  UiSystem::Instance().RefreshLayout();
  // 400 − 10 spacing leaves 390; the 270 left over is shared equally.
  ExpectRect(a->rect(), {0, 0, 185, 20}, "expanded");
  // Each child gains 135, so this one is 70 + 135 = 205 wide and starts after 185 + 10, ending
  // exactly at 400.
  ExpectRect(b->rect(), {195, 0, 205, 40}, "expanded");
}

TEST_F(LayoutTest, GridFillsRowsByTheColumnsThatFit) {
  GameObject* gridObject = Widget("Grid", nullptr, TextAnchor::UpperLeft, {0, 0}, {350, 400});
  auto* grid = gridObject->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) {
    cells.push_back(
        Widget("Cell", gridObject, TextAnchor::MiddleCenter, {}, {1, 1})->GetComponent<RectTransform>());
  }
  UiSystem::Instance().RefreshLayout();
  // Three columns need 3 × 100 + 2 × 10 = 320; a fourth would need 430. Cells are 110 apart across
  // and 55 down, whatever size the children had.
  EXPECT_EQ(grid->Columns(5, 350), 3);
  ExpectRect(cells[2]->rect(), {220, 0, 100, 50}, "third in the first row");
  ExpectRect(cells[3]->rect(), {0, 55, 100, 50}, "second row");
  EXPECT_FLOAT_EQ(grid->PreferredSize().y, 105);
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  UiSystem::Instance().RefreshLayout();
  // With two columns the fifth cell opens the third row, at 2 × 55.
  ExpectRect(cells[4]->rect(), {0, 110, 100, 50}, "two columns");
}

TEST_F(LayoutTest, TextWrapsAlignsAndSizesLayouts) {
  // Headless metrics: 0.55 em per Latin character, lines 1.2 em.
  GameObject* o = Widget("Label", nullptr, TextAnchor::UpperLeft, {0, 0}, {60, 100});
  auto* t = o->AddComponent<Text>();
  t->fontSize = 10;
  t->text = "hello world";  // 11 characters, 60.5 wide
  // Fatal on purpose: the lines below index the second line, which must exist.
  ASSERT_EQ(t->layout().lines.size(), 2u);
  EXPECT_EQ(t->layout().lines[0].runs[0].text, "hello");
  EXPECT_EQ(t->layout().lines[1].runs[0].text, "world");
  EXPECT_FLOAT_EQ(t->preferredWidth(), 60.5f);
  // The preferred width is that of the unwrapped text, but the height counts the two wrapped lines
  // of 12.
  EXPECT_FLOAT_EQ(t->preferredHeight(), 24);

  t->alignment = TextAnchor::LowerRight;
  const TextLayoutResult& l = t->layout();
  const Vec2 p = l.RunPosition(l.lines[1], l.lines[1].runs[0], {0, 0, 60, 100}, t->alignment);
  // "world" is 5 × 5.5 = 27.5 wide and ends at the right edge. The block of lines sits on the
  // bottom, so its last line starts 12 above it.
  EXPECT_FLOAT_EQ(p.x, 60 - 27.5f);
  EXPECT_FLOAT_EQ(p.y, 100 - 12);

  t->wrap = false;
  EXPECT_EQ(t->layout().lines.size(), 1u);
  t->wrap = true;
  t->text = "玩家玩家玩家玩家";  // no spaces: breaks between wide characters (10 each)
  EXPECT_EQ(t->layout().lines.size(), 2u);
  t->text = "射速射 150/分";  // "150/" would fit on the first line (57.5), its unit not: both go on
  ASSERT_EQ(t->layout().lines.size(), 2u);
  std::string second;
  for (const TextRun& run : t->layout().lines[1].runs) second += run.text;
  EXPECT_EQ(second, "150/分") << "no break inside a number and its unit";
  t->text = "line one\nline two\n";
  EXPECT_EQ(t->layout().lines.size(), 3u) << "two lines, then an empty last line";
  t->truncate = true;
  // A height of 25 holds two lines of 12; the empty third would need 36 and is dropped.
  o->GetComponent<RectTransform>()->sizeDelta = {200, 25};
  EXPECT_EQ(t->layout().lines.size(), 2u) << "only whole lines that fit";
}

}  // namespace
