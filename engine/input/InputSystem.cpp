/*
 * Turns queued device events into per-frame input state. Feed stores events; BeginFrame clears the
 * old edges, applies the batch in order and then fires onEventsApplied. Apply writes raw state per
 * device, and the Refresh methods merge it into the held, down and up sets: keyboard with the
 * pads' Menu action, mouse with the primary touch, pads with each other. Code that changes raw
 * button state must call the matching Refresh, or the getters keep the old answer.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// A trigger counts as a button past half way and lets go below 0.4, so a
// finger resting near the middle does not chatter.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.4f;

}  // namespace

InputSystem::InputSystem() {
  using B = GamepadButton;
  bindings_[size_t(GamepadAction::Attack)] = {B::RightTrigger, B::RightShoulder};
  bindings_[size_t(GamepadAction::Kick)] = {B::South};
  bindings_[size_t(GamepadAction::Reload)] = {B::West};
  bindings_[size_t(GamepadAction::SwitchWeapon)] = {B::North};
  bindings_[size_t(GamepadAction::SwitchMeleeWeapon)] = {B::East};
  bindings_[size_t(GamepadAction::Menu)] = {B::Start, B::Back};
  bindings_[size_t(GamepadAction::NextWave)] = {B::LeftShoulder};
  bindings_[size_t(GamepadAction::NextItem)] = {B::LeftTrigger, B::DPadRight};
  bindings_[size_t(GamepadAction::PreviousItem)] = {B::DPadLeft};
  bindings_[size_t(GamepadAction::UseItem)] = {B::DPadUp};
  bindings_[size_t(GamepadAction::CancelItem)] = {B::DPadDown};
}

InputSystem& InputSystem::Instance() {
  Engine& engine = Engine::Current();
  if (InputSystem* found = engine.FindSystem<InputSystem>()) return *found;
  return *engine.AddOwnedSystem(std::make_unique<InputSystem>());
}

InputSystem* InputSystem::Find() {
  // HasCurrent is asked first, so without an engine the result is null.
  return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
}

void InputSystem::Feed(const InputEvent& event) {
  pending_.push_back(event);
}

void InputSystem::BindGamepadAction(GamepadAction action, std::vector<GamepadButton> buttons) {
  bindings_[size_t(action)] = std::move(buttons);
  // Recomputes at once, so rebinding while a button is held can raise an action edge in the middle
  // of a frame.
  RefreshPads();
}

void InputSystem::BeginFrame() {
  ++serial_;
  // Edges go before the new events are applied; held bits stay, since Set compares against them.
  keys_.ClearEdges();
  mouse_.ClearEdges();
  pad_.ClearEdges();
  actions_.ClearEdges();
  wheel_ = 0;
  text_.clear();
  // Fingers lifted last frame are gone; the others are stationary until they move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {};
  }
  frame_.clear();
  // The swap leaves pending_ empty before anything is applied, so an event fed from an
  // onEventsApplied handler waits for the next frame.
  frame_.swap(pending_);
  for (const InputEvent& e : frame_) Apply(e);
  onEventsApplied.Invoke();
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      if (e.key == Key::None || e.key == Key::Count || e.repeat) return;
      keyboard_[Index(e.key)] = e.type == T::KeyDown;
      RefreshKey(e.key);
      return;
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      ApplyPointer(e);
      return;
    case T::Wheel:
      if (std::isfinite(e.wheel)) wheel_ += e.wheel;
      return;
    case T::Text:
      text_ += e.text;
      return;
    case T::GamepadAxis: {
      if (e.axis >= GamepadAxis::Count || !std::isfinite(e.value)) return;
      // The lookup creates the entry, so a pad counts as connected from its first accepted axis or
      // button event.
      Pad& pad = pads_[e.device];
      const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
      const float v = std::clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f);
      pad.axes[size_t(e.axis)] = v;
      if (trigger) {
        const size_t b = size_t(e.axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger
                                                                   : GamepadButton::RightTrigger);
        // Between the two limits the button keeps its state: pulling to 0.45 does not press it,
        // but easing back from 0.6 to 0.45 keeps it held.
        if (v >= kTriggerPress) pad.buttons.set(b);
        if (v < kTriggerRelease) pad.buttons.reset(b);
      }
      RefreshPads();
      return;
    }
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
      if (e.button >= GamepadButton::Count) return;
      pads_[e.device].buttons[size_t(e.button)] = e.type == T::GamepadButtonDown;
      RefreshPads();
      return;
    case T::GamepadRemoved:
      pads_.erase(e.device);
      // With the pad gone from the map, the merge releases what it alone held and raises the up
      // edges.
      RefreshPads();
      return;
    case T::FocusLost:
      ReleaseAll();
      return;
  }
}

void InputSystem::ApplyPointer(const InputEvent& e) {
  using T = InputEvent::Type;
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return;
  if (e.isMouse()) {
    const int button = -e.pointerId - 1;  // -1 left, -2 right, -3 middle
    mousePosition_ = e.position;
    // The position is stored before this test, so plain moves and unknown buttons still move the
    // pointer. Id -4 gives button 3, which ValidButton rejects.
    if (e.type == T::PointerMove || !ValidButton(button)) return;
    mouseRaw_[size_t(button)] = e.type == T::PointerDown;
    RefreshMouse(button);
    return;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == e.pointerId; });
  if (e.type == T::PointerDown) {
    // A finger id that is still listed, such as one lifted earlier in this batch, reuses its
    // entry, so no id appears twice.
    if (it == touches_.end()) {
      touches_.push_back({});
      it = touches_.end() - 1;
    }
    it->fingerId = e.pointerId;
    it->position = e.position;
    it->deltaPosition = {};
    it->phase = Touch::Phase::Began;
    const bool alone = std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
      return t.fingerId != e.pointerId && t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled;
    });
    if (alone && primaryTouch_ < 0) primaryTouch_ = e.pointerId;
  } else {
    if (it == touches_.end()) return;  // a finger we never saw go down
    // Adds up over the batch: x going 10, 14, 20 in one frame gives a delta of 10, not 6.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.type == T::PointerUp) {
      it->phase = Touch::Phase::Ended;
    } else if (it->phase != Touch::Phase::Began) {
      it->phase = Touch::Phase::Moved;
    }
  }
  if (e.pointerId == primaryTouch_) {
    mousePosition_ = e.position;
    // Cleared before RefreshMouse, which would otherwise still see button 0 as held. Fingers still
    // down do not take over the role.
    if (e.type == T::PointerUp) primaryTouch_ = -1;
    RefreshMouse(0);
  }
}

// Clears the raw state first and then refreshes, so everything that was held gets a normal up
// edge. Canceled touches stay listed until the next BeginFrame. Stick and trigger axes keep their
// last values.
void InputSystem::ReleaseAll() {
  keyboard_.reset();
  for (int k = 1; k < kKeyCount; ++k) RefreshKey(static_cast<Key>(k));
  mouseRaw_.reset();
  for (Touch& t : touches_) t.phase = Touch::Phase::Canceled;
  primaryTouch_ = -1;
  for (int b = 0; b < kMouseButtons; ++b) RefreshMouse(b);
  for (auto& [id, pad] : pads_) pad.buttons.reset();
  RefreshPads();
}

void InputSystem::RefreshKey(Key key) {
  bool held = keyboard_[Index(key)];
  // The pad's menu buttons are the back key.
  if (key == Key::Escape) held = held || actions_.held[size_t(GamepadAction::Menu)];
  keys_.Set(Index(key), held);
}

void InputSystem::RefreshMouse(int button) {
  bool held = mouseRaw_[size_t(button)];
  if (button == 0) held = held || primaryTouch_ >= 0;
  mouse_.Set(size_t(button), held);
}

// The order matters: actions read the merged buttons, and Escape reads the Menu action. An action
// stays held while at least one of its buttons is, so pressing the right shoulder before letting
// go of the right trigger gives no second Attack edge.
void InputSystem::RefreshPads() {
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    bool held = false;
    for (const auto& [id, pad] : pads_) held = held || pad.buttons[size_t(b)];
    pad_.Set(size_t(b), held);
  }
  for (int a = 0; a < kGamepadActionCount; ++a) {
    bool held = false;
    for (GamepadButton b : bindings_[size_t(a)]) held = held || pad_.held[size_t(b)];
    actions_.Set(size_t(a), held);
  }
  RefreshKey(Key::Escape);
}

float InputSystem::GetGamepadAxis(GamepadAxis axis) const {
  if (axis >= GamepadAxis::Count) return 0;
  float best = 0;
  for (const auto& [id, pad] : pads_) {
    const float v = pad.axes[size_t(axis)];
    // Compares magnitudes but keeps the sign; on a tie the pad with the lower device id wins.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

Vec2 InputSystem::Stick(GamepadAxis xAxis, GamepadAxis yAxis) const {
  // The pad whose stick is pushed furthest; device y points down, ours up.
  Vec2 raw;
  for (const auto& [id, pad] : pads_) {
    const Vec2 v{pad.axes[size_t(xAxis)], -pad.axes[size_t(yAxis)]};
    if (v.LengthSquared() > raw.LengthSquared()) raw = v;
  }
  const float len = raw.Length();
  // The upper limit keeps the divisor below at 0.05 or more.
  const float dz = std::clamp(stickDeadZone, 0.0f, 0.95f);
  if (len <= dz) return {};
  // Rescale so the output starts at 0 just outside the dead zone and reaches 1.
  const float scaled = std::min(1.0f, (len - dz) / (1 - dz));
  return raw * (scaled / len);
}

Vec2 InputSystem::GetMoveStick() const {
  return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
}
Vec2 InputSystem::GetAimStick() const {
  return Stick(GamepadAxis::RightX, GamepadAxis::RightY);
}

float InputSystem::GetAxis(std::string_view name) const {
  // Opposite keys cancel out, and two keys for the same direction count once. The clamp below then
  // limits the sum with the stick: D plus a stick at 0.5 gives 1, not 1.5.
  auto keyAxis = [&](Key plus1, Key plus2, Key minus1, Key minus2) {
    float v = 0;
    if (GetKey(plus1) || GetKey(plus2)) v += 1;
    if (GetKey(minus1) || GetKey(minus2)) v -= 1;
    return v;
  };
  if (name == "Horizontal") {
    return std::clamp(keyAxis(Key::Right, Key::D, Key::Left, Key::A) + GetMoveStick().x, -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    return std::clamp(keyAxis(Key::Up, Key::W, Key::Down, Key::S) + GetMoveStick().y, -1.0f, 1.0f);
  }
  if (name == "Mouse ScrollWheel") return wheel_;
  // insert reports true just the first time a name is added, which limits the log to one line per
  // name.
  if (unknownAxes_.insert(std::string(name)).second) Log::Info(Str("input: no axis named \"", name, "\""));
  return 0;
}

}  // namespace engine
