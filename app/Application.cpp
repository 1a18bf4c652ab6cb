#include "app/Application.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Autoplay.h"
#include "app/FrontEnd.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/OutputPaths.h"
#include "app/PrefsCommand.h"
#include "app/ScriptedInput.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Analytics.h"
#include "engine/base/AppServices.h"
#include "engine/base/DataDir.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameScreens.h"
#include "state/GameEvents.h"
#include "world/SceneryRandom.h"

namespace app {

namespace {

// A function-local static is built on first use, so a registration can be set even during static
// initialisation. It stays an empty function until then.
GameRegistration& Registration() {
  static GameRegistration r;
  return r;
}

// Until the game registers its own, a plain first screen keeps the loop honest.
void RegisterFallbackScreens(engine::Screens& screens) {
  // Runs after the game's own registration, so a "Main" from the game wins.
  if (screens.Has("Main")) return;
  screens.Register("Main", 0, [] { engine::GameObject::Create("Main"); });
}

}  // namespace

void SetGameRegistration(GameRegistration registration) {
  Registration() = std::move(registration);
}

int Application::Run(const Options& options, const char* argv0) {
  using namespace engine;
  // A file-size limit (ulimit -f) makes a write fail with EFBIG, which every
  // writer handles, instead of killing the game mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string dataDir = ResolveDataDir(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dataDir.empty()) {
    std::cerr << "deadlanes: no data folder: set HOME or use --data-dir DIR\n";
    return 2;
  }
  if (!EnsureDir(dataDir)) {
    std::cerr << "deadlanes: cannot create the data folder " << dataDir << "\n";
    return 1;
  }

  // Before anything is opened for writing: opening truncates.
  if (const std::string problem = OutputPathProblem(options, dataDir);
      !options.prefsCommand && !problem.empty()) {
    std::cerr << "deadlanes: " << problem << "\n";
    return 2;
  }

  std::string lockError;
  // Another game holds the lock (rather than no lock being possible at all).
  const auto lockBusy = [](const std::string& why) { return why.find(" is running ") != std::string::npos; };
  if (options.prefsCommand) {
    Log::SetEcho(false);  // the command's output is the value, nothing else
    Log::SetFile(dataDir + "/deadlanes.log");
    // A running game would write its own copy over this change at its next save.
    std::unique_ptr<DataFolderLock> lock;
    if (PrefsCommandWrites(options.prefsArgs) && !(lock = DataFolderLock::Take(dataDir, &lockError))) {
      std::cerr << "deadlanes: prefs " << options.prefsArgs[0] << " refused: " << lockError
                << (lockBusy(lockError)
                        ? "; the game would undo the change when it saves. Close the game first.\n"
                        : "\n");
      return 1;
    }
    std::unique_ptr<Prefs> prefs = Prefs::OpenFile(dataDir);
    // The log is silent here, but what opening a damaged store did must be said.
    for (const std::string& note : prefs->loadNotes()) std::cerr << "deadlanes: " << note << "\n";
    return RunPrefsCommand(*prefs, options.prefsArgs, std::cout, std::cerr);
  }

  const std::string assetRoot = Assets::FindRoot(argv0);
  if (assetRoot.empty()) {
    std::string tried;
    const char* env = std::getenv("DEADLANES_ASSETS");
    for (const std::string& dir : Assets::RootCandidates(Assets::ExecutablePath(argv0), env))
      tried += (tried.empty() ? "" : ", ") + dir;
    std::cerr << "deadlanes: no game data in " << (tried.empty() ? std::string("any known place") : tried)
              << "; reinstall the game or set DEADLANES_ASSETS to its data folder\n";
    return 1;
  }

  // Held until the game has made its last save.
  std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(dataDir, &lockError);
  if (!lock) {
    std::cerr << "deadlanes: " << lockError
              << (lockBusy(lockError) ? "; close it first, or start this one with --data-dir DIR\n" : "\n");
    return 1;
  }
  // Files asked for on the command line must be writable before anything is played.
  if (!options.eventsFile.empty() && !GameEvents::Open(options.eventsFile)) {
    std::cerr << "deadlanes: cannot write the events file " << options.eventsFile << ": "
              << std::strerror(errno) << "\n";
    return 1;
  }
  if (!options.dumpUi.empty()) {
    std::FILE* probe = std::fopen(options.dumpUi.c_str(), "a");
    if (!probe) {
      std::cerr << "deadlanes: cannot write the UI dump " << options.dumpUi << ": " << std::strerror(errno)
                << "\n";
      GameEvents::Close();
      return 1;
    }
    std::fclose(probe);
  }
  // An input script or a recording to play, and where to record this session.
  InputScript script;
  const std::string& scriptFile = !options.replayFile.empty() ? options.replayFile : options.inputFile;
  std::string scriptError;
  if (!scriptFile.empty() && !script.Load(scriptFile, &scriptError)) {
    const int err = errno;
    std::cerr << "deadlanes: " << scriptError << (err != 0 ? std::string(": ") + std::strerror(err) : "")
              << "\n";
    GameEvents::Close();
    return 1;
  }
  const bool replay = !options.replayFile.empty();
  if (replay && options.seed && script.seed() && *options.seed != *script.seed()) {
    std::cerr << "deadlanes: the recording was played with --seed " << *script.seed() << "; drop --seed\n";
    GameEvents::Close();
    return 2;
  }
  const std::optional<uint64_t> seed = replay && script.seed() ? script.seed() : options.seed;
  const std::string startScreen = replay && options.screen.empty() ? script.screen() : options.screen;
  InputRecorder recorder;
  if (!options.recordFile.empty() && !recorder.Open(options.recordFile, seed.value_or(0), startScreen)) {
    std::cerr << "deadlanes: cannot write the recording " << options.recordFile << ": "
              << std::strerror(errno) << "\n";
    GameEvents::Close();
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // A page's log lines go to the browser's console; a log file in the saves'
  // folder would be copied to the browser's storage whole at every save.
  Log::SetFile("/tmp/deadlanes.log");
#else
  Log::SetFile(dataDir + "/deadlanes.log");
#endif
  Log::Info("Dead Lanes " + AppServices::VersionText() + ", data in " + dataDir + ", game data in " +
            assetRoot);
  std::unique_ptr<Prefs> prefs = Prefs::OpenFile(dataDir);
  Prefs::SetGlobal(prefs.get());
  FileAnalyticsSink analytics(dataDir);
  Analytics::SetSink(&analytics);
  // A recorded session is always seeded here, so that its replay draws the same numbers from the same
  // point; the look of the screens repeats with the seed too.
  if (seed || replay || !options.recordFile.empty()) {
    Random::Global().Seed(seed.value_or(0));
    SceneryRandom::Seed(seed.value_or(0));
  }

  Assets::SetRoot(assetRoot);

  int status = 0;
  bool outputFailed = false;
  {
    Engine engine;
    FrontEnd front;
    // Headless plays no sound: the clips only need their lengths, which are quick to make.
    if (options.headless) AudioLibrary::SetSilent(true);
    // Nor does it show a picture: sprites keep their sizes without being painted.
    if (options.headless) SpriteLibrary::SetUnpainted(true);
    front.InstallSystems(engine);
    const bool windowed = !options.headless;
    engine.SetHeadless(!windowed);
    if (windowed && !front.OpenWindow(engine, /*hidden=*/false, options.windowWidth, options.windowHeight)) {
      std::cerr << "deadlanes: no window could be opened (no display?); run with --headless\n";
      status = 1;
    }
    if (status == 0) {
      if (Registration()) {
        if (const std::string problem = Registration()(); !problem.empty()) {
          Log::Flush();  // the log's lines that led here come first
          std::cerr << "deadlanes: " << problem << "\n";
          status = 1;
        }
      }
    }
    if (status == 0) {
      RegisterFallbackScreens(engine.screens());
      if (!startScreen.empty() && !engine.screens().Has(startScreen)) {
        std::cerr << "deadlanes: no screen named " << startScreen << "\n";
        status = 2;
      }
    }
    if (status == 0) {
      if (!startScreen.empty()) {
        engine.screens().Load(startScreen);
      } else {
        engine.screens().Load(0);
      }
      // Scripted input goes in as the devices' does; the recorder writes what was applied.
      std::unique_ptr<ScriptedInput> scripted;
      if (!scriptFile.empty()) {
        scripted = std::make_unique<ScriptedInput>(script, [] { GameScreens::OnFocusLost(); });
        engine.AddSystem(scripted.get());
        scripted->Start();
      }
      if (!options.recordFile.empty()) engine.AddSystem(&recorder);
      // A replay runs its recorded frames with their recorded lengths, and stops after the last.
      auto frameTime = [&script, replay](long frame, float measured) {
        return replay ? script.FrameTime(static_cast<uint64_t>(frame)).value_or(measured) : measured;
      };
      auto replayDone = [&scripted, replay] { return replay && scripted && scripted->finished(); };
      // The built-in player joins the frame as a system and plays through the real screens.
      std::unique_ptr<Autoplay> autoplay;
      if (options.autoplay) {
        Autoplay::Settings settings;
        settings.days = options.days.value_or(0);
        if (!options.autoplayStyle.empty()) Autoplay::ParseStyle(options.autoplayStyle, settings.style);
        autoplay = std::make_unique<Autoplay>(settings, &std::cout);
        engine.AddSystem(autoplay.get());
      }
      const long maxFrames = options.frames ? *options.frames : -1;
      const double maxSeconds = options.seconds ? *options.seconds : -1;
      long frame = 0;
      auto wallStart = std::chrono::steady_clock::now();
      if (windowed) {
        // Real time: each frame advances by the time that really passed.
        frame = front.RunWindowed(engine, maxFrames, maxSeconds, replayDone, frameTime);
        if (!options.screenshot.empty() && !front.SaveScreenshot(options.screenshot)) status = 1;
      } else {
        // Headless: every frame is 1/60 s of game time, as fast as the machine goes.
        while (!AppServices::QuitRequested()) {
          if (maxFrames >= 0 && frame >= maxFrames) break;
          // The limit counts the frames' own time, which a stopped game clock (pause, a story
          // line waiting for Continue, the turret's gun picker) does not hold up.
          if (maxSeconds >= 0 && engine.clock().unscaledTime >= maxSeconds - 1e-9) break;
          if (replayDone()) break;
          engine.Frame(frameTime(frame, 1.0f / 60.0f));
          ++frame;
        }
      }
      if (autoplay) engine.RemoveSystem(autoplay.get());
      if (scripted) engine.RemoveSystem(scripted.get());
      if (!options.recordFile.empty()) engine.RemoveSystem(&recorder);
      if (script.skippedLines() > 0)
        std::cerr << "deadlanes: " << script.skippedLines() << " lines of " << scriptFile
                  << " could not be read and were skipped (see the log)\n";
      double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      Log::Info("stopped after " + std::to_string(frame) + " frames, " + std::to_string(engine.clock().time) +
                " s of game time, " + std::to_string(wall) + " s of wall time");
      if (!options.dumpUi.empty()) {
        std::ofstream out(options.dumpUi);
        out << UiSystem::Instance().DumpJson() << "\n";
        out.close();
        if (!out) {
          std::cerr << "deadlanes: could not write the UI dump to " << options.dumpUi << "\n";
          outputFailed = true;
        }
      }
      if (recorder.failed()) {
        std::cerr << "deadlanes: could not write the whole recording to " << options.recordFile << "\n";
        outputFailed = true;
      }
    }
    front.Close();
  }
  if (!GameEvents::Close() && !options.eventsFile.empty()) {
    std::cerr << "deadlanes: could not write every event to " << options.eventsFile << "\n";
    outputFailed = true;
  }
  if (status == 0) prefs->Save();
  // A file asked for that could not be written fails the run; the game's own saves still count.
  if (status == 0 && outputFailed) status = 1;
  Prefs::SetGlobal(nullptr);
  Analytics::SetSink(nullptr);
  return status;
}

}  // namespace app
