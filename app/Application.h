#pragma once
// Start-up and the main loop of the game executable.
#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace app {

/// Registers the game's screens and templates with the current engine. The game
/// libraries provide it; the app only calls it.
using GameRegistration = std::function<void()>;
void SetGameRegistration(GameRegistration registration);

class Application {
 public:
  /// Runs the whole program for parsed options; returns the exit status.
  int Run(const Options& options, const char* argv0);
};

}  // namespace app
