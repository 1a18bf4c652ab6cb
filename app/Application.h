#pragma once
// Start-up and the main loop of the game executable.
#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace app {

/// Registers the game's screens and templates with the current engine and
/// loads the saved records. The game libraries provide it; the app only calls
/// it. It returns "" or one line saying why the game cannot run (a designer
/// file it cannot do without is damaged), and then loads no records.
using GameRegistration = std::function<std::string()>;
void SetGameRegistration(GameRegistration registration);

class Application {
 public:
  /// Runs the whole program for parsed options; returns the exit status.
  int Run(const Options& options, const char* argv0);
};

}  // namespace app
