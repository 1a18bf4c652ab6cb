/*
 * Translates one SDL event at a time into an InputEvent and feeds it to Input. TranslateSdlEvent
 * first makes sure controllers are initialised and text input is in step, then switches on the
 * event type, using the helpers to map keys, buttons, axes and positions. State that outlives an
 * event sits in file-level variables: finger ids, open controllers and the last text input
 * setting. They have no lock, so the calls belong on one thread. CloseSdlGamepads has to run while
 * SDL is still up.
 */
#include "engine/sdl/SdlInputTranslate.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Goes by the key's symbol under the current layout, not its place on the keyboard. The letter,
// digit and function key branches rely on SDL numbering each group in sequence, so F5 gives 4 + 1
// = 5. Key::None means the key has no counterpart and the event is not used.
Key KeyOf(const SDL_Keysym& k) {
  const SDL_Keycode sym = k.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return LetterKey(static_cast<char>('a' + (sym - SDLK_a)));
  if (sym >= SDLK_0 && sym <= SDLK_9) return DigitKey(sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return FunctionKey(sym - SDLK_F1 + 1);
  switch (sym) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // the phone's back key
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::Alt;
    case SDLK_AC_HOME:
      return Key::Home;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::Menu;
    default:
      break;
  }
  return Key::None;
}

// Maps by position on the pad, with SDL's A as the bottom button. An unlisted button also returns
// South, so the result counts only when `known` is true.
GamepadButton ButtonOf(Uint8 b, bool& known) {
  known = true;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      break;
  }
  known = false;
  return GamepadButton::South;
}

// Leaves `out` unset when it returns false, so callers must check the result before reading it.
bool AxisOf(Uint8 a, GamepadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

// Small ids for fingers: the lowest free one, from 0 up.
class FingerIds {
 public:
  int Acquire(SDL_TouchID touch, SDL_FingerID finger) {
    // Device and finger together form the key, so equal finger ids on two devices stay separate. A
    // repeated down event for a finger still held gets the id it already has.
    const auto key = std::make_pair(touch, finger);
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    // Counts up until no held finger has the number: with 0 and 2 taken the new finger gets 1. Ids
    // stay small because released ones are reused.
    int id = 0;
    while (std::any_of(ids_.begin(), ids_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
    ids_[key] = id;
    return id;
  }
  int Find(SDL_TouchID touch, SDL_FingerID finger) const {
    auto it = ids_.find(std::make_pair(touch, finger));
    return it == ids_.end() ? -1 : it->second;
  }
  void Release(SDL_TouchID touch, SDL_FingerID finger) { ids_.erase(std::make_pair(touch, finger)); }
  void Clear() { ids_.clear(); }

 private:
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> ids_;
};

FingerIds g_fingers;
// Open controllers by instance id. The map owns the handles, and each must be closed when its
// entry goes.
std::map<SDL_JoystickID, SDL_GameController*> g_pads;
bool g_padsInit = false;
bool g_textInputOn = false;
// False until the first sync, so that sync calls SDL whichever state it starts in.
bool g_textInputKnown = false;
TouchScreenQuery g_touchScreen = nullptr;

bool IsTouchScreen(SDL_TouchID touch) {
  if (touch == SDL_MOUSE_TOUCHID) return false;  // SDL's touches made from the mouse: the mouse has them
  // A query that has been set replaces SDL's answer, but SDL's mouse touch device is ruled out
  // before it is asked.
  if (g_touchScreen) return g_touchScreen(touch);
  return SDL_GetTouchDeviceType(touch) == SDL_TOUCH_DEVICE_DIRECT;
}

void InitPads() {
  if (g_padsInit) return;
  // Set before the attempt, so a failure is logged once and not tried again on every event.
  g_padsInit = true;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("input: no game controllers (") + SDL_GetError() + ")");
  }
}

// Undoes the letterbox: with an offset of 100 and a scale of 2, window x 500 becomes 200. Points
// on the bars land outside the view and are not clamped. The scale must not be zero, which
// TranslateSdlEvent checks first.
Vec2 MapWindow(float x, float y, const ScreenMetrics& m) {
  return {(x - m.offsetX) / m.scale, (y - m.offsetY) / m.scale};
}

float StickValue(Sint16 v) {
  // The negative side reaches -32768, which would come out slightly below -1 without the clamp.
  return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

// Takes a device index, which is valid only around the time the device is announced; the map uses
// the instance id, which stays with the controller while it is connected.
void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Info(std::string("input: cannot open a game controller (") + SDL_GetError() + ")");
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (g_pads.count(id)) {
    // SDL counts opens of the same controller, so this gives back the extra one and leaves the
    // stored handle valid.
    SDL_GameControllerClose(pad);  // already open (it was announced twice)
    return;
  }
  g_pads[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

// An id that was never opened is ignored, so a removal can arrive for a device that OpenPad
// skipped.
void ClosePad(SDL_JoystickID id) {
  auto it = g_pads.find(id);
  if (it == g_pads.end()) return;
  SDL_GameControllerClose(it->second);
  g_pads.erase(it);
  Log::Info("input: game controller disconnected");
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& e) {
  return TranslateSdlEvent(e, Screen::metrics());
}

bool TranslateSdlEvent(const SDL_Event& e, const ScreenMetrics& map) {
  InitPads();
  // Runs before any early return, so text input is kept in step even by events that are not
  // translated.
  SyncSdlTextInput();
  // Written as a negation so that NaN is turned away along with zero and negative scales;
  // MapWindow divides by this value.
  if (!(map.scale > 0)) return false;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(e.key.keysym);
      if (key == Key::None) return false;
      Input::Feed(e.type == SDL_KEYDOWN ? InputEvent::KeyDownEvent(key, e.key.repeat != 0)
                                        : InputEvent::KeyUpEvent(key));
      return true;
    }
    case SDL_TEXTINPUT:
      Input::Feed(InputEvent::TextEvent(e.text.text));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events have it
      // Mouse buttons use negative pointer ids, so they cannot clash with fingers, which count up
      // from 0.
      int id = 0;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          id = -1;
          break;
        case SDL_BUTTON_RIGHT:
          id = -2;
          break;
        case SDL_BUTTON_MIDDLE:
          id = -3;
          break;
        default:
          return false;
      }
      const Vec2 p = MapWindow(float(e.button.x), float(e.button.y), map);
      Input::Feed(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDownEvent(id, p)
                                                : InputEvent::PointerUpEvent(id, p));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Input::Feed(
          InputEvent::PointerMoveEvent(kMousePointer, MapWindow(float(e.motion.x), float(e.motion.y), map)));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports the opposite sign; turning -1.5 back into 1.5 gives the same
      // meaning on both settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Vec2 at;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      at = MapWindow(float(e.wheel.mouseX), float(e.wheel.mouseY), map);
#else
      // Before SDL 2.26 the wheel event has no position, so the mouse's current one stands in for
      // it.
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      at = MapWindow(float(mx), float(my), map);
#endif
      Input::Feed(InputEvent::WheelEvent(notches, at));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only touch screens: a trackpad's fingers already move the mouse.
      if (!IsTouchScreen(e.tfinger.touchId)) return false;
      // Finger positions are fractions of the window, so they are scaled to window units first:
      // 0.5 across a 1280-wide window is 640, and then the letterbox is removed.
      const Vec2 p =
          MapWindow(e.tfinger.x * float(map.windowWidth), e.tfinger.y * float(map.windowHeight), map);
      if (e.type == SDL_FINGERDOWN) {
        Input::Feed(
            InputEvent::PointerDownEvent(g_fingers.Acquire(e.tfinger.touchId, e.tfinger.fingerId), p));
        return true;
      }
      const int id = g_fingers.Find(e.tfinger.touchId, e.tfinger.fingerId);
      if (id < 0) return false;  // a finger that was down before the window saw it
      if (e.type == SDL_FINGERUP) {
        // The id was copied above, so the up event still carries it after the finger's entry is
        // gone.
        g_fingers.Release(e.tfinger.touchId, e.tfinger.fingerId);
        Input::Feed(InputEvent::PointerUpEvent(id, p));
      } else {
        Input::Feed(InputEvent::PointerMoveEvent(id, p));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, while the other controller events carry the
      // instance id.
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      // Sent even when no open controller matched, so Input hears of each removal.
      Input::Feed(InputEvent::GamepadRemovedEvent(e.cdevice.which));
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (!AxisOf(e.caxis.axis, axis)) return false;
      const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
      // Triggers rest at 0 and run to 1, while sticks run from -1 to 1. A raw value of 16384 gives
      // about 0.5 for either.
      const float v =
          trigger ? std::clamp(float(e.caxis.value) / 32767.0f, 0.0f, 1.0f) : StickValue(e.caxis.value);
      Input::Feed(InputEvent::GamepadAxisEvent(e.caxis.which, axis, v));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool known = false;
      const GamepadButton b = ButtonOf(e.cbutton.button, known);
      if (!known) return false;
      Input::Feed(InputEvent::GamepadButtonEvent(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN));
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Lifts that happen while the window is inactive may never be reported, so held ids are
        // dropped. Later moves of those fingers are ignored until they touch down again.
        g_fingers.Clear();
        Input::Feed(InputEvent::FocusLostEvent());
        return true;
      }
      return false;
    default:
      return false;
  }
}

void SyncSdlTextInput() {
  // With no current engine the last setting is left as it is.
  if (!Engine::HasCurrent()) return;
  InputSystem* input = InputSystem::Find();
  // A missing input system counts as no text field wanting input, which turns text input off.
  const bool want = input && input->textInputWanted();
  // Calls SDL only when the wish changes, which makes this cheap enough to run for every event and
  // frame.
  if (g_textInputKnown && want == g_textInputOn) return;
  g_textInputKnown = true;
  g_textInputOn = want;
  if (want) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SetTouchScreenQuery(TouchScreenQuery query) {
  g_touchScreen = query;
}

// Emptying the map keeps a later removal event from closing a handle twice. The controller
// subsystem itself stays initialised.
void CloseSdlGamepads() {
  for (auto& [id, pad] : g_pads) SDL_GameControllerClose(pad);
  g_pads.clear();
}

}  // namespace engine
