#include "engine/ui/RectTransform.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLookup.h"

namespace engine {

void RectTransform::Place(TextAnchor where, Vec2 offset, Vec2 size) {
  const Vec2 f = AnchorFraction(where);
  anchorMin = anchorMax = pivot = f;
  anchoredPosition = offset;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(top + bottom)};
  anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectTransform::SetSize(Vec2 size) {
  const UiRect p = parentRect();
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.width,
               size.y - (anchorMax.y - anchorMin.y) * p.height};
}

namespace {

// The RectTransforms from this object up to its root canvas (or to the top
// when there is none), found in one walk: rect() computes down this chain.
struct Chain {
  static constexpr int kMax = 64;
  const RectTransform* items[kMax] = {};  // items[0] is the object itself
  int count = 0;
  const Canvas* canvas = nullptr;  // the outermost canvas above (or on) the object
  bool rootIsCanvas = false;       // the last item sits on that root canvas
};

Chain Walk(const RectTransform* self) {
  Chain chain;
  chain.items[chain.count++] = self;
  for (const GameObject* o = self->gameObject(); o; o = o->parent()) {
    if (const Canvas* c = FindExact<const Canvas>(o)) chain.canvas = c;  // the outermost one wins
    if (o == self->gameObject()) continue;
    if (const auto* rt = FindExact<const RectTransform>(o); rt && chain.count < Chain::kMax)
      chain.items[chain.count++] = rt;
  }
  // Nothing above the root canvas counts; its own object covers the whole canvas.
  if (chain.canvas) {
    const GameObject* root = chain.canvas->gameObject();
    for (int i = 0; i < chain.count; ++i) {
      if (chain.items[i]->gameObject() == root) {
        chain.count = i + 1;
        chain.rootIsCanvas = true;
        break;
      }
    }
  }
  return chain;
}

UiRect TopRect(const Chain& chain) {
  const Vec2 s = chain.canvas ? chain.canvas->size() : Vec2{Screen::viewWidth(), Screen::viewHeight()};
  return {0, 0, s.x, s.y};
}

}  // namespace

UiRect RectTransform::Local(const UiRect& p) const {
  const float x0 = p.x + anchorMin.x * p.width, x1 = p.x + anchorMax.x * p.width;
  const float y0 = p.y + anchorMin.y * p.height, y1 = p.y + anchorMax.y * p.height;
  const float w = (x1 - x0) + sizeDelta.x;
  const float h = (y1 - y0) + sizeDelta.y;
  const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
  const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

RectTransform* RectTransform::parentRectTransform() const {
  const Chain chain = Walk(this);
  if (chain.rootIsCanvas && chain.count == 1) return nullptr;  // a root canvas has no parent rectangle
  return chain.count > 1 ? const_cast<RectTransform*>(chain.items[1]) : nullptr;
}

Canvas* RectTransform::canvas() const {
  return const_cast<Canvas*>(Walk(this).canvas);
}

float RectTransform::scaleFactor() const {
  const Canvas* c = Walk(this).canvas;
  return c ? c->scaleFactor() : 1.0f;
}

UiRect RectTransform::parentRect() const {
  const Chain chain = Walk(this);
  if (chain.count == 1) return TopRect(chain);
  UiRect r = TopRect(chain);
  int top = chain.count - 1;
  if (chain.rootIsCanvas) --top;  // the root canvas covers the whole canvas: start below it
  for (int i = top; i >= 1; --i) r = chain.items[i]->Local(r);
  return r;
}

UiRect RectTransform::rect() const {
  const Chain chain = Walk(this);
  UiRect r = TopRect(chain);
  if (chain.rootIsCanvas && chain.count == 1) return r;
  int top = chain.count - 1;
  if (chain.rootIsCanvas) --top;
  for (int i = top; i >= 0; --i) r = chain.items[i]->Local(r);
  return r;
}

UiRect RectTransform::screenRect() const {
  const Chain chain = Walk(this);
  UiRect r = TopRect(chain);
  if (!(chain.rootIsCanvas && chain.count == 1)) {
    int top = chain.count - 1;
    if (chain.rootIsCanvas) --top;
    for (int i = top; i >= 0; --i) r = chain.items[i]->Local(r);
  }
  return r.Scaled(chain.canvas ? chain.canvas->scaleFactor() : 1.0f);
}

}  // namespace engine
