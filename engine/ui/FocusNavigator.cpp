/*
 * Moves a keyboard and gamepad focus among the widgets passed in as targets, and reports what an
 * input did as an Outcome; a widget to be pressed is only named there. Handle turns key, button
 * and stick events into a Move, Go carries it out, and Repeat replays the held one as time passes.
 * The target list may differ between calls, so Go and the press branches first settle on a current
 * widget through Current. memory_ holds an entry per panel plus one for the screen behind them,
 * and SetPanel selects which is in use, so it must run before input meant for a newly opened
 * panel.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

using Move = FocusNavigator::Move;

Move KeyMove(Key key, bool shift) {
  switch (key) {
    case Key::Up:
      return Move::Up;
    case Key::Down:
      return Move::Down;
    case Key::Left:
      return Move::Left;
    case Key::Right:
      return Move::Right;
    case Key::Tab:
      return shift ? Move::Previous : Move::Next;
    default:
      return Move::None;
  }
}

Move PadMove(GamepadButton b) {
  switch (b) {
    case GamepadButton::DPadUp:
      return Move::Up;
    case GamepadButton::DPadDown:
      return Move::Down;
    case GamepadButton::DPadLeft:
      return Move::Left;
    case GamepadButton::DPadRight:
      return Move::Right;
    default:
      return Move::None;
  }
}

// The stick's direction: the axis pushed furthest past the press point.
Move StickMove(float x, float y, Move held) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  // Starting a direction and keeping it use separate thresholds, so a stick resting near one of
  // them does not flicker between a direction and None.
  const float threshold = held == Move::None ? FocusNavigator::kStickPress : FocusNavigator::kStickRelease;
  if (std::max(ax, ay) < threshold) return Move::None;
  if (ax >= ay) return x > 0 ? Move::Right : Move::Left;
  return y > 0 ? Move::Down : Move::Up;  // the device's y points down
}

}  // namespace

GameObject* FocusNavigator::focused() const {
  return focused_.get();
}

// Answers which widget would hold the focus on the given panel without storing anything, unlike
// Current.
GameObject* FocusNavigator::Resolve(const std::vector<FocusTarget>& targets, const ModalPanel* top) const {
  const int i = Choose(targets, top);
  return i >= 0 ? targets[size_t(i)].widget->gameObject() : nullptr;
}

// nextRepeat_ can stay stale because Repeat checks held_ first; visible_ is kept as it was.
void FocusNavigator::Reset() {
  focused_.Reset();
  panel_.Reset();
  memory_.clear();
  held_ = Move::None;
  stickMove_ = Move::None;
  stickX_ = stickY_ = 0;
}

int FocusNavigator::StartIndex(const std::vector<FocusTarget>& targets) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (Selectable* s = targets[i].widget.get(); s && s->startFocus) return static_cast<int>(i);
  return targets.empty() ? -1 : 0;
}

// A null top means the screen itself. Entries of panels that are destroyed or no longer open are
// dropped, while the screen's entry survives to restore its focus later.
void FocusNavigator::SetPanel(ModalPanel* top, const std::vector<Ref<ModalPanel>>& open) {
  panel_ = Ref<ModalPanel>(top);
  std::erase_if(memory_, [&](const Memory& m) {
    if (m.screen) return false;
    return !m.panel || std::none_of(open.begin(), open.end(),
                                    [&](const Ref<ModalPanel>& o) { return o.get() == m.panel.get(); });
  });
}

void FocusNavigator::ForgetPanels(const std::function<bool(const ModalPanel&)>& shown) {
  std::erase_if(memory_, [&](const Memory& m) {
    if (m.screen || (m.panel && shown(*m.panel))) return false;
    // Without this, Choose would keep the old focus for as long as its widget is still among the
    // targets.
    if (m.focus && m.focus.get() == focused_.get()) focused_.Reset();  // the focus was on that panel
    return true;
  });
}

void FocusNavigator::Focus(GameObject* object) {
  focused_ = Ref<GameObject>(object);
  visible_ = object != nullptr;
}

// A null panel looks up the screen's entry. An entry whose panel has died matches neither case,
// since it is not marked as screen.
const FocusNavigator::Memory* FocusNavigator::Remembered(const ModalPanel* panel) const {
  for (const Memory& m : memory_)
    if (panel ? (!m.screen && m.panel.get() == panel) : m.screen) return &m;
  return nullptr;
}

FocusNavigator::Memory* FocusNavigator::Remembered() {
  return const_cast<Memory*>(std::as_const(*this).Remembered(panel_.get()));
}

void FocusNavigator::Remember(const std::vector<FocusTarget>& targets, int index) {
  if (index < 0) return;
  Memory* m = Remembered();
  if (!m) {
    // The second field marks the screen's entry; it is stored because a dead panel reference would
    // otherwise look the same as no panel.
    memory_.push_back({panel_, !panel_, {}, {}});
    m = &memory_.back();
  }
  m->focus = Ref<GameObject>(targets[size_t(index)].widget->gameObject());
  // The rectangle outlives the widget, which lets Choose find a neighbour once the widget is gone.
  m->rect = targets[size_t(index)].rect;
}

// Tries in order the present focus, the remembered widget, the target nearest to the remembered
// rectangle, and the start widget. It returns -1 only when there are no targets.
int FocusNavigator::Choose(const std::vector<FocusTarget>& targets, const ModalPanel* panel) const {
  GameObject* now = focused_.get();
  for (size_t i = 0; i < targets.size() && now; ++i)
    if (Selectable* s = targets[i].widget.get(); s && s->gameObject() == now) return static_cast<int>(i);
  int to = -1;
  if (const Memory* m = Remembered(panel)) {
    // Back on this panel: where its focus was, or the widget nearest to where the gone one stood.
    float best = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
      const Selectable* s = targets[i].widget.get();
      if (!s) continue;
      // The remembered widget wins over any nearer one found earlier in the loop.
      if (m->focus && s->gameObject() == m->focus.get()) {
        to = static_cast<int>(i);
        break;
      }
      const UiRect& r = targets[i].rect;
      const Vec2 c = m->rect.center();
      // Distance from the old centre to the closest edge, zero when the centre lies within the
      // span: a centre at 50 and a rectangle from 80 to 120 give 30. Wide widgets are thus not
      // penalised for a distant centre.
      const float dx = std::max({r.x - c.x, 0.0f, c.x - r.xMax()});
      const float dy = std::max({r.y - c.y, 0.0f, c.y - r.yMax()});
      const float d = dx * dx + dy * dy;
      if (to < 0 || d < best) to = static_cast<int>(i), best = d;
    }
  }
  return to >= 0 ? to : StartIndex(targets);
}

// Commits what Choose picked to focused_ and memory_, so a vanished focus is replaced before a
// move starts from it.
int FocusNavigator::Current(const std::vector<FocusTarget>& targets) {
  const int to = Choose(targets, panel_.get());
  if (to >= 0) {
    focused_ = targets[size_t(to)].widget->gameObject();
    Remember(targets, to);
  }
  return to;
}

// Needs a non-empty list and a valid from. Next and Previous wrap around: with five targets,
// Previous from 0 gives (0 + 5 - 1) % 5 = 4.
int FocusNavigator::Nearest(const std::vector<FocusTarget>& targets, int from, Move move) {
  const int n = static_cast<int>(targets.size());
  if (move == Move::Next) return (from + 1) % n;
  if (move == Move::Previous) return (from + n - 1) % n;
  const Vec2 dir = move == Move::Up     ? Vec2{0, -1}
                   : move == Move::Down ? Vec2{0, 1}
                   : move == Move::Left ? Vec2{-1, 0}
                                        : Vec2{1, 0};
  const UiRect& here = targets[size_t(from)].rect;
  const Vec2 c = here.center();
  int best = -1;
  float bestScore = 0;
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const UiRect& r = targets[size_t(i)].rect;
    const Vec2 d = r.center() - c;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;  // not that way
    // Sideways distance that the two rectangles do not share counts twice: a
    // widget straight ahead wins over a closer one off to the side.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float overlap = dir.x != 0
                              ? std::max(0.0f, std::min(here.yMax(), r.yMax()) - std::max(here.y, r.y))
                              : std::max(0.0f, std::min(here.xMax(), r.xMax()) - std::max(here.x, r.x));
    // Lower wins. A widget 100 ahead that overlaps scores 100; one 60 ahead but 50 aside without
    // overlap scores 60 + 2 * 50 = 160 and loses.
    const float score = along + 2 * (overlap > 0 ? 0 : across);
    if (best < 0 || score < bestScore) best = i, bestScore = score;
  }
  if (best >= 0) return best;
  // Nothing that way: on through the layout order, so every widget can be reached.
  return move == Move::Down || move == Move::Right ? (from + 1) % n : (from + n - 1) % n;
}

FocusNavigator::Outcome FocusNavigator::Go(Move move, const std::vector<FocusTarget>& targets) {
  Outcome out;
  if (targets.empty()) return out;
  out.used = true;
  const int from = Current(targets);
  if (!visible_) {
    visible_ = true;  // the first input shows where the focus is
    out.moved = focused_.get();
    return out;
  }
  if (move == Move::Left || move == Move::Right) {
    // A focused slider takes Left and Right as value changes, so only the other moves leave it. A
    // range of 0 to 1 steps by 0.1; whole numbers step by 1.
    if (auto* slider = dynamic_cast<Slider*>(targets[size_t(from)].widget.get())) {
      const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
      slider->SetValue(slider->value() + (move == Move::Right ? step : -step));
      return out;
    }
  }
  const int to = Nearest(targets, from, move);
  focused_ = targets[size_t(to)].widget->gameObject();
  Remember(targets, to);
  out.moved = focused_.get();
  return out;
}

void FocusNavigator::Hold(Move move, double now) {
  held_ = move;
  nextRepeat_ = now + kRepeatDelay;
}

FocusNavigator::Outcome FocusNavigator::Handle(const InputEvent& e, const std::vector<FocusTarget>& targets,
                                               double now, bool shift) {
  using T = InputEvent::Type;
  Outcome out;
  switch (e.type) {
    case T::KeyDown: {
      if (e.key == Key::Enter || e.key == Key::Space) {
        // Holding the key down presses once, not on each keyboard repeat.
        if (e.repeat || targets.empty()) return out;
        const int i = Current(targets);
        visible_ = true;
        out.used = true;
        out.press = targets[size_t(i)].widget->gameObject();
        return out;
      }
      const Move move = KeyMove(e.key, shift);
      return move == Move::None ? out : Go(move, targets);  // the keyboard repeats on its own
    }
    case T::GamepadButtonDown: {
      if (e.button == GamepadButton::South) {
        if (targets.empty()) return out;
        const int i = Current(targets);
        visible_ = true;
        out.used = true;
        out.press = targets[size_t(i)].widget->gameObject();
        return out;
      }
      const Move move = PadMove(e.button);
      if (move == Move::None) return out;
      // The pad sends a single event per press, so the move is armed here for Repeat.
      Hold(move, now);
      return Go(move, targets);
    }
    case T::GamepadButtonUp:
      // Only the button that is repeating stops it: with Up held and then Left pressed, letting go
      // of Up leaves Left running.
      if (PadMove(e.button) != Move::None && PadMove(e.button) == held_) held_ = Move::None;
      return out;
    case T::GamepadAxis: {
      // Each event carries one axis, so both values are kept and judged together; a non-finite
      // value counts as centred.
      if (e.axis != GamepadAxis::LeftX && e.axis != GamepadAxis::LeftY) return out;
      (e.axis == GamepadAxis::LeftX ? stickX_ : stickY_) = std::isfinite(e.value) ? e.value : 0;
      const Move move = StickMove(stickX_, stickY_, stickMove_);
      // A stick sends many events while it travels; only a change of direction moves the focus,
      // and Repeat does the rest.
      if (move == stickMove_) return out;
      stickMove_ = move;
      if (move == Move::None) {
        if (held_ != Move::None) held_ = Move::None;
        return out;
      }
      Hold(move, now);
      return Go(move, targets);
    }
    // The release events may never arrive after this, so a held move would otherwise repeat
    // without end.
    case T::GamepadRemoved:
    case T::FocusLost:
      held_ = stickMove_ = Move::None;
      stickX_ = stickY_ = 0;
      return out;
    default:
      return out;
  }
}

FocusNavigator::Outcome FocusNavigator::Repeat(const std::vector<FocusTarget>& targets, double now) {
  if (held_ == Move::None || now < nextRepeat_) return {};
  // Counted from now and not from the missed due time, so a long frame causes one move instead of
  // a burst.
  nextRepeat_ = now + kRepeatInterval;
  return Go(held_, targets);
}

void FocusNavigator::PaintFrame(UiPainter& painter, const UiRect& r, float t, Color color) {
  // Drawn in reference pixels around the widget, just outside its edge.
  const float g = t * 0.75f;
  // With t = 4 the gap g is 3, so a 100×40 widget gets a 114×54 outer rectangle. The side bars
  // below leave out the corners, which a translucent colour would otherwise cover twice.
  const UiRect outer{r.x - g - t, r.y - g - t, r.width + 2 * (g + t), r.height + 2 * (g + t)};
  painter.Rect({outer.x, outer.y, outer.width, t}, color);
  painter.Rect({outer.x, outer.yMax() - t, outer.width, t}, color);
  painter.Rect({outer.x, outer.y + t, t, outer.height - 2 * t}, color);
  painter.Rect({outer.xMax() - t, outer.y + t, t, outer.height - 2 * t}, color);
  // A faint light over the widget itself, so the focus reads even on a bright button.
  painter.Rect(r, Color{color.r, color.g, color.b, 0.18f});
}

}  // namespace engine
