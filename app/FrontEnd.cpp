#include "app/FrontEnd.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameScreens.h"

#ifdef DL_HAS_SDL
#include "engine/base/AppServices.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlAudio.h"
#else
namespace engine {
class SdlApp {};  // a build without the front end never makes one
}  // namespace engine
#endif

namespace app {

FrontEnd::FrontEnd() = default;
FrontEnd::~FrontEnd() {
  Close();
}

void FrontEnd::InstallSystems(engine::Engine&) {
  // Created up front, in frame order: input first (it reads the events of the
  // frame), then widgets, sound and drawing.
  engine::InputSystem::Instance();
  engine::UiSystem& ui = engine::UiSystem::Instance();
  engine::AudioSystem::Instance();
  engine::AudioLibrary::BuildInBackground();  // every clip is made while the first screen loads
  engine::RenderSystem& render = engine::RenderSystem::Current();
  ui.SetSpriteResolver([](const std::string& name) { return engine::SpriteLibrary::Get(name).texture(); });
  painter_ = render.AddPainter(100, [](engine::DrawList& list) {
    if (engine::UiSystem* u = engine::UiSystem::Find()) u->Paint(list);
  });
}

bool FrontEnd::OpenWindow(engine::Engine& engine, bool hidden) {
#ifdef DL_HAS_SDL
  app_ = std::make_unique<engine::SdlApp>();
  engine::SdlAppOptions options;
  options.hidden = hidden;
  if (!app_->Open(options)) {
    app_.reset();
    return false;
  }
  app_->Attach(engine);
  app_->onFocusLost = [] { GameScreens::OnFocusLost(); };
  if (auto device = engine::SdlAudio::Open()) {
    engine::AudioSystem::Instance().SetBackend(std::move(device));
  }
  return true;
#else
  (void)engine;
  (void)hidden;
  engine::Log::Info("this build has no window; run with --headless");
  return false;
#endif
}

bool FrontEnd::hasWindow() const {
  return app_ != nullptr;
}

long FrontEnd::RunWindowed(engine::Engine& engine, long maxFrames, double maxGameSeconds) {
#ifdef DL_HAS_SDL
  return app_->Run(engine, maxFrames < 0 ? -1 : static_cast<int>(maxFrames), [&engine, maxGameSeconds] {
    return maxGameSeconds >= 0 && engine.clock().time >= maxGameSeconds - 1e-9;
  });
#else
  (void)engine;
  (void)maxFrames;
  (void)maxGameSeconds;
  return 0;
#endif
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
#ifdef DL_HAS_SDL
  return app_ && app_->SaveScreenshot(path);
#else
  (void)path;
  return false;
#endif
}

void FrontEnd::Close() {
#ifdef DL_HAS_SDL
  if (app_) {
    engine::AudioSystem::Instance().SetBackend(nullptr);
    app_->Detach();
    app_.reset();
  }
#endif
}

}  // namespace app
