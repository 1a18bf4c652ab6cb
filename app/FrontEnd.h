#pragma once
// The systems every run has (drawing, input, widgets, sound) and, with a
// window, the SDL front end that shows and plays them.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
class SdlApp;
}  // namespace engine

namespace app {

class FrontEnd {
 public:
  FrontEnd();
  ~FrontEnd();

  /// Creates the headless systems in `engine` (always).
  void InstallSystems(engine::Engine& engine);
  /// Opens the window and the sound device; false (logged) without a display.
  /// `width` and `height` above 0 open a window of that size, not fullscreen.
  bool OpenWindow(engine::Engine& engine, bool hidden, int width = 0, int height = 0);
  bool hasWindow() const;
  /// Runs windowed frames in real time; returns the frames run. `maxFrames` -1: until quit;
  /// `maxSeconds` (-1: none) counts real seconds, whatever the game's time scale.
  /// `stop` (checked before each frame) ends it early; `frameTime` sets each
  /// frame's length from its number and the measured time (replays).
  long RunWindowed(engine::Engine& engine, long maxFrames, double maxSeconds, std::function<bool()> stop = {},
                   std::function<float(long, float)> frameTime = {});
  bool SaveScreenshot(const std::string& path);
  void Close();
  /// The window's SDL front end; nullptr before OpenWindow or headless.
  engine::SdlApp* window() const { return app_.get(); }

 private:
  std::unique_ptr<engine::SdlApp> app_;
  int painter_ = 0;
};

}  // namespace app
