/*
 * Checks that the preference store keeps a whole saved version through failing calls, crashes,
 * damaged files and awkward values. A typical failure test writes a known prefs.json and backup
 * with SaveOldState, opens the store through FaultyFileOps, which passes calls to the real file
 * system and breaks a chosen one, then assigns NewValues and saves. The result is judged from the
 * disk, by a fresh store or a raw read, and from captured log lines. The three value sets differ,
 * so a loaded set shows which version it came from. Faults counted by call are armed after the
 * open, because opening uses the same counters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

#include "TempDir.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"

namespace engine {
namespace {

using testutil::FileExists;
using testutil::ReadAll;
using testutil::TempDir;
using testutil::WriteAll;

// The real file system, with one chosen call made to fail.
class FaultyFileOps : public FileOps {
 public:
  // kSteps must stay last: it sizes calls_ and, as the initial failStep_, matches no real call.
  // The order must agree with kNames in StepName.
  enum Step { kOpen, kWrite, kFlush, kSync, kClose, kRename, kSyncDir, kRead, kRemove, kSteps };

  // The k-th call (from 1) of `step` fails with `err`, doing nothing (a failed
  // write first writes half of its data).
  void FailNth(Step step, int k, int err) {
    // The count runs from the creation of the object, since calls_ is not reset here. To hit the
    // next open, pass calls(kOpen) + 1. A second call replaces the earlier fault but leaves
    // fired() as it was.
    failStep_ = step;
    failAt_ = k;
    failErr_ = err;
  }
  // Every call after the first `n` fails with EIO and does nothing: the
  // process died there.
  void CrashAfter(int n) { crashAfter_ = n; }
  // Data reaches the disk with one byte changed.
  bool corruptWrites = false;
  // This file exists but every read of it fails with `unreadableErr`.
  std::string unreadablePath;
  int unreadableErr = EACCES;

  int calls(Step step) const { return calls_[step]; }
  int total() const { return total_; }
  bool fired() const { return fired_; }

  int OpenForWrite(const std::string& path, File* file) override {
    if (int err = Check(kOpen)) return err;
    return real_.OpenForWrite(path, file);
  }
  int Write(File file, std::string_view data) override {
    if (int err = Check(kWrite)) {
      // An injected failure leaves a torn file: of 100 bytes the first 50 land. After a simulated
      // crash nothing more may reach the disk, so this is skipped.
      if (!crashed_) real_.Write(file, data.substr(0, data.size() / 2));
      return err;
    }
    if (corruptWrites && !data.empty()) {
      std::string bad(data);
      // Flips one bit and keeps the length, so comparing sizes would not notice; an 'a' (0x61)
      // becomes 'A' (0x41). An empty write has no byte to change.
      bad[bad.size() / 2] ^= 0x20;
      return real_.Write(file, bad);
    }
    return real_.Write(file, data);
  }
  int Flush(File file) override {
    if (int err = Check(kFlush)) return err;
    return real_.Flush(file);
  }
  int Sync(File file) override {
    if (int err = Check(kSync)) return err;
    return real_.Sync(file);
  }
  int Close(File file) override {
    // A failed close still releases the handle, as close(2) does.
    if (int err = Check(kClose)) {
      // Runs in a simulated crash as well, where the test process itself lives on and would
      // otherwise keep the handle open.
      real_.Close(file);
      return err;
    }
    return real_.Close(file);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int err = Check(kRename)) return err;
    return real_.Rename(from, to);
  }
  int SyncDir(const std::string& dir) override {
    if (int err = Check(kSyncDir)) return err;
    return real_.SyncDir(dir);
  }
  int ReadFile(const std::string& path, std::string* out) override {
    // Comes before Check, so these reads are not counted and do not set fired().
    if (path == unreadablePath) return unreadableErr;
    if (int err = Check(kRead)) return err;
    return real_.ReadFile(path, out);
  }
  // After a simulated crash removal fails too, so temporary files stay behind as they would after
  // a real one.
  int Remove(const std::string& path) override {
    if (int err = Check(kRemove)) return err;
    return real_.Remove(path);
  }
  // Exists and MakeDir go straight to the real file system: they are not counted and cannot be
  // picked for a fault.
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  int MakeDir(const std::string& path) override { return real_.MakeDir(path); }

 private:
  // Gate for the counted calls: 0 means go on, anything else is the error to return without doing
  // the real work. Failed calls are counted as well.
  int Check(Step step) {
    ++calls_[step];
    ++total_;
    // With CrashAfter(12), calls 1 to 12 pass and call 13 and all later ones fail. This is tested
    // first, so a crash wins over a single fault.
    if (crashAfter_ >= 0 && total_ > crashAfter_) {
      crashed_ = true;
      fired_ = true;
      return EIO;
    }
    // Equality, not >=, makes the fault hit one call; a retry of the same step succeeds.
    if (step == failStep_ && calls_[step] == failAt_) {
      fired_ = true;
      return failErr_;
    }
    return 0;
  }

  PosixFileOps real_;
  int calls_[kSteps] = {};
  int total_ = 0;
  Step failStep_ = kSteps;
  int failAt_ = 0;
  int failErr_ = 0;
  // Negative means no crash. 0 is a real setting that fails the very first call.
  int crashAfter_ = -1;
  bool crashed_ = false;
  bool fired_ = false;
};

// Indexed by the enum, so kSteps itself is out of range. The failure test looks for these words in
// the log, so they must match the wording the store uses for its steps.
const char* StepName(FaultyFileOps::Step step) {
  static const char* const kNames[] = {"open",   "write",        "flush", "fsync", "close",
                                       "rename", "folder fsync", "read",  "remove"};
  return kNames[step];
}

Prefs::Values OlderValues() {
  return {{"Campaign", std::string("{\"day\":1}")}, {"IntroShown", 0}};
}
Prefs::Values OldValues() {
  return {{"Campaign", std::string("{\"day\":4}")}, {"IntroShown", 1}, {"audioListenerVolume", 0.5f}};
}
// Adds a key that the older sets lack, quotes that need escaping and non-ASCII text, so a partly
// written or mixed file cannot compare equal to it.
Prefs::Values NewValues() {
  return {{"Campaign", std::string("{\"day\":5,\"name\":\"玩家\"}")},
          {"IntroShown", 1},
          {"audioListenerVolume", 0.25f},
          {"urlMoreGameClicked", std::string("yes")}};
}

// Makes the store equal to `values`. Without the clearing, a key found only in the former set
// would survive and the equality checks would fail. A variant holds one alternative, so one setter
// runs per key.
void Assign(Prefs& prefs, const Prefs::Values& values) {
  prefs.DeleteAll();
  for (const auto& [key, value] : values) {
    if (const auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
    if (const auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
  }
}

// Acts as the next start of the program, on the real file system. It returns a copy because the
// store dies at the end of the statement. Opening may move a damaged file aside, so raw files must
// be checked before calling this.
Prefs::Values LoadFresh(const std::string& dir) {
  return Prefs::OpenFile(dir)->values();
}

// prefs.json holds OldValues and prefs.json.bak OlderValues.
void SaveOldState(const std::string& dir) {
  // Two saves are needed: the first writes OlderValues to prefs.json, and the second turns that
  // file into the backup while writing OldValues.
  auto prefs = Prefs::OpenFile(dir);
  Assign(*prefs, OlderValues());
  ASSERT_TRUE(prefs->Save());
  Assign(*prefs, OldValues());
  ASSERT_TRUE(prefs->Save());
}

// Lists the files that a save left unfinished, known by ".tmp-" in their names.
std::vector<std::string> Temporaries(const TempDir& dir) {
  std::vector<std::string> out;
  for (const std::string& name : dir.List()) {
    if (name.find(".tmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}

// Whatever happened, the next load must see one whole version, and the
// backup must never be anything but a good earlier version.
void ExpectWholeVersion(const TempDir& dir, bool saved, const std::string& context) {
  const Prefs::Values loaded = LoadFresh(dir.path());
  if (saved) {
    EXPECT_EQ(loaded, NewValues()) << context;
  } else {
    // A save that reports failure may already have put the new file in place, so both versions are
    // accepted. OlderValues would mean that the load had to fall back to the backup.
    EXPECT_TRUE(loaded == OldValues() || loaded == NewValues()) << context;
  }
  Prefs::Values backup;
  std::string error;
  // Parsed directly, because a normal open turns to the backup only when prefs.json is unusable
  // and would not show a bad one.
  ASSERT_TRUE(Prefs::Parse(ReadAll(dir / "prefs.json.bak"), backup, &error, nullptr))
      << context << ": " << error;
  // OldValues is fine here, as the save may have already made the former prefs.json the backup.
  // NewValues is not: no earlier version would be left.
  EXPECT_TRUE(backup == OlderValues() || backup == OldValues()) << context;
}

// For each step the first, second, third and later call of a save is made to fail in turn, with a
// new folder and store for every round.
TEST(PrefsFailures, EachFailedStepKeepsOneWholeVersion) {
  const FaultyFileOps::Step steps[] = {FaultyFileOps::kOpen,    FaultyFileOps::kWrite, FaultyFileOps::kFlush,
                                       FaultyFileOps::kSync,    FaultyFileOps::kClose, FaultyFileOps::kRename,
                                       FaultyFileOps::kSyncDir, FaultyFileOps::kRead};
  for (FaultyFileOps::Step step : steps) {
    // Has no upper bound: the loop ends when the save finishes before reaching call k. If a save
    // made two renames, rounds 1 and 2 would fail one each and round 3 would leave the loop.
    for (int k = 1;; ++k) {
      const std::string context = std::string(StepName(step)) + " call " + std::to_string(k);
      TempDir dir;
      SaveOldState(dir.path());
      FaultyFileOps ops;
      auto prefs = Prefs::OpenFile(dir.path(), ops);
      ASSERT_EQ(prefs->values(), OldValues()) << context;
      Assign(*prefs, NewValues());
      // Adds the calls already made while opening. If opening did two reads, k = 1 arms the third
      // read, which is the first one of the save.
      ops.FailNth(step, k + ops.calls(step), ENOSPC);

      Log::Capture log;
      const bool saved = prefs->Save();
      if (!ops.fired()) {
        EXPECT_TRUE(saved) << context;
        // Without this check, a step that the save does not use would end at k = 1 and pass
        // without testing anything.
        EXPECT_GT(k, 1) << context << ": a save never makes this call";
        break;
      }
      ExpectWholeVersion(dir, saved, context);
      EXPECT_EQ(prefs->values(), NewValues()) << context << ": the values in memory stay";
      EXPECT_TRUE(Temporaries(dir).empty()) << context;
      // A fired fault does not imply a failed save: the store may treat a step as not essential,
      // and then the new version must load, as checked above.
      if (!saved) {
        int failLines = 0;
        for (const std::string& line : log.lines()) {
          // Comparing with 0 demands the text at the start of the line. One failed save must give
          // exactly one such line, not one per step.
          if (line.find("prefs: could not save " + dir.path() + "/prefs.json: ") == 0) ++failLines;
        }
        EXPECT_EQ(failLines, 1) << context;
        EXPECT_TRUE(log.Contains(StepName(step))) << context;
        // The system's message for the injected ENOSPC, which shows that the error code got
        // through to the log unchanged.
        EXPECT_TRUE(log.Contains("No space left on device")) << context;
      }
      // The store keeps working once the disk does.
      FaultyFileOps healthy;
      auto again = Prefs::OpenFile(dir.path(), healthy);
      Assign(*again, NewValues());
      EXPECT_TRUE(again->Save()) << context;
      EXPECT_EQ(LoadFresh(dir.path()), NewValues()) << context;
    }
  }
}

// Works in two passes: an undisturbed save measures how many calls it makes, then the same save is
// replayed once for every possible crash point.
TEST(PrefsFailures, CrashAtAnyCallKeepsOneWholeVersion) {
  int callsOfAWholeSave = 0;
  {
    TempDir dir;
    SaveOldState(dir.path());
    FaultyFileOps ops;
    auto prefs = Prefs::OpenFile(dir.path(), ops);
    Assign(*prefs, NewValues());
    // Taken after the open, so the difference counts the calls of the save alone.
    const int before = ops.total();
    ASSERT_TRUE(prefs->Save());
    callsOfAWholeSave = ops.total() - before;
  }
  // Guards the loop below: if the save bypassed the counters, there would be few or no crash
  // points and the test would pass without proving much.
  ASSERT_GT(callsOfAWholeSave, 10);
  for (int n = 0; n < callsOfAWholeSave; ++n) {
    const std::string context = "crash after call " + std::to_string(n);
    TempDir dir;
    SaveOldState(dir.path());
    FaultyFileOps ops;
    auto prefs = Prefs::OpenFile(dir.path(), ops);
    Assign(*prefs, NewValues());
    // The limit is absolute. With 3 calls made while opening and n = 4, call 7 still passes and
    // call 8 fails; n = 0 fails the first call of the save.
    ops.CrashAfter(ops.total() + n);
    Log::Capture log;
    const bool saved = prefs->Save();
    // Temporaries are not checked here, since the clean-up calls die with the process as well.
    ExpectWholeVersion(dir, saved, context);
    // Leftover temporaries of the dead process do not disturb the next save.
    auto again = Prefs::OpenFile(dir.path());
    Assign(*again, NewValues());
    // Marks the file with this round's number, so the check below cannot pass on a file from
    // before this save. The default of -1 equals no n.
    again->SetInt("after", n);
    EXPECT_TRUE(again->Save()) << context;
    EXPECT_EQ(Prefs::OpenFile(dir.path())->GetInt("after", -1), n) << context;
  }
}

// The write reports success, so only reading the file back can reveal the change. The save must
// then fail before it touches prefs.json, and must remove its bad temporary.
TEST(PrefsFailures, CorruptedWriteIsCaughtByTheReadBack) {
  TempDir dir;
  SaveOldState(dir.path());
  FaultyFileOps ops;
  ops.corruptWrites = true;
  auto prefs = Prefs::OpenFile(dir.path(), ops);
  Assign(*prefs, NewValues());
  Log::Capture log;
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(log.Contains("differs from what was written"));
  EXPECT_EQ(LoadFresh(dir.path()), OldValues());
  EXPECT_TRUE(Temporaries(dir).empty());
}

TEST(PrefsFailures, FolderThatCannotBeMadeFailsSavesButKeepsValues) {
  TempDir dir;
  // A regular file stands where a folder is needed, so "file/sub" cannot be created. The store
  // must still open and work in memory.
  WriteAll(dir / "file", "x");
  Log::Capture log;
  auto prefs = Prefs::OpenFile(dir / "file/sub");
  EXPECT_TRUE(log.Contains("could not create the folder"));
  prefs->SetInt("a", 1);
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(log.Contains("open failed"));
  EXPECT_EQ(prefs->GetInt("a"), 1);
}

TEST(PrefsFailures, FailureRunsCountOncePerRunOfFailedSaves) {
  TempDir dir;
  SaveOldState(dir.path());
  FaultyFileOps ops;
  auto prefs = Prefs::OpenFile(dir.path(), ops);
  Log::Capture log;
  EXPECT_FALSE(prefs->saveFailing());
  // One past the calls made so far, which is the next open. The fault hits once, so it has to be
  // armed again for the second failing save.
  ops.FailNth(FaultyFileOps::kOpen, ops.calls(FaultyFileOps::kOpen) + 1, ENOSPC);
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(prefs->saveFailing());
  ops.FailNth(FaultyFileOps::kOpen, ops.calls(FaultyFileOps::kOpen) + 1, ENOSPC);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(prefs->failureRuns(), 1u) << "a second failure in a row is the same run";
  // The armed fault is used up, so this save succeeds and ends the run; the next failure then
  // counts as run 2, whichever step it hits.
  EXPECT_TRUE(prefs->Save());
  EXPECT_FALSE(prefs->saveFailing());
  ops.FailNth(FaultyFileOps::kWrite, ops.calls(FaultyFileOps::kWrite) + 1, EIO);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(prefs->failureRuns(), 2u);
}

// A prefs.json that exists but does not read may hold progress that was never
// loaded: no save may replace it, at open or later, and the backup stays too.
TEST(PrefsUnreadable, FileThatCannotBeReadIsNeverReplaced) {
  struct Case {
    const char* name;
    bool atOpen;  // unreadable when the store opens, or only when it saves
    int err;
  };
  const Case cases[] = {{"permission denied at open", true, EACCES},
                        {"I/O error at open", true, EIO},
                        {"permission denied at save", false, EACCES},
                        {"I/O error at save", false, EIO}};
  for (const Case& c : cases) {
    TempDir dir;
    SaveOldState(dir.path());
    // Raw text is kept, as the later checks demand that both files stay the same byte for byte,
    // not just equal in value.
    const std::string mainText = ReadAll(dir / "prefs.json");
    const std::string backupText = ReadAll(dir / "prefs.json.bak");
    FaultyFileOps ops;
    ops.unreadableErr = c.err;
    // Set before the open, or after it further down: that order is the whole difference between
    // the two kinds of case.
    if (c.atOpen) ops.unreadablePath = dir / "prefs.json";
    Log::Capture log;
    auto prefs = Prefs::OpenFile(dir.path(), ops);
    if (c.atOpen) {
      // What is in memory is now older than what is on disk, so a save would replace newer
      // progress with older.
      EXPECT_EQ(prefs->values(), OlderValues()) << c.name << ": plays on from the backup";
      EXPECT_TRUE(log.Contains("could not be read")) << c.name;
      EXPECT_TRUE(log.Contains("nothing will be saved")) << c.name;
    } else {
      ops.unreadablePath = dir / "prefs.json";
    }
    Assign(*prefs, NewValues());
    EXPECT_FALSE(prefs->Save()) << c.name;
    // The refusal must hold for later saves too; the first failure must not clear the state that
    // blocks them.
    EXPECT_FALSE(prefs->Save()) << c.name << ": the second save";
    EXPECT_TRUE(prefs->saveFailing()) << c.name;
    // ReadAll does not go through `ops`, so it can read the file that the store cannot.
    EXPECT_EQ(ReadAll(dir / "prefs.json"), mainText) << c.name;
    EXPECT_EQ(ReadAll(dir / "prefs.json.bak"), backupText) << c.name;
    EXPECT_TRUE(Temporaries(dir).empty()) << c.name;
    EXPECT_TRUE(log.Contains("prefs: could not save " + dir.path() + "/prefs.json: ")) << c.name;
    // Readable again: the next start finds everything as it was.
    EXPECT_EQ(LoadFresh(dir.path()), OldValues()) << c.name;
  }
}

// ---- loading ---------------------------------------------------------------

class PrefsLoad : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so every test starts in its own folder with a
  // good file and a good backup.
  void SetUp() override { SaveOldState(dir.path()); }
  std::string mainPath() const { return dir / "prefs.json"; }
  std::string backupPath() const { return dir / "prefs.json.bak"; }
  TempDir dir;
};

TEST(PrefsLoadDamaged, FileIsMovedAsideAndTheBackupUsed) {
  // Each text is unusable as a whole, so none of its keys may be loaded. The last one starts with
  // a NUL, so its length is passed: 3 bytes and the 8 of " garbage" make 11.
  const std::string damaged[] = {
      "",                                                // emptied by a crash
      "{\"format\":1,\"values\":{\"IntroShown\":{\"in",  // cut short
      "[1,2,3]",                                         // not an object
      "{\"format\":2,\"values\":{}}",                    // another format
      "{\"format\":1,\"values\":[]}",                    // values not an object
      "{\"values\":{}}",                                 // no format
      std::string("\x00\xff\xfe garbage", 11),
  };
  for (const std::string& text : damaged) {
    TempDir local;
    SaveOldState(local.path());
    WriteAll(local / "prefs.json", text);
    Log::Capture log;
    auto prefs = Prefs::OpenFile(local.path());
    EXPECT_EQ(prefs->values(), OlderValues()) << text;
    // Opening moves the file and writes no replacement, so prefs.json is absent until the next
    // save.
    EXPECT_FALSE(FileExists(local / "prefs.json")) << text;
    EXPECT_EQ(ReadAll(local / "prefs.json.damaged-1"), text) << "kept byte for byte";
    EXPECT_TRUE(log.Contains("damaged")) << text;
    EXPECT_TRUE(log.Contains("using the backup")) << text;
  }
}

TEST_F(PrefsLoad, SecondDamagedFileGetsTheNextNumber) {
  WriteAll(mainPath(), "first");
  // The returned store is dropped at once: opening alone is enough to move the damaged file aside.
  Prefs::OpenFile(dir.path());
  WriteAll(mainPath(), "second");
  Prefs::OpenFile(dir.path());
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1"), "first");
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-2"), "second");
}

TEST_F(PrefsLoad, ThousandDamagedCopiesNeverMakeOneBeOverwritten) {
  // Takes the names 1 to 1000, so the search for a free number has to go on to 1001 instead of
  // stopping at some limit and reusing a name.
  for (int n = 1; n <= 1000; ++n)
    WriteAll(dir / ("prefs.json.damaged-" + std::to_string(n)), "copy " + std::to_string(n));
  WriteAll(mainPath(), "damaged at start");
  auto prefs = Prefs::OpenFile(dir.path());
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1001"), "damaged at start");
  ASSERT_TRUE(prefs->Save());
  // Damaged while the game runs: the save moves it aside the same way.
  WriteAll(mainPath(), "damaged while running");
  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1002"), "damaged while running");
  for (int n = 1; n <= 1000; ++n)
    ASSERT_EQ(ReadAll(dir / ("prefs.json.damaged-" + std::to_string(n))), "copy " + std::to_string(n)) << n;
  // The store came from the backup at the open and was not changed, so both saves wrote
  // OlderValues.
  EXPECT_EQ(LoadFresh(dir.path()), OlderValues());
}

TEST_F(PrefsLoad, DamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
  // A file system that calls every name taken.
  class NoFreeNames : public FaultyFileOps {
   public:
    // EEXIST is the answer for a target name in use, so no number is ever free. The save has to
    // give up, neither searching for ever nor overwriting the file.
    int RenameNoReplace(const std::string&, const std::string&) override { return EEXIST; }
  } ops;
  auto prefs = Prefs::OpenFile(dir.path(), ops);
  // Damaged after the open, so the store holds good values and meets the damage only when it
  // saves.
  WriteAll(mainPath(), "damaged while running");
  Log::Capture log;
  EXPECT_FALSE(prefs->Save());
  EXPECT_TRUE(log.Contains("could not be moved aside"));
  EXPECT_EQ(ReadAll(mainPath()), "damaged while running");
}

TEST_F(PrefsLoad, MissingFileWithBackupUsesTheBackup) {
  std::remove(mainPath().c_str());
  Log::Capture log;
  // A missing prefs.json with a backup beside it counts as a loss, not as a first start.
  EXPECT_EQ(LoadFresh(dir.path()), OlderValues());
  EXPECT_TRUE(log.Contains("missing"));
  EXPECT_TRUE(log.Contains("using the backup"));
}

// The backup gets its own numbered copy, so neither text is lost although nothing could be loaded.
TEST_F(PrefsLoad, BothDamagedStartsEmptyAndKeepsBoth) {
  WriteAll(mainPath(), "bad main");
  WriteAll(backupPath(), "bad backup");
  Log::Capture log;
  auto prefs = Prefs::OpenFile(dir.path());
  EXPECT_TRUE(prefs->values().empty());
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1"), "bad main");
  EXPECT_EQ(ReadAll(dir / "prefs.json.bak.damaged-1"), "bad backup");
  EXPECT_TRUE(log.Contains("starting empty"));
}

TEST(PrefsLoadEmpty, NoFilesStartsEmpty) {
  TempDir dir;
  Log::Capture log;
  EXPECT_TRUE(Prefs::OpenFile(dir / "new/folder")->values().empty());
  EXPECT_TRUE(log.Contains("no saved preferences"));
}

TEST_F(PrefsLoad, DamagedFileNeverBecomesTheBackup) {
  const std::string goodBackup = ReadAll(backupPath());
  // Damaged before the game starts: the backup is used, and the next save
  // must keep that backup rather than back up nothing.
  WriteAll(mainPath(), "{\"format\":1,");
  auto prefs = Prefs::OpenFile(dir.path());
  Assign(*prefs, NewValues());
  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(ReadAll(backupPath()), goodBackup);
  EXPECT_EQ(LoadFresh(dir.path()), NewValues());

  // Damaged while the game runs: moved aside at save, backup untouched.
  auto running = Prefs::OpenFile(dir.path());
  // Read again, because the save above and the second open come between this and goodBackup.
  const std::string backupBefore = ReadAll(backupPath());
  WriteAll(mainPath(), "{\"format\":1,\"val");
  Log::Capture log;
  ASSERT_TRUE(running->Save());
  EXPECT_EQ(ReadAll(backupPath()), backupBefore);
  EXPECT_TRUE(log.Contains("was damaged"));
  // Number 2, as the first half of the test already used damaged-1.
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-2"), "{\"format\":1,\"val");
}

// The skipped keys would be gone at the next save: a copy of the file as it
// was is kept aside first, and the file itself stays in use.
TEST_F(PrefsLoad, UnknownOrMismatchedTagsSkipOnlyThatKeyAndKeepACopy) {
  // Two of the eight keys are good. "huge" exceeds INT_MAX (2147483647), "text" and "vol" hold
  // strings where numbers belong, "empty" has no tag, "two" has two, and "flag" has a tag the
  // store does not know.
  const std::string text = R"({"format":1,"values":{
      "flag":{"bool":true},
      "good":{"int":2},
      "text":{"int":"x"},
      "huge":{"int":5000000000},
      "vol":{"float":"1"},
      "empty":{},
      "two":{"int":1,"float":1},
      "name":{"string":"ok"}}})";
  WriteAll(mainPath(), text);
  Log::Capture log;
  auto prefs = Prefs::OpenFile(dir.path());
  EXPECT_EQ(prefs->values(), (Prefs::Values{{"good", 2}, {"name", std::string("ok")}}));
  for (const char* key : {"\"flag\"", "\"text\"", "\"huge\"", "\"vol\"", "\"empty\"", "\"two\""}) {
    EXPECT_TRUE(log.Contains(std::string("skipped key ") + key)) << key;
  }
  EXPECT_TRUE(log.Contains("unknown type tag \"bool\""));
  EXPECT_TRUE(
      log.Contains("6 keys could not be read; kept the file as it was in " + mainPath() + ".damaged-1"));
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1"), text);
  // Unlike a file damaged as a whole, this one is copied rather than moved, so it stays in place
  // until a save replaces it.
  EXPECT_EQ(ReadAll(mainPath()), text);
  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged-1"), text) << "the copy outlives the save";
  EXPECT_TRUE(Temporaries(dir).empty());
}

// Hand-edited files nested far deeper than any stack: the whole file counts as
// damaged (set aside, the backup used) with one short line, and the store
// opens and saves. A deep value among an object's first members once crashed
// the parser, which copies the members it has read as the object grows.
TEST_F(PrefsLoad, FilesNestedTooDeepAreSetAsideWithAShortLine) {
  // Puts `depth` openings before `depth` closings: nest("[", "]", 3) gives "[[[]]]".
  const auto nest = [](const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const std::string arrays = nest("[", "]", 100000);
  // The opening {"a": is 5 characters long, so position 500000 is the innermost spot. The 1
  // inserted there gives the last key a value; without it the text would be invalid for a reason
  // other than depth.
  const std::string objects = nest("{\"a\":", "}", 100000).replace(100000 * 5, 0, "1");
  struct Case {
    const char* name;
    std::string file;
  };
  // The deep part appears in every place where the parser or the store might descend. In the last
  // case three objects enclose kMaxJsonDepth - 2 arrays, which makes kMaxJsonDepth + 1 levels.
  const Case cases[] = {
      {"arrays before the format", R"({"x":)" + arrays + R"(,"format":1,"values":{}})"},
      {"objects before the format", R"({"x":)" + objects + R"(,"format":1,"values":{"a":{"int":1}}})"},
      {"arrays under int", R"({"format":1,"values":{"good":{"int":2},"deep":{"int":)" + arrays + "}}}"},
      {"objects under string",
       R"({"format":1,"values":{"deep":{"string":)" + objects + R"(},"good":{"int":2}}})"},
      {"arrays as the tag object", R"({"format":1,"values":{"good":{"int":2},"deep":)" + arrays + "}}"},
      {"arrays as the values", R"({"format":1,"values":)" + arrays + "}"},
      {"arrays as the whole file", arrays},
      {"one level too deep",
       R"({"format":1,"values":{"k":{"int":)" + nest("[", "]", kMaxJsonDepth - 2) + "}}}"},
  };
  for (const Case& c : cases) {
    TempDir local;
    SaveOldState(local.path());
    WriteAll(local / "prefs.json", c.file);
    Log::Capture log;
    auto prefs = Prefs::OpenFile(local.path());
    EXPECT_EQ(prefs->values(), OlderValues()) << c.name;
    EXPECT_EQ(ReadAll(local / "prefs.json.damaged-1"), c.file) << c.name;
    EXPECT_TRUE(log.Contains("nested deeper than")) << c.name;
    // Bounds each log line, so a message cannot carry the huge nested text along.
    for (const std::string& line : log.lines())
      EXPECT_LT(line.size(), 400u) << c.name << ": " << line.substr(0, 400);
    EXPECT_TRUE(prefs->Save()) << c.name;
  }
  // Nesting up to the limit is still read.
  const std::string deepest =
      R"({"format":1,"values":{"k":{"int":)" + nest("[", "]", kMaxJsonDepth - 3) + "}}}";
  WriteAll(mainPath(), deepest);
  Log::Capture log;
  // Three objects and kMaxJsonDepth - 3 arrays reach exactly the limit. The file parses, and only
  // the key is skipped, as an array is not an int.
  EXPECT_TRUE(Prefs::OpenFile(dir.path())->values().empty());
  EXPECT_TRUE(log.Contains("skipped key \"k\""));
  EXPECT_EQ(ReadAll(mainPath()), deepest) << "read, not set aside";
}

// ---- values ----------------------------------------------------------------

TEST(PrefsValues, RoundTripKeepsEveryValueExactly) {
  // Includes the extremes, the smallest denormal, negative zero and fractions with no exact binary
  // form, where a text round trip could lose bits.
  const float floats[] = {0.1f,    1e-7f,    1.2f,    -1.2f,        0.5f,  1.0f / 3,
                          FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f, 123456.789f};
  const std::string strings[] = {"",
                                 "plain",
                                 "quotes \" and \\ backslash",
                                 "new\nline\ttab\r",
                                 std::string("nul\0inside", 10),
                                 "\x01\x1f control",
                                 "玩家",
                                 "{\"playerName\":\"玩家\",\"pos\":{\"x\":-2,\"y\":-1.2}}"};
  TempDir dir;
  auto prefs = Prefs::OpenFile(dir.path());
  for (size_t i = 0; i < std::size(floats); ++i) prefs->SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(strings); ++i) prefs->SetString("s" + std::to_string(i), strings[i]);
  prefs->SetInt("min", INT_MIN);
  prefs->SetInt("max", INT_MAX);
  prefs->SetInt("键 with space", 7);
  ASSERT_TRUE(prefs->Save());

  auto loaded = Prefs::OpenFile(dir.path());
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The default 99 is not in the list, so a key that got lost cannot pass for a match.
    const float back = loaded->GetFloat("f" + std::to_string(i), 99);
    // Compares bytes because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i] << " came back as " << back;
  }
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(loaded->GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(loaded->GetInt("min"), INT_MIN);
  EXPECT_EQ(loaded->GetInt("max"), INT_MAX);
  EXPECT_EQ(loaded->GetInt("键 with space"), 7);
  EXPECT_EQ(loaded->values(), prefs->values());
}

TEST(PrefsValues, FileIsReadableSortedAndTagged) {
  TempDir dir;
  auto prefs = Prefs::OpenFile(dir.path());
  prefs->SetString("Campaign", "{\"day\":1}");
  prefs->SetFloat("audioListenerVolume", 0.1f);
  prefs->SetInt("IntroShown", 1);
  ASSERT_TRUE(prefs->Save());
  const std::string text = ReadAll(dir / "prefs.json");
  // Widened to double, 0.1f would print as 0.10000000149011612; the file must hold the shortest
  // text that gives the same float.
  EXPECT_NE(text.find("\"float\": 0.1\n"), std::string::npos) << text;  // short text, pretty printed
  Json parsed = Json::parse(text);
  EXPECT_EQ(parsed["format"], 1);
  std::vector<std::string> keys;
  for (auto it = parsed["values"].begin(); it != parsed["values"].end(); ++it) keys.push_back(it.key());
  // Byte order, not alphabetical order: 'I' (0x49) sorts before 'a' (0x61).
  EXPECT_EQ(keys, (std::vector<std::string>{"Campaign", "IntroShown", "audioListenerVolume"}));
  EXPECT_EQ(parsed["values"]["Campaign"]["string"], "{\"day\":1}");
  EXPECT_EQ(parsed["values"]["IntroShown"]["int"], 1);
}

TEST(PrefsValues, OneTypePerKeyAndDefaultsForOtherTypes) {
  auto prefs = Prefs::InMemory();
  prefs->SetString("k", "text");
  prefs->SetInt("k", 3);
  EXPECT_EQ(prefs->GetInt("k"), 3);
  EXPECT_EQ(prefs->GetString("k", "def"), "def");
  // A getter does not convert between types: the stored int 3 yields the default 2.5, not 3.0.
  EXPECT_EQ(prefs->GetFloat("k", 2.5f), 2.5f);
  prefs->SetFloat("k", 0.75f);
  EXPECT_EQ(prefs->GetInt("k", -1), -1);
  EXPECT_EQ(prefs->GetFloat("k"), 0.75f);
  EXPECT_EQ(prefs->Get("k"), Prefs::Value(0.75f));
  EXPECT_FALSE(prefs->Get("missing"));
  EXPECT_EQ(prefs->GetString("missing"), "");
  EXPECT_EQ(prefs->GetInt("missing"), 0);

  prefs->SetInt("b", 1);
  prefs->SetInt("a", 1);
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"a", "b", "k"}));
  prefs->DeleteKey("b");
  EXPECT_FALSE(prefs->HasKey("b"));
  EXPECT_TRUE(prefs->HasKey("a"));
  prefs->DeleteAll();
  EXPECT_TRUE(prefs->Keys().empty());
  // A store without a file still reports success, so callers need no special case for it.
  EXPECT_TRUE(prefs->Save());
}

TEST(PrefsValues, NonFiniteFloatIsRefusedSoTheStoreStaysSaveable) {
  TempDir dir;
  auto prefs = Prefs::OpenFile(dir.path());
  prefs->SetFloat("v", 0.5f);
  Log::Capture log;
  // JSON has no NaN or infinity. The setter refuses them with one log line each and keeps what was
  // there, so "v" stays 0.5 and "w" is not created.
  prefs->SetFloat("v", std::numeric_limits<float>::quiet_NaN());
  prefs->SetFloat("w", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs->GetFloat("v"), 0.5f);
  EXPECT_FALSE(prefs->HasKey("w"));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(prefs->Save());
}

TEST(PrefsValues, MalformedUtf8IsRepairedSoTheStoreStaysSaveable) {
  TempDir dir;
  auto prefs = Prefs::OpenFile(dir.path());
  Log::Capture log;
  // 0xFF cannot occur in UTF-8, and 0xC3 lacks its second byte. Each becomes U+FFFD (EF BF BD)
  // when set, so memory and file hold the same text.
  prefs->SetString("name", "ab\xff\xc3");
  EXPECT_TRUE(log.Contains("not valid UTF-8"));
  EXPECT_EQ(prefs->GetString("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(Prefs::OpenFile(dir.path())->GetString("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(PrefsGlobal, ReplaceableAndRestored) {
  Prefs& builtIn = Prefs::Global();
  auto mine = Prefs::InMemory();
  Prefs::SetGlobal(mine.get());
  Prefs::Global().SetInt("x", 5);
  EXPECT_EQ(mine->GetInt("x"), 5);
  // `mine` still owns its store and dies at the end of the test, so the global must be set back
  // before that.
  Prefs::SetGlobal(nullptr);
  EXPECT_EQ(&Prefs::Global(), &builtIn);
  EXPECT_FALSE(builtIn.HasKey("x"));
}

}  // namespace
}  // namespace engine
