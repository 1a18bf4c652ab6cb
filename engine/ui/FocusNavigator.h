#pragma once
// Moves a visible focus between the widgets of the top panel with the keys
// and the gamepad, so that every screen works without a pointer.
//
//   arrows, d-pad, left stick   move to the nearest widget that way (a held
//                               d-pad or stick repeats); with none that way,
//                               down and right go on to the next widget in
//                               layout order and up and left to the previous
//   Tab, Shift+Tab              next / previous widget in layout order
//   Enter, Space, pad South     press the focused widget
//   left / right on a slider    change its value by a tenth of its range
//                               (by 1 for whole numbers)
//
// The first of these inputs only shows the focus, on the panel's start widget
// (the first with Selectable::startFocus, else the first in layout order),
// except a press, which presses it at once. Pointer use hides it again.
//
// The focus stays where the player left it: each open panel (and the screen
// below them) remembers its focused widget, so closing a panel brings the
// focus back to the button that opened it, and when the focused widget goes
// away (a bought item's price button) the focus moves to the widget nearest to
// where it was. A panel closed at the start of a frame forgets; opened again, it
// starts afresh. Only input moves the focus: asking where it is (drawing it)
// changes nothing, so a windowed session and its headless replay press alike.
// The UiSystem owns one navigator, hands it the focusable widgets of the top
// panel (FocusTarget, refreshed with the layout) and does the press itself.
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class ModalPanel;
class Selectable;
class UiPainter;

struct FocusTarget {
  Ref<Selectable> widget;
  UiRect rect;  // reference-view pixels
};

class FocusNavigator {
 public:
  enum class Move : unsigned char { None, Up, Down, Left, Right, Next, Previous };

  struct Outcome {
    bool used = false;            // the event was a navigation input, taken here
    GameObject* press = nullptr;  // the widget to press now
    GameObject* moved = nullptr;  // the focus moved to (or was shown on) this widget
  };

  /// One event of the frame; `shift` whether Shift is held (Shift+Tab).
  Outcome Handle(const InputEvent& e, const std::vector<FocusTarget>& targets, double now, bool shift);
  /// Once per frame: repeats a held d-pad or stick direction.
  Outcome Repeat(const std::vector<FocusTarget>& targets, double now);

  /// The focused widget's object, whether or not the focus is shown.
  GameObject* focused() const;
  /// The widget among `targets` (those of panel `top`, nullptr: the screen) that
  /// has the focus now: the focused one, else the panel's remembered one (or the
  /// nearest to it), else the start widget. Asking changes nothing: a window asks
  /// it for every frame it draws and a headless run never, and both must press
  /// the same widget.
  GameObject* Resolve(const std::vector<FocusTarget>& targets, const ModalPanel* top) const;
  bool visible() const { return visible_; }
  /// A d-pad or stick direction is held (Repeat has work to do).
  bool repeating() const { return held_ != Move::None; }
  /// Pointer use: the focus is no longer drawn (it stays where it was).
  void Hide() { visible_ = false; }
  /// A new screen: the focus starts again on its start widget; whether it is shown carries over.
  void Reset();
  /// The panel whose widgets the targets are now (nullptr: the screen), and
  /// every panel open (a remembered focus of one not among them is forgotten).
  void SetPanel(ModalPanel* top, const std::vector<Ref<ModalPanel>>& open);
  /// Forgets the remembered focus of every panel that `shown` says is closed.
  void ForgetPanels(const std::function<bool(const ModalPanel&)>& shown);
  /// Puts the focus on `object` and shows it (a text field being typed in).
  void Focus(GameObject* object);

  /// Draws the focus frame around `rect` (reference-view pixels).
  static void PaintFrame(UiPainter& painter, const UiRect& rect, float thickness, Color color);

  /// Seconds a direction is held before it repeats, and between repeats.
  static constexpr double kRepeatDelay = 0.4, kRepeatInterval = 0.15;
  /// Stick deflection that counts as a direction, and where it lets go.
  static constexpr float kStickPress = 0.5f, kStickRelease = 0.3f;

 private:
  /// The index of the focused widget among `targets`, choosing the start widget when it is not there.
  int Current(const std::vector<FocusTarget>& targets);
  /// What Current would choose on `panel`, changing nothing.
  int Choose(const std::vector<FocusTarget>& targets, const ModalPanel* panel) const;
  Outcome Go(Move move, const std::vector<FocusTarget>& targets);
  static int Nearest(const std::vector<FocusTarget>& targets, int from, Move move);
  static int StartIndex(const std::vector<FocusTarget>& targets);
  void Hold(Move move, double now);
  void Remember(const std::vector<FocusTarget>& targets, int index);

  struct Memory {
    Ref<ModalPanel> panel;  // empty for the screen
    bool screen = false;
    Ref<GameObject> focus;
    UiRect rect;
  };
  Memory* Remembered();
  const Memory* Remembered(const ModalPanel* panel) const;

  Ref<GameObject> focused_;
  Ref<ModalPanel> panel_;
  std::vector<Memory> memory_;
  bool visible_ = false;
  Move held_ = Move::None;  // d-pad or stick direction held
  double nextRepeat_ = 0;
  float stickX_ = 0, stickY_ = 0;
  Move stickMove_ = Move::None;
};

}  // namespace engine
