/*
 * Opens an SDL window, ties it and the sound device to the engine, and runs the game's frames
 * through it. OpenWindow fills app_, which RunWindowed uses unchecked, so OpenWindow must have
 * succeeded first. Close takes the pieces apart again; the destructor calls it too, and a second
 * call finds app_ null and does nothing.
 */
#include "app/FrontEnd.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/AppServices.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlAudio.h"
#include "screens/GameScreens.h"

// The windowed front end on SDL (built with DL_FRONTEND on; FrontEndHeadless.cpp otherwise).
namespace app {

FrontEnd::FrontEnd() = default;
FrontEnd::~FrontEnd() {
  Close();
}

bool FrontEnd::OpenWindow(engine::Engine& engine, bool hidden, int width, int height) {
  app_ = std::make_unique<engine::SdlApp>();
  engine::SdlAppOptions options;
  options.hidden = hidden;
  if (width > 0 && height > 0) {
    options.width = width;
    options.height = height;
    options.fullscreen = 0;
  }
  if (!app_->Open(options)) {
    // A window that failed to open leaves app_ null, so hasWindow() stays false.
    app_.reset();
    return false;
  }
  app_->Attach(engine);
  app_->onFocusLost = [] { GameScreens::OnFocusLost(); };
  if (auto device = engine::SdlAudio::Open()) {
    engine::AudioSystem::Instance().SetBackend(std::move(device));
  }
  return true;
}

long FrontEnd::RunWindowed(engine::Engine& engine, long maxFrames, double maxSeconds,
                           std::function<bool()> stop, std::function<float(long, float)> frameTime) {
  std::function<float(int, float)> times;
  if (frameTime) times = [frameTime](int frame, float measured) { return frameTime(frame, measured); };
  return app_->Run(
      engine, maxFrames < 0 ? -1 : static_cast<int>(maxFrames),
      [&engine, maxSeconds, stop] {
        // The 1e-9 slack lets a clock that is a rounding error short of maxSeconds count as there.
        // A negative maxSeconds leaves the decision to stop alone.
        return (maxSeconds >= 0 && engine.clock().unscaledTime >= maxSeconds - 1e-9) || (stop && stop());
      },
      times);
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
  return app_ && app_->SaveScreenshot(path);
}

void FrontEnd::Close() {
  if (app_) {
    engine::AudioSystem::Instance().SetBackend(nullptr);
    app_->Detach();
    app_.reset();
  }
}

}  // namespace app
