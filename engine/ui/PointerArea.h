#pragma once
// An area of the screen that reports what pointers do over it, for game
// components that are not widgets (the aiming area: press starts the attack,
// moves aim, release stops). Invisible unless given a colour.
//
//   onDown   a pointer went down on the area
//   onMove   that pointer moved (wherever it is, until released), or the mouse
//            moved over the area without a button
//   onUp     that pointer was released (wherever it is)
//   onClick  released over the area
// Several fingers may hold the area at once; each event says which.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerArea : public ComponentT<PointerArea, Graphic>,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerMoveHandler,
                    public IPointerClickHandler {
 public:
  PointerArea();
  /// Copies the events' persistent calls; the copy holds no pointer.
  PointerArea(const PointerArea& other);

  UiEvent<const PointerEventData&> onDown;
  UiEvent<const PointerEventData&> onMove;
  UiEvent<const PointerEventData&> onUp;
  UiEvent<const PointerEventData&> onClick;

  /// Pointers holding the area now.
  int pressCount() const { return static_cast<int>(held_.size()); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerMove(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  /// A disabled area forgets the pointers holding it (they get no onUp).
  void OnDisable() override;
  void Paint(UiPainter& painter) override;
  void RemapRefs(const CloneMap& map) override;

 private:
  std::vector<int> held_;  // pointer ids
};

}  // namespace engine
