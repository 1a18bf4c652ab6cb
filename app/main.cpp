// deadlanes: the game's executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/BuildCommit.h"
#include "app/CommandLine.h"
#include "engine/base/AppServices.h"
#include "screens/AdvertPanel.h"
#include "screens/DesignerDataCheck.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "world/SceneDressing.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::cerr << "deadlanes: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "deadlanes " << engine::AppServices::VersionText() << " (commit " << app::BuildCommit()
              << ")\n";
    return 0;
  }
#ifdef __EMSCRIPTEN__
  BuildPlatformHandler::current = Platform::WebGL;  // the menu offers fullscreen and no quitting
#endif
  GameScreens::devKeys = parsed.options.dev;
  if (parsed.options.dev) PanelAdHost::videoSeconds = 3;  // developers need not sit through adverts
  // The saved records are read once the store is open, whichever screen starts:
  // a day or the shop opened with --screen shows the same run as after the menu.
  app::SetGameRegistration([] {
    GameScreens::RegisterGame();
    // A damaged file the game cannot run without stops it here, before any record is read.
    if (std::string problem = DesignerDataCheck::Problem(); !problem.empty()) return problem;
    DO::Initialize();
    return std::string();
  });
  return app::Application().Run(parsed.options, argv[0]);
}
