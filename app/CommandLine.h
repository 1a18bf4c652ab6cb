#pragma once
// The game's command line: `deadlanes [options]` and `deadlanes prefs ...`.
// Parsing is separate from acting so tests can check every refusal.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  std::optional<std::string> dataDir;     // --data-dir DIR
  std::optional<uint64_t> seed;           // --seed N
  bool headless = false;                  // --headless
  std::string screen;                     // --screen NAME (empty: the first screen)
  std::optional<long> frames;             // --frames N
  std::optional<double> seconds;          // --seconds S (frame time, unscaled)
  std::string eventsFile;                 // --events FILE
  std::string screenshot;                 // --screenshot FILE.png
  std::string dumpUi;                     // --dump-ui FILE
  int windowWidth = 0, windowHeight = 0;  // --window WxH (0: the usual 1280x720 or fullscreen)
  bool dev = false;                       // --dev
  bool autoplay = false;                  // --autoplay
  std::optional<int> days;                // --days N (with --autoplay)
  std::string inputFile;                  // --input FILE (an input script)
  std::string recordFile;                 // --record FILE
  std::string replayFile;                 // --replay FILE
  std::string autoplayStyle;              // --autoplay-style good|plain (with --autoplay; empty: plain)

  // `prefs` subcommand
  bool prefsCommand = false;
  std::vector<std::string> prefsArgs;  // e.g. {"set", "IntroShown", "1", "--int"}
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);  // args without argv[0]
std::string UsageText();

}  // namespace app
