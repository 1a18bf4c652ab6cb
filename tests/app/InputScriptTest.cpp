// Input scripts, recordings and replays: the line format both ways, the
// command line, and a recorded session (windowed when there is a display)
// replayed headless by the real executable to the same saved campaign.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
// g++ 12 at -O2 reports std::regex's own internals as maybe uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/TempDir.h"
#include "tests/app/GameProcess.h"

using namespace engine;
using app::InputScript;
using T = InputEvent::Type;

namespace {

TEST(InputScriptTest, EveryEventComesBackFromItsLine) {
  const std::vector<InputEvent> events = {
      InputEvent::KeyDownEvent(Key::Enter),
      InputEvent::KeyDownEvent(Key::Left, true),
      InputEvent::KeyUpEvent(Key::Digit7),
      InputEvent::GamepadButtonEvent(2, GamepadButton::DPadUp, true),
      InputEvent::GamepadButtonEvent(0, GamepadButton::South, false),
      InputEvent::GamepadAxisEvent(1, GamepadAxis::RightTrigger, 0.73f),
      InputEvent::PointerDownEvent(3, {1279.5f, 0.25f}),
      InputEvent::PointerMoveEvent(kMousePointer, {640.125f, 359.9f}),
      InputEvent::PointerUpEvent(-2, {1, 2}),
      InputEvent::WheelEvent(-1.5f, {100, 200}),
      InputEvent::TextEvent("名字 ok"),
      InputEvent::GamepadRemovedEvent(4),
      InputEvent::FocusLostEvent(),
  };
  std::string text = InputScript::SessionLine(11, "Main") + "\n";
  for (size_t i = 0; i < events.size(); ++i) {
    text += InputScript::TimeLine(i, 0.0123456789f) + "\n";
    text += InputScript::EventLine(i, events[i]) + "\n";
  }
  InputScript script;
  script.Parse(text, "test");
  EXPECT_EQ(script.skippedLines(), 0);
  EXPECT_EQ(script.seed(), 11u);
  EXPECT_EQ(script.screen(), "Main");
  EXPECT_EQ(script.lastFrame(), static_cast<int64_t>(events.size()) - 1);
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& want = events[i];
    ASSERT_EQ(script.EventsAt(i).size(), 1u) << i;
    const InputEvent& got = script.EventsAt(i)[0];
    EXPECT_EQ(script.FrameTime(i), 0.0123456789f) << "frame times come back to the bit";
    EXPECT_EQ(got.type, want.type) << i;
    EXPECT_EQ(got.key, want.key) << i;
    EXPECT_EQ(got.repeat, want.repeat) << i;
    EXPECT_EQ(got.pointerId, want.pointerId) << i;
    EXPECT_EQ(got.position.x, want.position.x) << i;
    EXPECT_EQ(got.position.y, want.position.y) << i;
    EXPECT_EQ(got.wheel, want.wheel) << i;
    EXPECT_EQ(got.text, want.text) << i;
    EXPECT_EQ(got.device, want.device) << i;
    EXPECT_EQ(got.axis, want.axis) << i;
    EXPECT_EQ(got.button, want.button) << i;
    EXPECT_EQ(got.value, want.value) << i;
  }
}

TEST(InputScriptTest, HandWrittenLinesAndBadLinesSkippedWithTheirNumber) {
  const std::string text =
      "{\"frame\": 3, \"event\": \"key\", \"key\": \"Return\", \"down\": true}\n"
      "{\"frame\": 3, \"event\": \"finger\", \"id\": 1, \"x\": 0.5, \"y\": 0.25, \"phase\": \"down\"}\n"
      "\n"
      "{\"frame\": 4, \"event\": \"padAxis\", \"axis\": \"LeftX\", \"value\": 0.9}\r\n"
      "not json\n"
      "{\"frame\": -1, \"event\": \"key\", \"key\": \"A\", \"down\": true}\n"
      "{\"frame\": 5, \"event\": \"key\", \"key\": \"NoSuchKey\", \"down\": true}\n"
      "{\"frame\": 5, \"event\": \"padButton\", \"button\": \"Z\", \"down\": true}\n"
      "{\"frame\": 5, \"event\": \"finger\", \"id\": 1, \"x\": 0.5, \"y\": 0.5, \"phase\": \"hover\"}\n"
      "{\"frame\": 5, \"event\": \"key\", \"key\": \"A\"}\n"
      "{\"frame\": 5, \"event\": \"time\", \"dt\": -1}\n"
      "{\"frame\": 5, \"event\": \"jump\"}\n"
      "[1, 2]\n";
  Log::Capture log;
  InputScript script;
  script.Parse(text, "hand.jsonl");
  EXPECT_EQ(script.skippedLines(), 9);
  ASSERT_EQ(script.EventsAt(3).size(), 2u);
  EXPECT_EQ(script.EventsAt(3)[0].key, Key::Enter);
  EXPECT_EQ(script.EventsAt(3)[1].type, T::PointerDown);
  EXPECT_EQ(script.EventsAt(3)[1].pointerId, 1);
  EXPECT_EQ(script.EventsAt(3)[1].position.x, 640);
  EXPECT_EQ(script.EventsAt(3)[1].position.y, 180);
  ASSERT_EQ(script.EventsAt(4).size(), 1u);
  EXPECT_FLOAT_EQ(script.EventsAt(4)[0].value, 0.9f);
  EXPECT_TRUE(script.EventsAt(5).empty());
  EXPECT_EQ(script.lastFrame(), 4);
  ASSERT_EQ(log.lines().size(), 9u);
  EXPECT_NE(log.lines()[0].find("hand.jsonl:5: not a JSON object"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[2].find("no key named \"NoSuchKey\""), std::string::npos) << log.lines()[2];
}

// A replay waits for its last frame: one far past the recording's own length
// (a damaged line) would keep it running for ever.
TEST(InputScriptTest, ARecordingWhoseFramesJumpPastItsLengthIsRefusedWithTheLine) {
  testutil::TempDir dir;
  const std::string head = R"({"event": "session", "seed": 3, "screen": "Main"}
{"frame": 0, "event": "time", "dt": 0.016}
{"frame": 1, "event": "time", "dt": 0.016}
{"frame": 2, "event": "time", "dt": 0.016}
)";
  struct Case {
    const char* last;
    bool plays;
  };
  const Case cases[] = {
      {R"({"frame": 1000000000, "event": "key", "key": "A", "down": true})", false},
      {R"({"frame": 4, "event": "key", "key": "A", "down": true})", false},
      {R"({"frame": 3, "event": "key", "key": "A", "down": true})", true},  // after the last frame's end
  };
  for (const Case& c : cases) {
    testutil::WriteAll(dir / "r.jsonl", head + c.last + "\n");
    app::InputScript script;
    std::string error;
    EXPECT_EQ(script.Load(dir / "r.jsonl", &error), c.plays) << c.last;
    if (!c.plays) {
      EXPECT_NE(error.find("r.jsonl:5: frame "), std::string::npos) << error;
    }
  }
  // A hand-written script has no frame times: it may wait as long as it likes.
  testutil::WriteAll(dir / "s.jsonl", R"({"frame": 1000000000, "event": "key", "key": "A", "down": true})");
  app::InputScript script;
  EXPECT_TRUE(script.Load(dir / "s.jsonl", nullptr));
}

TEST(InputScriptTest, TheCommandLineTakesScriptsAndRefusesWhatCannotWork) {
  auto ok = app::ParseCommandLine({"--input", "in.jsonl", "--record", "out.jsonl"});
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.options.inputFile, "in.jsonl");
  EXPECT_EQ(ok.options.recordFile, "out.jsonl");
  EXPECT_EQ(app::ParseCommandLine({"--replay", "r.jsonl", "--headless"}).options.replayFile, "r.jsonl");
  const std::vector<std::vector<std::string>> bad = {
      {"--input"},
      {"--record", ""},
      {"--replay", "a", "--input", "b"},
      {"--replay", "a", "--autoplay"},
      {"--input", "a", "--record", "a"},
  };
  for (const auto& args : bad) {
    auto r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0] << " " << (args.size() > 2 ? args[2] : "");
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// ---- the real executable ----

// `windowed`: the window's system libraries (the desktop bus, the GL driver)
// keep allocations until exit that are theirs, not ours; a sanitizer build's
// leak check would fail the game for them, so the windowed run goes without it.
// A display of the session's own (Xvfb, when it is installed), so that windows other tests open
// on the shared display cannot take the focus or the pointer in the middle of the recording.
class OwnDisplay {
 public:
  OwnDisplay() {
    for (int n = 240; n < 300 && pid_ < 0; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      const std::string display = ":" + std::to_string(n);
      std::vector<std::string> args = {"Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t pid = -1;
      if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) return;
      for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (access(socket.c_str(), F_OK) != 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        continue;
      }
      pid_ = pid;
      name_ = display;
    }
  }
  ~OwnDisplay() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  /// The display to open the window on: the session's own, else the one this process has.
  std::string name() const {
    const char* shared = std::getenv("DISPLAY");
    return pid_ >= 0 ? name_ : (shared ? shared : "");
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

int RunGame(const std::vector<std::string>& args, const std::string& log, bool windowed = false,
            const std::string& display = "") {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string options = asan ? asan : "";
  if (windowed) options += (options.empty() ? "" : ":") + std::string("detect_leaks=0");
  if (!options.empty()) env.push_back("ASAN_OPTIONS=" + options);
  if (!display.empty()) {
    std::erase_if(env, [](const std::string& e) { return e.rfind("DISPLAY=", 0) == 0; });
    env.push_back("DISPLAY=" + display);
  }
  const pid_t pid = testutil::SpawnGame(args, log, log, &env);
  return pid < 0 ? -1 : testutil::WaitGame(pid);
}

// A returning player's fresh data folder (no help offer, no opening story).
std::string Returning(const testutil::TempDir& dir, const std::string& log) {
  EXPECT_EQ(RunGame({"prefs", "--data-dir", dir.path(), "set", "IntroShown", "1", "--int"}, log), 0);
  EXPECT_EQ(RunGame({"prefs", "--data-dir", dir.path(), "set", "StoryShown", "1", "--int"}, log), 0);
  return dir.path();
}

// Every saved preference, each record's GUIDs blanked (a fresh install and a
// fresh campaign draw new ones from the system, not from the game's seed).
std::string SavedRecords(const std::string& dataDir, const std::string& log) {
  const std::string out = log + ".prefs";
  EXPECT_EQ(RunGame({"prefs", "--data-dir", dataDir, "list"}, out), 0);
  std::string text = testutil::ReadAll(out);
  static const std::regex guid(R"re(("[A-Za-z]*Guid":")[0-9a-f-]*")re");
  return std::regex_replace(text, guid, "$1\"");
}

// A pad player's day 1, written by hand: the menu's main action, then the gun
// aimed ahead (sweeping a little up and down) with the trigger held, a reload
// and a kick now and then (South also moves on through the screens after the day).
std::string PadDay() {
  std::string s;
  auto line = [&](int frame, const std::string& rest) {
    s += "{\"frame\": " + std::to_string(frame) + ", " + rest + "}\n";
  };
  auto press = [&](int frame, const char* button) {
    line(frame, std::string(R"("event": "padButton", "button": ")") + button + R"(", "down": true)");
    line(frame + 1, std::string(R"("event": "padButton", "button": ")") + button + R"(", "down": false)");
  };
  press(20, "DPadDown");
  press(30, "South");
  line(100, R"("event": "padAxis", "axis": "RightX", "value": 1.0)");
  line(100, R"("event": "padAxis", "axis": "RightTrigger", "value": 1.0)");
  // Frames may come faster than 60 a second in a window: enough of them for any speed.
  const char* sweep[] = {"0.0", "0.3", "0.0", "-0.15"};
  for (int f = 130; f < 60 * 300; f += 40) {
    line(f, std::string(R"("event": "padAxis", "axis": "RightY", "value": )") + sweep[(f / 40) % 4]);
    if ((f / 40) % 4 != 0) continue;
    // The trigger pulled again now and then: a held one does not fire on after a pause,
    // and another window on the display may take the focus and pause the day.
    line(f, R"("event": "padAxis", "axis": "RightTrigger", "value": 0.0)");
    line(f + 1, R"("event": "padAxis", "axis": "RightTrigger", "value": 1.0)");
  }
  for (int f = 400; f < 60 * 300; f += 150) press(f, "West");
  for (int f = 415; f < 60 * 300; f += 50) press(f, "South");
  // A pause half a second long between two kicks: game time stands while frames go on, so the
  // replay must keep scaled and unscaled time apart as the session did.
  press(1030, "Start");
  press(1060, "Start");
  return s;
}

TEST(InputScriptTest, ARecordedSessionWindowedWhereThereIsADisplayReplaysHeadlessToTheSameRecords) {
  testutil::TempDir work, played, replayed;
  const std::string log = work / "run.log";
  const std::string script = work / "day.jsonl", recording = work / "recording.jsonl";
  std::ofstream(script) << PadDay();
  const bool windowed = std::getenv("DISPLAY") != nullptr;
  std::unique_ptr<OwnDisplay> display;
  if (windowed) display = std::make_unique<OwnDisplay>();
  std::vector<std::string> play = {"--data-dir", Returning(played, log),
                                   "--seed",     "11",
                                   "--input",    script,
                                   "--record",   recording,
                                   "--seconds",  "60",
                                   "--events",   work / "played.events"};
  if (windowed) {
    play.insert(play.end(), {"--window", "1280x720"});
  } else {
    play.push_back("--headless");
  }
  ASSERT_EQ(RunGame(play, log, windowed, display ? display->name() : ""), 0) << testutil::ReadAll(log);
  ASSERT_EQ(RunGame({"--data-dir", Returning(replayed, log), "--headless", "--replay", recording, "--events",
                     work / "replayed.events"},
                    log),
            0)
      << testutil::ReadAll(log);

  // However the day went in real time, the replay lived the same events at the same game times
  // and saved the same records, through the results and the shop where the pad's presses buy
  // (a window draws the focus every frame and the replay never: drawing must not move it). A
  // slow machine's long frames may not bring the scripted day to its end in the run's time;
  // then the records compared are the ones saved so far.
  const std::string events = testutil::ReadAll(work / "played.events");
  EXPECT_NE(events.find("\"waveStarted\""), std::string::npos) << "the pad started day 1";
  const bool ended =
      events.find("\"dayFinished\"") != std::string::npos || events.find("\"gameOver\"") != std::string::npos;
  if (!ended) std::cout << "note: the windowed day did not end within the run on this machine\n";
  if (ended && events.find("\"CampaignShop\"") == std::string::npos)
    std::cout << "note: the windowed session did not reach the shop within the run on this machine\n";
  EXPECT_EQ(events, testutil::ReadAll(work / "replayed.events"));
  const std::string saved = SavedRecords(played.path(), log);
  if (ended) {
    EXPECT_TRUE(saved.find("Campaign\t") != std::string::npos ||
                saved.find("LocalRanking\t") != std::string::npos)
        << saved;
  }
  EXPECT_EQ(saved, SavedRecords(replayed.path(), log));
}

}  // namespace
