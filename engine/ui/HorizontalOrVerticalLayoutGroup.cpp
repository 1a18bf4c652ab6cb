/*
 * Lays out rows and columns with one code path: vertical_ picks the main axis and Axis() reads or
 * writes the matching component of a vector. Measure() settles a size for each child.
 * PreferredSize() adds those sizes up, while OnLayout() also shares out spare room and writes the
 * child rectangles, so the size asked for and the size laid out follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Axis 0 is x and axis 1 is y; this overload returns a reference so that callers can assign
// through it.
float& Axis(Vec2& v, int a) {
  return a == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int a) {
  return a == 0 ? v.x : v.y;
}
}  // namespace

std::vector<HorizontalOrVerticalLayoutGroup::Cell> HorizontalOrVerticalLayoutGroup::Measure(
    float crossInner) const {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  std::vector<Cell> cells;
  for (RectTransform* rt : LayoutChildren()) {
    const Vec2 current = rt->rect().size();
    Vec2 pref = PreferredSizeOf(rt, -1, &current);
    Vec2 size;
    Axis(size, cross) = controlCross ? (expandCross ? crossInner : Axis(pref, cross)) : Axis(current, cross);
    // A column's wrapped texts are as high as they are at the width they get.
    if (vertical_ && size.x != current.x) pref = PreferredSizeOf(rt, size.x, &current);
    // Read after the possible second measurement, so a text narrowed from 200 to 100 gets the
    // height it wraps to at 100.
    Axis(size, main) = controlMain ? Axis(pref, main) : Axis(current, main);
    cells.push_back({rt, size});
  }
  return cells;
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(float width) const {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  RectTransform* own = rectTransform();
  const float ownWidth = width > 0 ? width : (own ? own->rect().width : 0);
  const float crossInner = vertical_ ? ownWidth - padding.left - padding.right : 0;
  const std::vector<Cell> cells = Measure(crossInner);
  Vec2 out;
  float sumMain = 0, maxCross = 0;
  for (const Cell& c : cells) {
    sumMain += Axis(c.size, main);
    maxCross = std::max(maxCross, Axis(c.size, cross));
  }
  // There is one gap fewer than children. size() is unsigned, so without the check an empty group
  // would wrap around to a huge gap count.
  if (!cells.empty()) sumMain += spacing * float(cells.size() - 1);
  Axis(out, main) = sumMain;
  Axis(out, cross) = maxCross;
  return out + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::OnLayout() {
  RectTransform* own = rectTransform();
  if (!own) return;
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const UiRect r = own->rect();
  const Vec2 padStart{padding.left, padding.top};
  const Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  std::vector<Cell> cells = Measure(Axis(inner, cross));
  if (cells.empty()) return;

  float used = spacing * float(cells.size() - 1);
  for (const Cell& c : cells) used += Axis(c.size, main);
  const float extra = Axis(inner, main) - used;
  // With an inner length of 300, two children of 100 and spacing 20, extra is 80 and each cell
  // grows by 40. An overfull group has a negative extra and shares nothing, so its children are
  // not shrunk.
  const float share = expandMain && extra > 0 ? extra / float(cells.size()) : 0;
  const float total = used + share * float(cells.size());
  const Vec2 f = AnchorFraction(childAlignment);

  // Once the room is shared out, total equals the inner length and the block starts at the
  // padding. Otherwise 80 units of room and a fraction of 0.5 start it 40 further in.
  float pos = Axis(padStart, main) + (Axis(inner, main) - total) * Axis(f, main);
  for (Cell& c : cells) {
    const float cell = Axis(c.size, main) + share;
    // A controlled child grows to fill its cell; any other keeps its size and is aligned inside
    // the cell below.
    if (controlMain) Axis(c.size, main) = cell;
    Vec2 at;
    Axis(at, main) = pos + (cell - Axis(c.size, main)) * Axis(f, main);
    Axis(at, cross) = Axis(padStart, cross) + (Axis(inner, cross) - Axis(c.size, cross)) * Axis(f, cross);
    SetChildRect(c.rt, at.x, at.y, c.size.x, c.size.y);
    pos += cell + spacing;
  }
}

}  // namespace engine
