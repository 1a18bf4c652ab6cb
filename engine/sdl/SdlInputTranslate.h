#pragma once
// Turns SDL events into the engine's input events (engine/input/InputEvent.h)
// and feeds them to Input. The window loop calls TranslateSdlEvent once for
// every polled event it does not keep for itself.
//
// Positions: SDL reports mouse positions in window coordinates and fingers as
// fractions of the window; both are mapped to reference-view pixels through
// the letterbox described by a ScreenMetrics (Screen::metrics() unless given).
// SDL's mouse events synthesized from touches are dropped (the fingers come
// as finger events), and so are its finger events synthesized from the mouse
// (its mouse touch device, on by default on phones and tablets): a tap or a
// click never counts twice. Fingers get small ids from 0 up, the lowest free
// one, kept until the finger lifts.
//
// Game controllers: the first call opens SDL's controller subsystem; pads that
// are (or get) connected are opened on SDL_CONTROLLERDEVICEADDED and closed
// when removed. Sticks, triggers and buttons become gamepad events.
#include <cstdint>

union SDL_Event;

namespace engine {

struct ScreenMetrics;

/// Feeds the event to Input; true when it was an input event.
bool TranslateSdlEvent(const SDL_Event& event);
bool TranslateSdlEvent(const SDL_Event& event, const ScreenMetrics& map);

/// Starts or stops SDL text input (the on-screen keyboard on phones) to match
/// whether a text field has the focus. TranslateSdlEvent does it too; calling
/// it once per frame keeps it exact when no events arrive.
void SyncSdlTextInput();

/// Closes every opened game controller (at shutdown).
void CloseSdlGamepads();

/// Whether a touch device is a touch screen (a trackpad's fingers move the
/// mouse instead, and are dropped). SDL answers unless a stand-in is set: SDL
/// has no way to add a touch screen where there is none, so tests set one;
/// nullptr gives the question back to SDL.
using TouchScreenQuery = bool (*)(int64_t touchId);
void SetTouchScreenQuery(TouchScreenQuery query);

}  // namespace engine
