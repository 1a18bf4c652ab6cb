#pragma once
// A scroll view for content taller (or wider) than its viewport: the wheel and
// dragging move the content, which is clipped to the viewport.
//
// Set-up: the viewport (this object unless `viewport` is set) is the visible
// window; `content` is a child of the viewport laid out from the viewport's
// top-left (usually anchored to the top, with a VerticalLayoutGroup and a
// ContentSizeFitter). The scroll rect owns the content's anchoredPosition: it
// shifts it by the scroll offset, clamped so the content never leaves a gap
// at the top or the bottom. A drag starting on a button in the list scrolls
// once past the drag threshold (the button then gets no click). After a drag
// the content glides on with inertia, slowing by decelerationRate per second.
// Scrolling runs on real time, so it works while the game is paused.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect, UiBehaviour>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() = default;
  /// Copies the designer fields; the copy starts at the top, at rest.
  ScrollRect(const ScrollRect& other);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // unset: this object
  bool vertical = true;
  bool horizontal = false;
  float scrollSensitivity = 40;  // canvas units per wheel notch
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second

  /// How far the content is scrolled, canvas units (0, 0 at the top-left).
  Vec2 scrollOffset() const { return offset_; }
  void SetScrollOffset(Vec2 offset);
  /// Largest offset on each axis (0 when the content fits).
  Vec2 maxScrollOffset() const;
  void ScrollToTop() { SetScrollOffset({offset_.x, 0}); }
  void ScrollToBottom() { SetScrollOffset({offset_.x, maxScrollOffset().y}); }
  /// The viewport's RectTransform.
  RectTransform* viewRect() const;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  /// Inertia, on unscaled time.
  void Update() override;
  void OnLateLayout() override;
  /// A disabled view stops gliding and forgets a drag in progress.
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  Vec2 Clamp(Vec2 offset) const;
  void Apply();

  Vec2 offset_;
  Vec2 velocity_;  // canvas units per second
  Vec2 dragStartOffset_;
  Vec2 dragStartPointer_;
  Vec2 lastDragOffset_;
  double lastDragTime_ = 0;
  int dragPointer_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
