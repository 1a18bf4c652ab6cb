#pragma once
// The window's settings as the game's settings screen sees them: fullscreen
// and the UI scale. The window front end fills the hooks while it is attached
// to an engine and clears them when it lets go; without a window there is no
// fullscreen to offer (hasWindow() is false) and the UI scale goes straight to
// the RenderSystem.
#include <functional>

namespace engine {

struct DisplaySettings {
  static inline std::function<void(bool)> setFullscreen;
  static inline std::function<bool()> fullscreen;
  static inline std::function<void(float)> setUiScale;  // stores it as the window does

  static bool hasWindow() { return static_cast<bool>(setFullscreen); }
  static void Clear() {
    setFullscreen = nullptr;
    fullscreen = nullptr;
    setUiScale = nullptr;
  }
};

}  // namespace engine
