#pragma once
// The key-value preference store: strings, ints and floats under text keys.
//
// Values live in memory; Save() persists them. A key holds one type at a
// time: setting an int over a string replaces it, and a Get of another type
// than the stored one returns the default.
//
// The file store keeps <dir>/prefs.json, human readable:
//   {
//     "format": 1,
//     "values": {
//       "IntroShown": {"int": 1},   (pretty printed, keys sorted)
//       "audioListenerVolume": {"float": 0.5},
//       "Campaign": {"string": "{...}"}
//     }
//   }
// and the previous good file as prefs.json.bak. Save never leaves a state in
// which the next load finds neither the old nor the new values complete:
// the new text is written to a temporary, synced and read back; the current
// file, once verified, is copied the same way over the backup; then the
// temporary is renamed over prefs.json and the folder synced. Any failed step
// removes the temporaries, logs one line naming the step and returns false;
// the values stay in memory and the game goes on.
//
// Loading takes prefs.json, or, when it is missing, damaged (moved aside to
// the first free prefs.json.damaged-<n>, never deleted or overwritten) or
// unreadable, the backup. A prefs.json that exists but cannot be read
// (permissions, I/O error) is never replaced: every Save of that store
// fails, and so does a Save that cannot read the current file. A file that
// is not a regular file (a FIFO, a device) or is larger than
// FileOps::kMaxReadBytes counts as damaged. A value with an unknown type tag
// is skipped with a log line, and a copy of the whole file is kept as the
// next prefs.json.damaged-<n>, since the next save drops it. New files keep
// the mode of the prefs.json they replace. A folder in the backup's place
// is logged and saving goes on without a backup. Temporaries left by a
// save that never finished (the process was killed mid-save) are removed when
// the store opens, unless the process that named them still runs.
//
// Single-threaded: use from the main thread only. Two stores must not share
// one folder: the game holds a DataFolderLock on it while it runs.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/FileOps.h"

namespace engine {

class Prefs {
 public:
  using Value = std::variant<std::string, int, float>;
  using Values = std::map<std::string, Value>;

  // A store without a file: Save() does nothing and returns true.
  static std::unique_ptr<Prefs> InMemory();
  // A store kept in <dir>/prefs.json, loaded now (see above); creates `dir`
  // and its parents when missing. `ops` must outlive the store.
  static std::unique_ptr<Prefs> OpenFile(const std::string& dir, FileOps& ops);
  static std::unique_ptr<Prefs> OpenFile(const std::string& dir) {
    return OpenFile(dir, PosixFileOps::Instance());
  }

  // The store the game uses. Until SetGlobal is called it is a built-in
  // in-memory store.
  static Prefs& Global();
  // Makes `prefs` the global store (not owned; it must outlive its use);
  // nullptr restores the built-in in-memory store.
  static void SetGlobal(Prefs* prefs);
  // The built-in in-memory store, emptied, is the global store again, as a
  // new process starts (tests, between games).
  static void ResetGlobal();

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Malformed UTF-8 in a key or text is stored with U+FFFD in its place (and
  // logged), so the file stays valid JSON.
  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  // NaN and infinities cannot be stored: logged and ignored, the key keeps
  // what it had.
  void SetFloat(const std::string& key, float value);
  float GetFloat(const std::string& key, float defaultValue = 0) const;

  // The stored value with its type; nothing when the key is absent.
  std::optional<Value> Get(const std::string& key) const;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // All keys, sorted by their bytes.
  std::vector<std::string> Keys() const;

  // Writes the file (see above). True on success and for in-memory stores.
  bool Save();

  // How saving goes, for a notice to the player: the last Save failed.
  bool saveFailing() const { return saveFailing_; }
  // Runs of failed saves so far: raised by a failure after a success (or by
  // the first failure), so a notice keyed to it shows once per run.
  std::uint64_t failureRuns() const { return failureRuns_; }

  // What opening the store logged (a damaged file set aside, keys that could
  // not be read), for a command that must say it on its own output.
  const std::vector<std::string>& loadNotes() const { return loadNotes_; }

  // <dir>/prefs.json, or "" for an in-memory store.
  const std::string& path() const { return path_; }
  const Values& values() const { return values_; }

  // The file text for `values`.
  static std::string Serialize(const Values& values);
  // Reads a file text. False (with `error`) when it is not a preference file
  // at all; values with unknown or mismatched tags are skipped, each with a
  // reason in `skipped` (when given).
  static bool Parse(std::string_view text, Values& out, std::string* error,
                    std::vector<std::string>* skipped);

 private:
  Prefs() = default;

  void Load();
  // Removes <file>.tmp-<pid>-<n> of prefs.json and its backup whose process is gone.
  void RemoveStaleTemporaries();
  bool LoadFrom(const std::string& file, Values& out, bool& missing, std::string& problem);
  // Renames a damaged file to <file>.damaged-<n>; returns the new name or "".
  std::string MoveAside(const std::string& file);
  std::string TempName(const std::string& file) const;
  // Writes `text` to `file` (a temporary) and reads it back. On failure
  // returns false and sets `step` and `err` (0 when the check, not a call,
  // failed).
  // The new file gets the mode of `modeOf` when that exists.
  bool WriteVerified(const std::string& file, const std::string& text, const char*& step, int& err,
                     const std::string& modeOf);
  // Moves `from` to the first free <file>.damaged-<n>; the new name or "".
  std::string MoveAside(const std::string& from, const std::string& file);
  // Writes `text` (what `file` held) to the first free <file>.damaged-<n>; its name or "".
  std::string CopyAside(const std::string& file, const std::string& text);
  // Logs a line about opening the store and keeps it for loadNotes().
  void Note(const std::string& line);
  bool Write();
  bool FailSave(const std::vector<std::string>& temporaries, const std::string& step, int err,
                const std::string& outcome);

  FileOps* ops_ = nullptr;  // null for an in-memory store
  std::string dir_;
  std::string path_;
  std::string backupPath_;
  Values values_;
  // Why prefs.json, which exists, could not be read when the store opened;
  // while set, Save refuses (see above).
  std::string unreadable_;
  std::vector<std::string> loadNotes_;
  bool backupBlockedLogged_ = false;
  bool saveFailing_ = false;
  std::uint64_t failureRuns_ = 0;
};

}  // namespace engine
