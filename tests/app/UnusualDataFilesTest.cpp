// What the data folder and the command line can hold besides plain files:
// output paths that reach the store, links, FIFOs, devices, a folder where a
// file belongs, a file too large to read, kept file modes, a full disk. Each
// is checked with the real executable: no hang, no crash, no lost or changed
// save, and one line that says what happened.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OutputPaths.h"
#include "engine/base/TempDir.h"
#include "tests/app/GameProcess.h"

namespace {

using testutil::FileExists;
using testutil::ReadAll;
using testutil::RunGame;
using testutil::TempDir;
using testutil::WriteAll;

// Counts newline characters, so a last line without one is not counted: "a\nb\n" gives 2, and "a"
// gives 0. The tests below use it to hold an error to exactly one finished line.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A data folder with a saved value, as a game leaves it.
void SaveSomething(const TempDir& work, const std::string& dir) {
  // Two saves, so that the second one meets a store that is already there. Tests that read the
  // value back expect 8, the later of the two.
  ASSERT_EQ(RunGame(work, {"prefs", "set", "Kept", "7", "--int", "--data-dir", dir}).status, 0);
  ASSERT_EQ(RunGame(work, {"prefs", "set", "Kept", "8", "--int", "--data-dir", dir}).status, 0);
}

// Asks OutputPathProblem directly, with options built by hand, so no game is started. A refused
// path must give a text that holds the case's `says`; an allowed one must give an empty text.
TEST(OutputPaths, TheStoreAndThePlayedFileAreNeverOutputs) {
  TempDir data, other;
  const std::string dir = data.path();
  WriteAll(data / "prefs.json", "{}");
  WriteAll(data / "prefs.json.bak", "{}");
  WriteAll(other / "replay.jsonl", "");
  // The symbolic and the hard link give the store and its backup a second name in another folder.
  // Comparing path texts would miss both, so these cases pass only if the check finds the file
  // behind the name.
  ASSERT_EQ(::symlink((data / "prefs.json").c_str(), (other / "link.json").c_str()), 0);
  ASSERT_EQ(::link((data / "prefs.json.bak").c_str(), (other / "hard.json").c_str()), 0);
  struct Case {
    const char* name;
    app::Options options;
    const char* says;  // "" when allowed
  };
  // Takes a pointer to the member to fill, so one helper serves each output option. The other
  // options keep their defaults, and a case built with it alone has a single path to be judged.
  const auto with = [](std::string app::Options::*field, const std::string& path) {
    app::Options o;
    o.*field = path;
    return o;
  };
  app::Options replayOverRecord = with(&app::Options::replayFile, other / "replay.jsonl");
  // The added "/./" makes the text differ from the replay's path while it still names the same
  // file.
  replayOverRecord.recordFile = other.path() + "/./replay.jsonl";
  app::Options eventsAsRecord = with(&app::Options::eventsFile, other / "out.jsonl");
  // Nothing has created out.jsonl, so this clash must be found between two options that name a
  // file not there yet.
  eventsAsRecord.recordFile = other / "out.jsonl";
  // In the ".." case, a data folder /tmp/a would give /tmp/a/../a/prefs.json, which leads back to
  // the store. No deadlanes.log is created above, so its case shows that the game's own names are
  // kept from outputs even before the file exists.
  const Case cases[] = {
      {"events over the store", with(&app::Options::eventsFile, data / "prefs.json"), "own prefs.json"},
      {"record through a link", with(&app::Options::recordFile, other / "link.json"), "own prefs.json"},
      {"UI dump over a hard link of the backup", with(&app::Options::dumpUi, other / "hard.json"),
       "own prefs.json.bak"},
      {"screenshot through ..",
       with(&app::Options::screenshot,
            data.path() + "/../" + std::filesystem::path(data.path()).filename().string() + "/prefs.json"),
       "own prefs.json"},
      {"events as a log that is not there yet", with(&app::Options::eventsFile, data / "deadlanes.log"),
       "own deadlanes.log"},
      {"events as the folder", with(&app::Options::eventsFile, dir), "the data folder itself"},
      {"record over the replay", replayOverRecord, "is the file --replay plays"},
      {"two outputs in one file", eventsAsRecord, "is the file --events writes"},
      {"events beside the store", with(&app::Options::eventsFile, data / "events.jsonl"), ""},
      {"events elsewhere", with(&app::Options::eventsFile, other / "events.jsonl"), ""},
  };
  for (const Case& c : cases) {
    const std::string problem = app::OutputPathProblem(c.options, dir);
    // Allowed cases need their own comparison: searching for an empty text succeeds in any string,
    // so the check below would pass whatever the problem said.
    if (std::string(c.says).empty()) {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    }
  }
}

TEST(OutputPaths, TheGameRefusesBeforeTruncatingTheStore) {
  TempDir data, work;
  const std::string dir = data.path();
  SaveSomething(work, dir);
  // The store's text before the runs. Opening it as an output would empty it even if nothing were
  // written, so equal text afterwards shows that the refusal came first.
  const std::string store = ReadAll(data / "prefs.json");
  for (const char* option : {"--events", "--record", "--dump-ui"}) {
    const auto o =
        RunGame(work, {"--headless", "--frames", "1", "--data-dir", dir, option, data / "prefs.json"});
    // Status 2 is a command line that was refused; a run that fails on a lock or on a write ends
    // with 1 in the tests below.
    EXPECT_EQ(o.status, 2) << option;
    EXPECT_EQ(Lines(o.err), 1) << option << ": " << o.err;
    EXPECT_EQ(ReadAll(data / "prefs.json"), store) << option;
  }
}

// No lock, no game and no `prefs set`: a second game could not be kept out.
TEST(SpecialFiles, ALockThatCannotBeTakenRefusesToStartAndSaysHow) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything: both folders have to
    // come in as parameters.
    void (*make)(const TempDir& data, const TempDir& outside);
  };
  const Case cases[] = {
      {"a folder", [](const TempDir& d, const TempDir&) { ::mkdir((d / "deadlanes.lock").c_str(), 0755); }},
      {"a link to a file",
       [](const TempDir& d, const TempDir& o) {
         WriteAll(o / "target", "precious");
         ::symlink((o / "target").c_str(), (d / "deadlanes.lock").c_str());
       }},
      {"a dangling link",
       [](const TempDir& d, const TempDir& o) {
         ::symlink((o / "nothing").c_str(), (d / "deadlanes.lock").c_str());
       }},
      {"a FIFO", [](const TempDir& d, const TempDir&) { ::mkfifo((d / "deadlanes.lock").c_str(), 0644); }},
  };
  // New folders for each case, so that nothing one case leaves behind can decide the next.
  for (const Case& c : cases) {
    TempDir data, outside, work;
    const std::string dir = data.path();
    // Has to come before the lock is spoilt, because `prefs set` needs the lock too. The lock's
    // name is then cleared, since mkdir, symlink and mkfifo all fail on a name that is taken.
    SaveSomething(work, dir);
    const std::string store = ReadAll(data / "prefs.json");
    ::unlink((data / "deadlanes.lock").c_str());
    c.make(data, outside);
    const auto game = RunGame(work, {"--headless", "--frames", "1", "--data-dir", dir});
    EXPECT_EQ(game.status, 1) << c.name;
    EXPECT_EQ(Lines(game.err), 1) << c.name << ": " << game.err;
    EXPECT_NE(game.err.find("cannot take the one-game-per-folder lock"), std::string::npos) << game.err;
    EXPECT_NE(game.err.find("remove it"), std::string::npos) << game.err;
    // The command line's own writer must be held back by the same lock, and the store must stay as
    // it was after both attempts.
    const auto set = RunGame(work, {"prefs", "set", "Kept", "9", "--int", "--data-dir", dir});
    EXPECT_EQ(set.status, 1) << c.name;
    EXPECT_NE(set.err.find("refused"), std::string::npos) << set.err;
    EXPECT_EQ(ReadAll(data / "prefs.json"), store) << c.name;
    // Only the case with a link to a file creates the target; the others have nothing to compare
    // here.
    if (FileExists(outside / "target")) {
      EXPECT_EQ(ReadAll(outside / "target"), "precious") << c.name;
    }
    // Opening a dangling link with leave to create would make the file it points to, outside the
    // data folder. It must still be missing.
    EXPECT_FALSE(FileExists(outside / "nothing")) << c.name;
  }
}

// Special files where the game keeps its own: the game starts, plays and
// saves, never waits on a FIFO, never writes through a link, never reads a
// device dry, and the value saved before is still there.
TEST(SpecialFiles, TheDataFolderHoldsSomethingOtherThanAFile) {
  struct Case {
    const char* name;
    const char* file;
    void (*make)(const std::string& path, const TempDir& outside);
    bool setAside;  // the store was moved to prefs.json.damaged-1 and the backup used
  };
  const Case cases[] = {
      {"the store a FIFO", "prefs.json",
       [](const std::string& p, const TempDir&) { ::mkfifo(p.c_str(), 0644); }, true},
      {"the store a link to /dev/zero", "prefs.json",
       [](const std::string& p, const TempDir&) { ::symlink("/dev/zero", p.c_str()); }, true},
      {"the store larger than any store", "prefs.json",
       [](const std::string& p, const TempDir&) {
         // The text is well-formed JSON around a string of 17 * 1048576 = 17825792 characters, so
         // its size is what sets it apart, not its syntax.
         std::string big = "{\"format\":1,\"values\":{\"pad\":{\"string\":\"";
         big += std::string(17u << 20, 'x') + "\"}}}";
         WriteAll(p, big);
       },
       true},
      {"the log a FIFO", "deadlanes.log",
       [](const std::string& p, const TempDir&) { ::mkfifo(p.c_str(), 0644); }, false},
      {"analytics a FIFO", "analytics.jsonl",
       [](const std::string& p, const TempDir&) { ::mkfifo(p.c_str(), 0644); }, false},
      {"the log a link", "deadlanes.log",
       [](const std::string& p, const TempDir& o) {
         WriteAll(o / "target", "precious");
         ::symlink((o / "target").c_str(), p.c_str());
       },
       false},
      {"analytics a dangling link", "analytics.jsonl",
       [](const std::string& p, const TempDir& o) { ::symlink((o / "nothing").c_str(), p.c_str()); }, false},
      {"the backup a folder", "prefs.json.bak",
       [](const std::string& p, const TempDir&) { ::mkdir(p.c_str(), 0755); }, false},
  };
  for (const Case& c : cases) {
    TempDir data, outside, work;
    const std::string dir = data.path();
    SaveSomething(work, dir);
    const std::string path = data / c.file;
    // Each branch frees the name that `make` is about to use. For the log and the analytics file,
    // whatever the saves left there is removed.
    if (std::string(c.file) != "prefs.json.bak" && !c.setAside) ::unlink(path.c_str());
    // Here the store holding 8 becomes the backup, replacing any older one, and its own name is
    // free for the odd file. Reading 8 back below therefore shows that the backup was used.
    if (c.setAside) std::rename(path.c_str(), (data / "prefs.json.bak").c_str());
    // With the backup replaced by a folder, the store itself is untouched and still supplies the
    // 8.
    if (std::string(c.file) == "prefs.json.bak") ::unlink(path.c_str());
    c.make(path, outside);
    // The game plays a moment and saves on the way out.
    const auto game = RunGame(work, {"--headless", "--seconds", "2", "--data-dir", dir});
    // A plain open of a FIFO waits until something opens the other end, and nothing here does, so
    // a normal exit also shows that the game did not wait.
    EXPECT_EQ(game.status, 0) << c.name << ": " << game.err;
    EXPECT_EQ(RunGame(work, {"prefs", "get", "Kept", "--data-dir", dir}).out, "8\n") << c.name;
    // Reading the old value is not enough: the folder must also take a new save, so 9 is written
    // and read back by separate runs.
    const auto set = RunGame(work, {"prefs", "set", "Kept", "9", "--int", "--data-dir", dir});
    EXPECT_EQ(set.status, 0) << c.name << ": " << set.err;
    EXPECT_EQ(RunGame(work, {"prefs", "get", "Kept", "--data-dir", dir}).out, "9\n") << c.name;
    if (c.setAside) {
      EXPECT_TRUE(FileExists(data / "prefs.json.damaged-1")) << c.name;
    }
    if (FileExists(outside / "target")) {
      EXPECT_EQ(ReadAll(outside / "target"), "precious") << c.name;
    }
    EXPECT_FALSE(FileExists(outside / "nothing")) << c.name;
  }
}

TEST(SpecialFiles, SavesKeepTheStoresMode) {
  TempDir data, work;
  const std::string dir = data.path();
  SaveSomething(work, dir);
  // Set after the first saves and before the next one, so the save below has to carry over a mode
  // that the test chose. Owner-only access would be lost if the new file simply took the usual
  // default.
  ASSERT_EQ(::chmod((data / "prefs.json").c_str(), 0600), 0);
  ASSERT_EQ(RunGame(work, {"prefs", "set", "Kept", "9", "--int", "--data-dir", dir}).status, 0);
  struct stat st {};
  ASSERT_EQ(::stat((data / "prefs.json").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((data / "prefs.json.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the backup is a copy of the store, mode and all";
}

// /dev/full can be opened, but each write to it fails as on a full disk. The path is therefore
// accepted, and the failure shows only while the run writes: status 1 rather than 2, with the path
// named in the error.
TEST(SpecialFiles, AnOutputThatCannotBeWrittenFailsTheRun) {
  TempDir data, work;
  for (const char* option : {"--events", "--dump-ui", "--record"}) {
    const auto o =
        RunGame(work, {"--headless", "--frames", "5", "--data-dir", data.path(), option, "/dev/full"});
    EXPECT_EQ(o.status, 1) << option << ": " << o.err;
    EXPECT_NE(o.err.find("/dev/full"), std::string::npos) << option << ": " << o.err;
  }
}

// `ulimit -f`: a write past the limit once killed the game (SIGXFSZ) at its
// first log line; now it is a failed write like any other.
TEST(SpecialFiles, AFileSizeLimitFailsWritesInsteadOfKillingTheGame) {
  TempDir data, work;
  const std::string dir = data.path();
  SaveSomething(work, dir);
  // The log already has 8192 bytes, so anything appended starts beyond the 4096 allowed below.
  WriteAll(data / "deadlanes.log", std::string(8192, '.'));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. The hard limit stays as it was, so the test can raise the soft
  // one again.
  struct rlimit small = old;
  small.rlim_cur = 4096;  // smaller than the log already is: every write fails
  // The limit is set on the test process because a child inherits it when it starts. It is put
  // back right after the spawn, before any check can leave the test, so that later tests can write
  // files of normal size.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const pid_t pid =
      testutil::SpawnGame({"--headless", "--seconds", "1", "--data-dir", dir}, "/dev/null", "/dev/null");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ASSERT_GT(pid, 0);
  // A game killed by the signal would give 128 + 25 = 153 here, so 0 means it ran to its normal
  // end.
  EXPECT_EQ(testutil::WaitGame(pid), 0) << "128 + 25 is SIGXFSZ";
  EXPECT_EQ(RunGame(work, {"prefs", "get", "Kept", "--data-dir", dir}).out, "8\n");
}

// Two degrees of damage. One bad entry in a readable store costs only that entry, and the file is
// copied aside first; a text that is no store at all makes the game turn to the backup. Listing
// succeeds both times and tells what was done on the error stream.
TEST(SpecialFiles, ADamagedStoreListedSaysWhatWasDone) {
  TempDir data, work;
  const std::string dir = data.path();
  SaveSomething(work, dir);
  WriteAll(data / "prefs.json", R"({"format":1,"values":{"Kept":{"int":5},"Odd":{"bool":true}}})");
  const auto list = RunGame(work, {"prefs", "list", "--data-dir", dir});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.err.find("skipped key \"Odd\""), std::string::npos) << list.err;
  EXPECT_NE(list.err.find("kept the file as it was in"), std::string::npos) << list.err;
  // The copy set aside must still hold the skipped key, so that the entry can be recovered by
  // hand.
  EXPECT_NE(ReadAll(data / "prefs.json.damaged-1").find("\"Odd\""), std::string::npos);
  WriteAll(data / "prefs.json", "not a store");
  const auto damaged = RunGame(work, {"prefs", "list", "--data-dir", dir});
  EXPECT_EQ(damaged.status, 0);
  EXPECT_NE(damaged.err.find("using the backup"), std::string::npos) << damaged.err;
}

}  // namespace
