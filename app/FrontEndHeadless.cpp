#include "app/FrontEnd.h"
#include "engine/base/Log.h"

// A build without the SDL front end (DL_FRONTEND off: soak, fuzzing and
// benchmark builds) runs headless only; FrontEndWindow.cpp is the windowed one.
namespace engine {
class SdlApp {};  // never made in this build
}  // namespace engine

namespace app {

FrontEnd::FrontEnd() = default;
FrontEnd::~FrontEnd() = default;

bool FrontEnd::OpenWindow(engine::Engine& engine, bool hidden, int width, int height) {
  (void)engine;
  (void)hidden;
  (void)width;
  (void)height;
  engine::Log::Info("this build has no window; run with --headless");
  return false;
}

long FrontEnd::RunWindowed(engine::Engine& engine, long maxFrames, double maxSeconds,
                           std::function<bool()> stop, std::function<float(long, float)> frameTime) {
  (void)engine;
  (void)maxFrames;
  (void)maxSeconds;
  (void)stop;
  (void)frameTime;
  return 0;
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
  (void)path;
  return false;
}

void FrontEnd::Close() {}

}  // namespace app
