#pragma once
// Pointer events over user-interface objects, and the interfaces a component
// implements to take them. The UiSystem finds handlers by dynamic_cast on the
// components of the object under the pointer, then on its ancestors (the
// first active and enabled component that implements the interface wins).
//
// For one pointer (the mouse or one finger):
//   OnPointerDown   the pointer went down over the object (topmost object wins)
//   OnPointerMove   the pointer moved: to the object that took the press while
//                   it is held (wherever the pointer is), else to the object
//                   under the pointer (mouse hover)
//   OnBeginDrag / OnDrag / OnEndDrag   the pointer moved while held, past the
//                   drag threshold unless the handler asks for none
//   OnPointerUp     to the object that took the press, wherever the pointer is
//   OnPointerClick  after OnPointerUp, when released over the pressed object
//                   and no drag took the pointer over
//   OnScroll        wheel over the object
// A drag handler that is not the pressed object (a scroll list behind a button)
// takes the pointer over once the drag starts: the pressed object gets
// OnPointerUp then, and no click.
#include "engine/base/Vec2.h"
#include "engine/input/InputEvent.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = kMousePointer;
  Vec2 position;          // reference-view pixels
  Vec2 delta;             // movement since the previous event of this pointer
  Vec2 pressPosition;     // where it went down
  float scrollDelta = 0;  // wheel notches, + away from the user
  bool dragging = false;
  bool pressed = false;  // the pointer is held
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
  /// False: dragging starts with the first movement (sliders, sticks).
  virtual bool UseDragThreshold() const { return true; }
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

/// The selected object (a text field with the focus) gets the keyboard.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  /// Key-down (including auto-repeat) and text events while selected.
  virtual void OnKeyboard(const InputEvent& e) = 0;
  /// False refuses the selection (a field that is not interactable).
  virtual bool CanSelect() const { return true; }
};

}  // namespace engine
