#pragma once
// The state of keyboard, mouse, touch screen and gamepads for the current frame.
//
// Events arrive at any time through Feed (from the front end or a test) and are
// queued; BeginFrame, the first phase of every frame, clears last frame's edges
// and applies the queue in order. So "went down" is true for exactly the frame
// after the event arrived, and a press and release inside one frame still shows
// both edges. Game code reads it through the Input facade (Input.h).
//
// One InputSystem belongs to each Engine; Instance() creates it on first use.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Action.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/scene/System.h"

namespace engine {

class InputSystem : public System {
 public:
  /// Mouse buttons as Input::GetMouseButton numbers them.
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

  InputSystem();

  /// The current engine's input system, added to the engine on first use.
  static InputSystem& Instance();
  /// The current engine's input system if there is one (no creation).
  static InputSystem* Find();

  /// Queues an event; it takes effect at the next BeginFrame.
  void Feed(const InputEvent& event);
  void BeginFrame() override;

  // ---- keyboard ----
  bool GetKey(Key key) const { return keys_.held[Index(key)]; }
  bool GetKeyDown(Key key) const { return keys_.down[Index(key)]; }
  bool GetKeyUp(Key key) const { return keys_.up[Index(key)]; }
  bool anyKey() const { return keys_.held.any() || mouse_.held.any(); }
  /// A key or mouse button went down this frame (touches and pads not included).
  bool anyKeyDown() const { return keys_.down.any() || mouse_.down.any(); }
  /// Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }

  /// "Horizontal": arrows, A/D and the left stick, -1 left .. +1 right.
  /// "Vertical": arrows, W/S and the left stick, -1 down .. +1 up.
  /// "Mouse ScrollWheel": wheel notches this frame. Raw values, no smoothing.
  /// An unknown name gives 0 (logged once per name).
  float GetAxis(std::string_view name) const;

  // ---- mouse (a touch without other fingers down counts as button 0) ----
  bool GetMouseButton(int button) const { return ValidButton(button) && mouse_.held[size_t(button)]; }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && mouse_.down[size_t(button)]; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouse_.up[size_t(button)]; }
  Vec2 mousePosition() const { return mousePosition_; }
  float mouseScrollDelta() const { return wheel_; }

  // ---- touch ----
  const std::vector<Touch>& touches() const { return touches_; }

  // ---- gamepads (all connected pads together) ----
  /// Left stick with the dead zone applied, x right, y up, length at most 1.
  Vec2 GetMoveStick() const;
  /// Right stick, the same way (aiming).
  Vec2 GetAimStick() const;
  /// Raw axis of the pad that moved it most (triggers 0..1, sticks -1..1 device-down).
  float GetGamepadAxis(GamepadAxis axis) const;
  bool GetGamepadButton(GamepadButton b) const { return pad_.held[size_t(b)]; }
  bool GetGamepadButtonDown(GamepadButton b) const { return pad_.down[size_t(b)]; }
  bool GetGamepadButtonUp(GamepadButton b) const { return pad_.up[size_t(b)]; }
  bool GetGamepadAction(GamepadAction a) const { return actions_.held[size_t(a)]; }
  bool GetGamepadActionDown(GamepadAction a) const { return actions_.down[size_t(a)]; }
  bool GetGamepadActionUp(GamepadAction a) const { return actions_.up[size_t(a)]; }
  bool gamepadConnected() const { return !pads_.empty(); }
  /// Buttons that trigger an action (replaces the default binding).
  void BindGamepadAction(GamepadAction action, std::vector<GamepadButton> buttons);

  /// Stick dead zone, fraction of full deflection; default 0.2.
  float stickDeadZone = 0.2f;

  // ---- for the widgets and the front end ----
  /// The events applied at the start of this frame, in arrival order.
  const std::vector<InputEvent>& frameEvents() const { return frame_; }
  /// Counts BeginFrame calls, so readers of frameEvents see each batch once.
  uint64_t frameSerial() const { return serial_; }
  /// Fired at the end of BeginFrame, once the frame's events are applied (the
  /// widgets route them here, whatever the order of the systems).
  Action<> onEventsApplied;
  /// A text field has the focus: the front end should show the on-screen keyboard.
  bool textInputWanted() const { return textInputWanted_; }
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }

 private:
  template <size_t N>
  struct Edges {
    std::bitset<N> held, down, up;
    void Set(size_t i, bool now) {
      if (now && !held[i]) down.set(i);
      if (!now && held[i]) up.set(i);
      held[i] = now;
    }
    void ClearEdges() {
      down.reset();
      up.reset();
    }
  };
  struct Pad {
    std::array<float, kGamepadAxisCount> axes{};
    std::bitset<kGamepadButtonCount> buttons;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  void Apply(const InputEvent& e);
  void ApplyPointer(const InputEvent& e);
  void ReleaseAll();
  void RefreshKey(Key key);
  void RefreshMouse(int button);
  void RefreshPads();
  Vec2 Stick(GamepadAxis x, GamepadAxis y) const;

  std::vector<InputEvent> pending_;
  std::vector<InputEvent> frame_;

  std::bitset<kKeyCount> keyboard_;  // raw keyboard state
  Edges<kKeyCount> keys_;            // keyboard plus keys the pads stand in for
  std::bitset<kMouseButtons> mouseRaw_;
  Edges<kMouseButtons> mouse_;  // mouse plus the primary touch as button 0
  Vec2 mousePosition_;
  float wheel_ = 0;
  std::string text_;

  std::vector<Touch> touches_;
  int primaryTouch_ = -1;  // finger that stands in for the left mouse button; -1 none

  std::map<int, Pad> pads_;
  Edges<kGamepadButtonCount> pad_;
  Edges<kGamepadActionCount> actions_;
  std::array<std::vector<GamepadButton>, kGamepadActionCount> bindings_;

  bool textInputWanted_ = false;
  uint64_t serial_ = 0;
  mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace engine
