#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "app/PrefsCommand.h"
#include "engine/base/Analytics.h"
#include "engine/base/AppServices.h"
#include "engine/base/DataDir.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace app {

namespace {

GameRegistration& Registration() {
  static GameRegistration r;
  return r;
}

// Until the game registers its own, a plain first screen keeps the loop honest.
void RegisterFallbackScreens(engine::Screens& screens) {
  if (screens.Has("Main")) return;
  screens.Register("Main", 0, [] { engine::GameObject::Create("Main"); });
}

}  // namespace

void SetGameRegistration(GameRegistration registration) { Registration() = std::move(registration); }

int Application::Run(const Options& options, const char* argv0) {
  using namespace engine;
  std::string dataDir = ResolveDataDir(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dataDir.empty()) {
    std::cerr << "deadlanes: no data folder: set HOME or use --data-dir DIR\n";
    return 2;
  }
  if (!EnsureDir(dataDir)) {
    std::cerr << "deadlanes: cannot create the data folder " << dataDir << "\n";
    return 1;
  }

  if (options.prefsCommand) {
    Log::SetEcho(false);  // the command's output is the value, nothing else
    Log::SetFile(dataDir + "/deadlanes.log");
    std::unique_ptr<Prefs> prefs = Prefs::OpenFile(dataDir);
    return RunPrefsCommand(*prefs, options.prefsArgs, std::cout, std::cerr);
  }

  Log::SetFile(dataDir + "/deadlanes.log");
  Log::Info("Dead Lanes " + AppServices::VersionText() + ", data in " + dataDir);
  std::unique_ptr<Prefs> prefs = Prefs::OpenFile(dataDir);
  Prefs::SetGlobal(prefs.get());
  FileAnalyticsSink analytics(dataDir);
  Analytics::SetSink(&analytics);
  if (options.seed) Random::Global().Seed(*options.seed);

  Assets::SetRoot(Assets::FindRoot(argv0));
  Localization::Global().LoadFolder(Assets::Path("loc"));

  int status = 0;
  {
    Engine engine;
    if (Registration()) Registration()();
    RegisterFallbackScreens(engine.screens());
    if (!options.screen.empty()) {
      if (!engine.screens().Has(options.screen)) {
        std::cerr << "deadlanes: no screen named " << options.screen << "\n";
        Prefs::SetGlobal(nullptr);
        Analytics::SetSink(nullptr);
        return 2;
      }
      engine.screens().Load(options.screen);
    } else {
      engine.screens().Load(0);
    }

    // Headless: every frame is 1/60 s of game time, as fast as the machine goes.
    // With a window: real time (the front end is added by the window build).
    const bool headless = true;
    (void)options.headless;
    const float frameDelta = 1.0f / 60.0f;
    long frame = 0;
    auto start = std::chrono::steady_clock::now();
    while (!AppServices::QuitRequested()) {
      if (options.frames && frame >= *options.frames) break;
      if (options.seconds && engine.clock().time >= *options.seconds - 1e-9) break;
      engine.Frame(frameDelta);
      ++frame;
      if (!headless) std::this_thread::sleep_until(start + std::chrono::microseconds(long(frame * 16667)));
      // A headless run without a limit would never end: it stops when asked (quit) only.
    }
    Log::Info("stopped after " + std::to_string(frame) + " frames, " + std::to_string(engine.clock().time) +
              " s of game time");
  }
  prefs->Save();
  Prefs::SetGlobal(nullptr);
  Analytics::SetSink(nullptr);
  return status;
}

}  // namespace app
