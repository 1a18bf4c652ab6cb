#pragma once
// The game's window: SDL2 video, one resizable high-DPI window "Dead Lanes"
// drawn with an SDL_Renderer (OpenGL, vsync), the fixed 16:9 reference view
// letterboxed into it, the event loop, fullscreen, focus and screenshots.
//
//   engine::Engine engine;
//   engine::SdlApp app;
//   if (!app.Open()) { /* no display: run headless or exit with a message */ }
//   app.Attach(engine);           // events each frame, frames drawn in the window
//   app.Run(engine);              // until a quit is requested
//
// Without a display Open logs one line and returns false; nothing else
// changes. The app must be destroyed (or Detach called) before its engine.
//
// Keys handled here and not passed on: Alt+Enter and F11 toggle desktop
// fullscreen (remembered in the preference store under "fullscreen", int
// 0/1), F3 toggles the debug overlay. Every other input event goes to the
// input layer (engine::TranslateSdlEvent).
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/render/Letterbox.h"
#include "engine/scene/System.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class Engine;

struct SdlAppOptions {
  std::string title = "Dead Lanes";
  int width = 1280;  // window size in points before any fullscreen
  int height = 720;
  bool vsync = true;
  bool hidden = false;  // no visible window (screenshots, tests)
  /// -1: as remembered in the preference store; 0: windowed; 1: fullscreen.
  int fullscreen = -1;
  /// Renderer driver asked for first ("opengl"); empty: SDL's choice.
  std::string driver = "opengl";
};

class SdlApp : public System {
 public:
  SdlApp();
  ~SdlApp() override;
  SdlApp(const SdlApp&) = delete;

  /// Opens the window; false (one log line) without a display or renderer.
  bool Open(const SdlAppOptions& options = {});
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  /// Takes part in `engine`'s frames: events in BeginFrame, the render
  /// system's frames drawn here, real text metrics. Call after Open.
  void Attach(Engine& engine);
  void Detach();

  /// Runs frames of real elapsed time until a quit is requested (window
  /// closed, AppServices::Quit) or `maxFrames` frames (-1: no limit) have
  /// run, or `stop` (checked before each frame) says so. Returns the number of frames run.
  /// `frameTime`, when given, decides each frame's length from the frame's
  /// number and the time that really passed (a replay runs its recorded times).
  int Run(Engine& engine, int maxFrames = -1, const std::function<bool()>& stop = {},
          const std::function<float(int frame, float measured)>& frameTime = {});

  /// Polls every pending SDL event (System hook: once per frame).
  void BeginFrame() override;
  /// Handles one event: window, quit, global keys; input goes to the input layer.
  void HandleEvent(const SDL_Event& e);

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  /// Widget size multiplier for large screens, kept in the preference store
  /// under "uiScale" (float, default 1, 0.5..2) and passed to the RenderSystem.
  void SetUiScale(float scale);
  float uiScale() const { return uiScale_; }

  /// A point in window coordinates (SDL's mouse and touch coordinates) in reference pixels.
  Vec2 WindowToReference(Vec2 windowPoint) const;
  const Letterbox& letterbox() const { return renderer_.letterbox(); }
  SdlRenderer& renderer() { return renderer_; }
  SDL_Window* window() const { return window_; }

  /// Saves the last drawn frame as PNG at the output size. False (logged) on failure.
  bool SaveScreenshot(const std::string& path) { return renderer_.SaveScreenshot(path); }

  /// Frames run and the time spent in them (the engine's frame: logic,
  /// physics, drawing; not the wait for the display) since the last reset.
  struct FrameWork {
    long frames = 0;
    double seconds = 0;
    double longest = 0;
  };
  static FrameWork frameWork();
  static void ResetFrameWork();

  /// Called when the window loses keyboard focus or is minimised (the game pauses a running day).
  std::function<void()> onFocusLost;
  std::function<void()> onFocusGained;
  /// Called after the output size changed, with the new size in output pixels.
  std::function<void(int, int)> onResized;

 private:
  void WindowChanged();
  void PublishScreenMetrics();
  /// One frame of Run's loop (its state behind `state`); false when the run is over.
  static bool RunOneFrame(void* state);

  SDL_Window* window_ = nullptr;
  SdlRenderer renderer_;
  Engine* engine_ = nullptr;
  int physicsPainter_ = 0;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool videoInit_ = false;
  float uiScale_ = 1;
  uint64_t lastInput_ = 0;  // performance counter at the last key, pointer, finger or pad input
};

}  // namespace engine
