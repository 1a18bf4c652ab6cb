#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/base/CharConv.h"

namespace app {

namespace {

// The whole text must be the number: from_chars stops at the x of "12x", short of the end, and
// that is refused. Leading spaces, a plus sign and values too large for T fail as well. `out` may
// have changed on failure ("12x" leaves 12), so look at the result before using it.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::string UsageText() {
  return "usage: deadlanes [options]\n"
         "       deadlanes prefs list | get KEY | set KEY VALUE [--int|--float] | delete KEY\n"
         "\n"
         "options:\n"
         "  --help              show this text\n"
         "  --version           print the version\n"
         "  --data-dir DIR      keep saves and logs in DIR\n"
         "  --seed N            seed the game's random numbers\n"
         "  --headless          run without a window or sound\n"
         "  --screen NAME       start on this screen (Main, CampaignGame, PlaygroundGame, ...)\n"
         "  --frames N          run N frames, then exit\n"
         "  --seconds S         run S seconds, then exit: real seconds with a window, 1/60 s a\n"
         "                      frame headless; both count on while the game's clock is stopped\n"
         "                      (pause, a story line waiting for Continue)\n"
         "  --events FILE       write game events as JSON lines to FILE\n"
         "  --screenshot FILE   save the last frame as PNG (with --frames or --seconds)\n"
         "  --window WxH        open a window of that size (windowed, e.g. 1920x1080)\n"
         "  --dump-ui FILE      write the live UI tree as JSON at exit\n"
         "  --autoplay          let the built-in player play\n"
         "  --days N            with --autoplay: stop after N days\n"
         "  --input FILE        play the input script FILE (JSON lines, see README)\n"
         "  --record FILE       record the session's input, seed and frame times to FILE\n"
         "  --replay FILE       play a recorded session back, frame by frame, and stop at its end\n"
         "  --autoplay-style S  with --autoplay: good (uses the whole shop) or plain (the default)\n"
         "  --dev               developer keys\n";
}

// A repeated option keeps its last value. --help and --version do not end the reading, so a bad
// option after them is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of r, so a failed result still carries the options read so far; the message in
  // error is what marks the failure.
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  size_t i = 0;
  if (!args.empty() && args[0] == "prefs") {
    o.prefsCommand = true;
    o.prefsArgs.assign(args.begin() + 1, args.end());
    // Global options may come before `prefs` only; --data-dir is allowed after it too.
    std::vector<std::string> rest;
    // Lifts --data-dir and its folder out wherever they stand: `--data-dir saves get volume`
    // leaves `get volume`, and the counts below see only the sub-command's own words.
    for (size_t k = 0; k < o.prefsArgs.size(); ++k) {
      if (o.prefsArgs[k] == "--data-dir") {
        if (k + 1 >= o.prefsArgs.size()) return fail("--data-dir needs a folder");
        o.dataDir = o.prefsArgs[++k];
      } else {
        rest.push_back(o.prefsArgs[k]);
      }
    }
    o.prefsArgs = rest;
    if (o.prefsArgs.empty()) return fail("prefs needs a command: list, get, set or delete");
    // A reference into prefsArgs, so it is taken only after the list has been replaced by rest;
    // replacing the list later would leave it dangling.
    const std::string& cmd = o.prefsArgs[0];
    // The count includes the command word: `get KEY` is 2 and `set KEY VALUE --int` is 4.
    size_t n = o.prefsArgs.size();
    if (cmd == "list") {
      if (n != 1) return fail("prefs list takes no arguments");
    } else if (cmd == "get" || cmd == "delete") {
      if (n != 2) return fail("prefs " + cmd + " takes one KEY");
    } else if (cmd == "set") {
      if (n != 3 && n != 4) return fail("prefs set takes KEY VALUE and an optional --int or --float");
      if (n == 4 && o.prefsArgs[3] != "--int" && o.prefsArgs[3] != "--float")
        return fail("prefs set: unknown type option " + o.prefsArgs[3] + " (use --int or --float)");
    } else {
      return fail("unknown prefs command: " + cmd);
    }
    return r;
  }
  // Moves the loop's own index onto the value, so the loop's next step goes past it. Returns null
  // when the option is the last argument. Whatever follows is taken as the value, even a word that
  // begins with dashes.
  auto value = [&](const std::string& name) -> const std::string* {
    if (i + 1 >= args.size()) return nullptr;
    (void)name;
    return &args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--data-dir") {
      const std::string* v = value(a);
      if (!v || v->empty()) return fail("--data-dir needs a folder");
      o.dataDir = *v;
    } else if (a == "--seed") {
      const std::string* v = value(a);
      // The unsigned type makes the parser itself refuse "-1"; --frames and --days read signed
      // types and test their lower bound themselves.
      uint64_t seed = 0;
      if (!v || !ParseInteger(*v, seed)) return fail("--seed needs a whole number from 0 up");
      o.seed = seed;
    } else if (a == "--window") {
      const std::string* v = value(a);
      // For "1920x1080" x is 4, which gives "1920" and "1080". A missing value also ends up as
      // npos, so the test below stops before it uses v. A second x stays in the height part and
      // fails there.
      const size_t x = v ? v->find('x') : std::string::npos;
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInteger(v->substr(0, x), w) || !ParseInteger(v->substr(x + 1), h) ||
          w < 320 || h < 180 || w > 7680 || h > 4320)
        return fail("--window needs a size like 1920x1080 (320x180 to 7680x4320)");
      // The range test has already passed, so both sizes fit an int.
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--screen") {
      const std::string* v = value(a);
      if (!v || v->empty()) return fail("--screen needs a screen name");
      o.screen = *v;
    } else if (a == "--frames") {
      const std::string* v = value(a);
      long frames = 0;
      if (!v || !ParseInteger(*v, frames) || frames < 0)
        return fail("--frames needs a whole number from 0 up");
      o.frames = frames;
    } else if (a == "--seconds") {
      const std::string* v = value(a);
      double s = 0;
      if (!v || !ParseSeconds(*v, s)) return fail("--seconds needs a number of seconds from 0 up");
      o.seconds = s;
    } else if (a == "--days") {
      const std::string* v = value(a);
      int d = 0;
      if (!v || !ParseInteger(*v, d) || d < 1) return fail("--days needs a whole number from 1 up");
      o.days = d;
    } else if (a == "--autoplay-style") {
      const std::string* v = value(a);
      if (!v || (*v != "good" && *v != "plain")) return fail("--autoplay-style needs good or plain");
      o.autoplayStyle = *v;
    } else if (a == "--events" || a == "--screenshot" || a == "--dump-ui") {
      // One check serves three options, and the conditional below picks the string to store into.
      // Its last case is dumpUi, so a name added to this branch needs a case of its own or it
      // would land there.
      const std::string* v = value(a);
      if (!v || v->empty()) return fail(a + " needs a file name");
      (a == "--events" ? o.eventsFile : a == "--screenshot" ? o.screenshot : o.dumpUi) = *v;
    } else if (a == "--input" || a == "--record" || a == "--replay") {
      const std::string* v = value(a);
      if (!v || v->empty()) return fail(a + " needs a file name");
      (a == "--input" ? o.inputFile : a == "--record" ? o.recordFile : o.replayFile) = *v;
    } else {
      return fail("unknown option: " + a + " (see deadlanes --help)");
    }
  }
  // In these checks an empty string means the option was not given, which holds because the loop
  // refuses empty names.
  if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs a window; drop --headless");
  if (o.days && !o.autoplay) return fail("--days counts the days --autoplay plays; add --autoplay");
  if (!o.replayFile.empty() && !o.inputFile.empty())
    return fail("--replay plays a recording's own input; drop --input");
  if (!o.replayFile.empty() && o.autoplay)
    return fail("--replay plays a recording's own input; drop --autoplay");
  // Recording may go together with a replay or an input script. The empty test comes first because
  // names that were not given are all empty and would compare equal.
  if (!o.recordFile.empty() && (o.recordFile == o.replayFile || o.recordFile == o.inputFile))
    return fail("--record would write over the file it plays; give it another name");
  if (!o.autoplayStyle.empty() && !o.autoplay) return fail("--autoplay-style needs --autoplay");
  return r;
}

}  // namespace app
