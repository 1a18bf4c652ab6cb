/*
 * Does the work the layout groups share: choosing the children that take part, writing their
 * rectangles and finding preferred sizes. PreferredSizeOf() asks a nested group for its
 * PreferredSize(), so measuring can descend through several levels of groups.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLookup.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (GameObject* child : gameObject()->children()) {
    // Tests the child's own flag, so a group under an inactive parent still counts its children.
    if (!child->activeSelf()) continue;
    auto* rt = FindExact<RectTransform>(child);
    if (!rt) continue;
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetChildRect(RectTransform* child, float x, float y, float w, float h) {
  child->anchorMin = child->anchorMax = {0, 0};
  child->sizeDelta = {w, h};
  // anchoredPosition places the pivot, not the corner: x = 20, width 100 and pivot 0.5 give 70.
  child->anchoredPosition = {x + w * child->pivot.x, y + h * child->pivot.y};
}

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform* rt, float widthHint, const Vec2* known) {
  if (!rt) return {};
  GameObject* o = rt->gameObject();
  const Vec2 current = known ? *known : rt->rect().size();
  Vec2 size = current;
  const float width = widthHint > 0 ? widthHint : current.x;
  if (auto* group = o->GetComponent<LayoutGroup>(); group && group->enabled()) {
    size = group->PreferredSize(width);
  } else if (auto* text = o->GetComponent<Text>(); text && text->enabled()) {
    size = {text->preferredWidth(), text->preferredHeight(width)};
  }
  if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
    // Zero counts as set. Each axis is overridden separately, so an unset one keeps the size found
    // above.
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

}  // namespace engine
