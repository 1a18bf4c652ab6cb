/*
 * Keeps typed key/value preferences in memory and stores them as one JSON file with a backup
 * beside it. OpenFile sets the paths, clears leftovers of dead processes and loads the main file
 * or, failing that, the backup; setters and deletions then change memory until Save writes
 * everything. Both directions share Serialize and Parse, and a save goes through a verified
 * temporary file that is renamed into place. Loading and saving are tied by unreadable_: once
 * loading finds a main file it can neither read nor move away, Write refuses to replace it.
 */
#include "engine/base/Prefs.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

// Parse accepts just this number, and LoadFrom moves a file with another one aside as damaged.
// Raising it therefore needs a Parse that still reads the older format.
constexpr int kFormat = 1;
// Only a guard against a file system that calls every name taken: real folders
// run out of space long before.
constexpr int kMaxDamagedCopies = 1'000'000;

Prefs*& GlobalOverride() {
  static Prefs* global = nullptr;
  return global;
}

// `key` only names the entry in the log line; `text` is what gets checked, and may be the key
// itself. JSON text has to be valid UTF-8, so bad bytes are replaced here, before they can reach a
// save.
std::string CleanText(const std::string& text, const char* what, const std::string& key) {
  if (IsValidUtf8(text)) return text;
  Log::Info("prefs: " + std::string(what) + " of key \"" + Excerpt(key) +
            "\" is not valid UTF-8; stored with U+FFFD in place of the bad bytes");
  return RepairUtf8(text);
}

// The type counts as well as the number: int 1 and float 1 are different values. A NaN would not
// equal even itself and would make Write refuse every save, which is one reason SetFloat turns it
// away.
bool SameValues(const Prefs::Values& a, const Prefs::Values& b) {
  return a == b;
}

}  // namespace

// ops_ stays null here, and that is what makes Save return true without touching a disk.
std::unique_ptr<Prefs> Prefs::InMemory() {
  return std::unique_ptr<Prefs>(new Prefs());
}

// Only the address of `ops` is kept, so it must outlive the returned object. A folder that cannot
// be created does not stop the opening: the caller still gets a usable store, whose saves report
// the failure.
std::unique_ptr<Prefs> Prefs::OpenFile(const std::string& dir, FileOps& ops) {
  std::unique_ptr<Prefs> prefs(new Prefs());
  prefs->ops_ = &ops;
  // An empty folder name would otherwise put the file at "/prefs.json", in the root folder.
  // Trailing slashes go too, but a lone "/" stays.
  prefs->dir_ = dir.empty() ? "." : dir;
  while (prefs->dir_.size() > 1 && prefs->dir_.back() == '/') prefs->dir_.pop_back();
  prefs->path_ = prefs->dir_ + "/prefs.json";
  prefs->backupPath_ = prefs->path_ + ".bak";
  if (const int err = ops.MakeDirs(prefs->dir_); err != 0) {
    Log::Info("prefs: could not create the folder " + prefs->dir_ + ": " + FileOps::ErrorText(err) +
              "; saving will fail");
  }
  prefs->RemoveStaleTemporaries();
  prefs->Load();
  return prefs;
}

Prefs& Prefs::Global() {
  if (Prefs* p = GlobalOverride()) return *p;
  static std::unique_ptr<Prefs> fallback = InMemory();
  return *fallback;
}

// The pointer is borrowed: whoever sets it must set another or null before destroying that object.
// Null brings back the in-memory fallback.
void Prefs::SetGlobal(Prefs* prefs) {
  GlobalOverride() = prefs;
}

// The override is dropped first so that DeleteAll empties the fallback. In the other order it
// would wipe the values of the store that was installed.
void Prefs::ResetGlobal() {
  GlobalOverride() = nullptr;
  Global().DeleteAll();
}

// ---- values ---------------------------------------------------------------

void Prefs::SetString(const std::string& key, const std::string& value) {
  const std::string k = CleanText(key, "the name", key);
  values_[k] = CleanText(value, "the text", key);
}

// No conversion between types: a key that holds the int 5 gives the default here, just like an
// absent key. GetInt and GetFloat follow the same rule.
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* s = std::get_if<std::string>(&it->second);
  return s != nullptr ? *s : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[CleanText(key, "the name", key)] = value;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

// JSON has no text for NaN or infinity, so such a value is refused and an earlier value under the
// key survives.
void Prefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Info("prefs: " + FloatText(value) + " for key \"" + Excerpt(key) +
              "\" cannot be stored; the key keeps its value");
    return;
  }
  values_[CleanText(key, "the name", key)] = value;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::optional<Prefs::Value> Prefs::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}
void Prefs::DeleteKey(const std::string& key) {
  values_.erase(key);
}
// Clears memory only; the file keeps its entries until the next successful Save.
void Prefs::DeleteAll() {
  values_.clear();
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

// ---- file text ------------------------------------------------------------

std::string Prefs::Serialize(const Values& values) {
  // Each value is wrapped in an object naming its type, so int 5 under "lives" becomes "lives":
  // {"int": 5}. A bare JSON number would not tell Parse whether an int or a float was stored.
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    Json tagged = Json::object();
    if (const auto* s = std::get_if<std::string>(&value)) {
      tagged["string"] = *s;
    } else if (const auto* i = std::get_if<int>(&value)) {
      tagged["int"] = *i;
    } else {
      tagged["float"] = JsonFloat(std::get<float>(value));
    }
    entries[key] = std::move(tagged);
  }
  Json file = Json::object();
  file["format"] = kFormat;
  file["values"] = std::move(entries);
  return DumpJson(file, 2) + "\n";
}

// There are two levels of failure. A wrong outer structure returns false and leaves `out`
// untouched; a single bad entry is left out, described in `skipped`, and the rest still loads.
// Both `error` and `skipped` may be null.
bool Prefs::Parse(std::string_view text, Values& out, std::string* error, std::vector<std::string>* skipped) {
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const auto skip = [&](const std::string& key, const std::string& why) {
    if (skipped != nullptr) skipped->push_back(JsonExcerpt(Json(key)) + ": " + why);
  };
  Json file;
  std::string parseError;
  if (!ParseJson(text, file, &parseError)) return fail("not JSON (" + parseError + ")");
  if (!file.is_object()) return fail(std::string("expected an object, found ") + JsonTypeName(file));
  auto format = file.find("format");
  std::int64_t formatNumber = 0;
  if (format == file.end() || !JsonToInt(*format, 0, std::numeric_limits<int>::max(), formatNumber)) {
    return fail("no \"format\" number");
  }
  if (formatNumber != kFormat) return fail("unknown format " + std::to_string(formatNumber));
  auto entries = file.find("values");
  if (entries == file.end() || !entries->is_object()) return fail("no \"values\" object");

  Values values;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    const std::string& key = it.key();
    const Json& tagged = it.value();
    // Exactly one member is required, which also makes the begin() calls below valid: an empty
    // object has no first element to read.
    if (!tagged.is_object() || tagged.size() != 1) {
      skip(key, "expected an object with one type tag");
      continue;
    }
    const std::string& tag = tagged.begin().key();
    const Json& v = tagged.begin().value();
    if (tag == "string") {
      if (!v.is_string()) {
        skip(key, std::string("\"string\" holds ") + JsonTypeName(v));
        continue;
      }
      values[key] = v.get<std::string>();
    } else if (tag == "int") {
      std::int64_t i = 0;
      if (!JsonToInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
        skip(key, "\"int\" holds " + JsonExcerpt(v) + ", not a 32-bit integer");
        continue;
      }
      values[key] = static_cast<int>(i);
    } else if (tag == "float") {
      float f = 0;
      if (!JsonToFloat(v, f)) {
        skip(key, "\"float\" holds " + JsonExcerpt(v) + ", not a float");
        continue;
      }
      values[key] = f;
    } else {
      skip(key, "unknown type tag " + JsonExcerpt(Json(tag)));
    }
  }
  out = std::move(values);
  return true;
}

// ---- load -----------------------------------------------------------------

void Prefs::RemoveStaleTemporaries() {
  // Deletes temporaries whose process has ended. The names are matched strictly against the
  // pattern of TempName, because whatever matches is removed; the two must change together.
  std::vector<std::string> names;
  if (ops_->ListDir(dir_, &names) != 0) return;  // cannot list: they stay, harmless but for the space
  const auto base = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
  const std::string prefixes[] = {base(path_) + ".tmp-", base(backupPath_) + ".tmp-"};
  for (const std::string& name : names) {
    for (const std::string& prefix : prefixes) {
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      // <prefix><pid>-<n>, as TempName makes them
      const std::string rest = name.substr(prefix.size());
      const size_t dash = rest.find('-');
      // `dash` is also the number of characters before it, so the process id has 1 to 9 digits and
      // std::stol cannot overflow. "123-4" passes; "-4", "123-" and "1-2-3" do not.
      if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == rest.size() ||
          rest.find_first_not_of("0123456789-") != std::string::npos ||
          rest.find('-', dash + 1) != std::string::npos)
        continue;
      // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does,
      // but belongs to another user.
      const long pid = std::stol(rest.substr(0, dash));
      // A save of a running process (this one, or a `prefs` command beside the game) is left alone.
      if (pid == static_cast<long>(::getpid()) || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)
        continue;
      const int err = ops_->Remove(dir_ + "/" + name);
      Log::Info(std::string("prefs: ") + (err == 0 ? "removed " : "could not remove ") + dir_ + "/" + name +
                ", left by a save that did not finish" + (err == 0 ? "" : ": " + FileOps::ErrorText(err)));
      break;
    }
  }
}

// On failure `problem` receives a clause for the caller's log line, and `missing` separates a file
// that is not there from one that is unusable. Failures on the main file may also set unreadable_,
// which blocks later saves; the backup never does this.
bool Prefs::LoadFrom(const std::string& file, Values& out, bool& missing, std::string& problem) {
  missing = false;
  std::string text;
  const int err = ops_->ReadFile(file, &text);
  if (err == ENOENT) {
    missing = true;
    problem = "it is missing";
    return false;
  }
  if (err == EFBIG || err == EINVAL) {
    // Not a store at all (a FIFO, a device) or far larger than any store: set
    // aside like a damaged one, so the game neither hangs nor fills memory.
    const std::string aside = MoveAside(file);
    problem = FileOps::ErrorText(err) +
              (aside.empty() ? "; it could not be moved aside and stays as it is" : "; moved it to " + aside);
    if (aside.empty() && file == path_) unreadable_ = problem;
    return false;
  }
  if (err != 0) {
    problem = "it could not be read (" + FileOps::ErrorText(err) + ")";
    if (file == path_ && ops_->Exists(file)) unreadable_ = problem;
    return false;
  }
  std::string why;
  std::vector<std::string> skipped;
  // unreadable_ stays empty even when the damaged file cannot be moved. Write reads the file
  // again, retries the move and fails the save if that is still impossible.
  if (!Parse(text, out, &why, &skipped)) {
    const std::string aside = MoveAside(file);
    problem = "it is damaged: " + why +
              (aside.empty() ? "; it could not be moved aside and stays as it is" : "; moved it to " + aside);
    return false;
  }
  for (const std::string& s : skipped) Note("prefs: " + file + ": skipped key " + s);
  if (!skipped.empty()) {
    // The next save writes only what was read: keep the whole file as it was.
    const std::string copy = CopyAside(file, text);
    Note("prefs: " + file + ": " + std::to_string(skipped.size()) + (skipped.size() == 1 ? " key" : " keys") +
         " could not be read; " +
         (copy.empty() ? "no copy of the file could be kept" : "kept the file as it was in " + copy));
  }
  return true;
}

void Prefs::Load() {
  Values values;
  bool mainMissing = false;
  std::string mainProblem;
  if (LoadFrom(path_, values, mainMissing, mainProblem)) {
    values_ = std::move(values);
    return;
  }
  bool backupMissing = false;
  std::string backupProblem;
  // Must come after the main file's LoadFrom, which is what sets unreadable_.
  const std::string noSaves = unreadable_.empty() ? ""
                                                  : "; nothing will be saved while it cannot be read: "
                                                    "make it readable and start the game again";
  // Taking values from the backup writes nothing. If the damaged main file was moved aside, the
  // next Save finds no main file and so leaves this good backup alone.
  if (LoadFrom(backupPath_, values, backupMissing, backupProblem)) {
    Note("prefs: " + path_ + ": " + mainProblem + "; using the backup " + backupPath_ + noSaves);
    values_ = std::move(values);
    return;
  }
  // Neither file exists, as on a first start: this is logged but not added to loadNotes_, unlike
  // the cases where something was lost or replaced.
  if (mainMissing && backupMissing) {
    Log::Info("prefs: no saved preferences in " + dir_ + "; starting empty");
  } else {
    Note("prefs: " + path_ + ": " + mainProblem + "; the backup " + backupPath_ + ": " + backupProblem +
         "; starting empty" + noSaves);
  }
  values_.clear();
}

void Prefs::Note(const std::string& line) {
  Log::Info(line);
  loadNotes_.push_back(line);
}

// Goes through a temporary so that a ".damaged-" name is not given to a half-written copy. Returns
// the copy's name, or "" when none could be made; the original stays where it is.
std::string Prefs::CopyAside(const std::string& file, const std::string& text) {
  const std::string temp = TempName(file);
  const char* step = "";
  int err = 0;
  if (!WriteVerified(temp, text, step, err, file)) {
    ops_->Remove(temp);
    return "";
  }
  const std::string name = MoveAside(temp, file);
  if (name.empty()) ops_->Remove(temp);
  return name;
}

std::string Prefs::MoveAside(const std::string& file) {
  return MoveAside(file, file);
}

// `from` is the file that moves and `file` supplies the new name, so CopyAside's temporary ends up
// as "prefs.json.damaged-1". The rename itself tests whether a name is free: with 1 and 2 taken,
// the third try gives ".damaged-3". Returns "" on failure.
std::string Prefs::MoveAside(const std::string& from, const std::string& file) {
  // Never over an earlier copy: the first free number, however many there are.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string name = file + ".damaged-" + std::to_string(n);
    const int err = ops_->RenameNoReplace(from, name);
    if (err == EEXIST) continue;
    if (err != 0) {
      Log::Info("prefs: could not move " + file + " aside to " + name + ": " + FileOps::ErrorText(err));
      return "";
    }
    return name;
  }
  Log::Info("prefs: could not move " + file + " aside: every name for a damaged copy is taken");
  return "";
}

// ---- save -----------------------------------------------------------------

std::string Prefs::TempName(const std::string& file) const {
  // The process id separates programs sharing the folder, and the counter, shared by all stores in
  // this process, separates their saves. The temporary sits beside its target, so the later rename
  // stays within one folder.
  static std::uint64_t counter = 0;
  return file + ".tmp-" + std::to_string(static_cast<long long>(::getpid())) + "-" +
         std::to_string(++counter);
}

// Succeeds only when the text was written, synced, closed and read back identical. On failure
// `file` may be left behind for the caller to remove, and `step` says what went wrong.
bool Prefs::WriteVerified(const std::string& file, const std::string& text, const char*& step, int& err,
                          const std::string& modeOf) {
  FileOps::File handle = -1;
  if ((err = ops_->OpenForWrite(file, &handle)) != 0) {
    step = "open failed";
    return false;
  }
  // The chain stops at the first failing step, so `err` and `step` describe that one. The result
  // of the Close that follows a failure is ignored, to keep the first error.
  if ((err = ops_->CopyMode(modeOf, handle)) != 0) {
    step = "keeping the file's mode failed";
  } else if ((err = ops_->Write(handle, text)) != 0) {
    step = "write failed";
  } else if ((err = ops_->Flush(handle)) != 0) {
    step = "flush failed";
  } else if ((err = ops_->Sync(handle)) != 0) {
    step = "fsync failed";
  }
  if (err != 0) {
    ops_->Close(handle);
    return false;
  }
  if ((err = ops_->Close(handle)) != 0) {
    step = "close failed";
    return false;
  }
  std::string back;
  if ((err = ops_->ReadFile(file, &back)) != 0) {
    step = "read-back failed";
    return false;
  }
  // `err` is 0 here, so FailSave prints the step without an error text.
  if (back != text) {
    step = "the file read back differs from what was written";
    return false;
  }
  return true;
}

bool Prefs::FailSave(const std::vector<std::string>& temporaries, const std::string& step, int err,
                     const std::string& outcome) {
  for (const std::string& t : temporaries) ops_->Remove(t);
  std::string line = "prefs: could not save " + path_ + ": " + step;
  if (err != 0) line += ": " + FileOps::ErrorText(err);
  Log::Info(line + "; " + outcome);
  return false;
}

bool Prefs::Save() {
  if (ops_ == nullptr) return true;
  const bool saved = Write();
  // Counts runs of failures, not single ones: fail, fail, success, fail adds 2.
  if (!saved && !saveFailing_) ++failureRuns_;
  saveFailing_ = !saved;
  return saved;
}

// The order protects the old data: check the text, write the new temporary, renew the backup, and
// only then rename over the main file. A failure before that rename removes the temporaries still
// listed.
bool Prefs::Write() {
  const char* kKept = "the previous file is kept";
  if (!unreadable_.empty()) {
    // What it holds was never loaded; writing now would replace it unseen.
    return FailSave({}, "when the game started " + unreadable_ + "; it is never replaced unread", 0,
                    "make it readable and start the game again");
  }
  const std::string text = Serialize(values_);
  {
    // The serialiser must give back exactly these values, or a save would
    // silently change them.
    Values check;
    if (!Parse(text, check, nullptr, nullptr) || !SameValues(check, values_)) {
      return FailSave({}, "the values do not read back from their own text", 0, kKept);
    }
  }

  std::vector<std::string> temporaries;
  const char* step = "";
  int err = 0;

  // Written before the backup is touched, so a full disk ends the save with both existing files
  // unchanged.
  const std::string temp = TempName(path_);
  temporaries.push_back(temp);
  if (!WriteVerified(temp, text, step, err, path_)) return FailSave(temporaries, step, err, kKept);

  // Keep the current file as the backup, but only a good one, and only
  // through a verified copy.
  std::string current;
  // The file is read afresh rather than taken from what was loaded, since another process may have
  // changed it meanwhile.
  const int readErr = ops_->ReadFile(path_, &current);
  if (readErr == 0) {
    std::string why;
    Values currentValues;
    // No list of skipped keys is asked for: a file with some unreadable entries still counts as
    // good and becomes the backup.
    if (Parse(current, currentValues, &why, nullptr)) {
      const std::string backupTemp = TempName(backupPath_);
      temporaries.push_back(backupTemp);
      if (!WriteVerified(backupTemp, current, step, err, path_)) {
        return FailSave(temporaries, std::string("backup: ") + step, err, kKept);
      }
      // The assignment in the first comparison sets `err` for the whole chain, including the
      // branches below.
      if ((err = ops_->Rename(backupTemp, backupPath_)) == EISDIR || err == ENOTEMPTY || err == EEXIST) {
        // Something that is not a file holds the backup's name: it cannot be
        // replaced, but it must not stop every save either.
        ops_->Remove(backupTemp);
        temporaries.pop_back();
        if (!backupBlockedLogged_)
          Log::Info("prefs: " + backupPath_ +
                    " is a folder, so no backup can be kept: saving without one; "
                    "move it away to have backups again");
        backupBlockedLogged_ = true;
      } else if (err != 0) {
        return FailSave(temporaries, "backup: rename failed", err, kKept);
      } else {
        // The rename used up the temporary's name, so a later FailSave has nothing to remove for
        // it.
        temporaries.pop_back();
      }
    } else {
      // From here until the final rename there is no main file. If the program stops in between,
      // Load falls back to the backup, which is why a damaged file never replaces it.
      const std::string aside = MoveAside(path_);
      if (aside.empty()) {
        return FailSave(temporaries, "it is damaged (" + why + ") and could not be moved aside", 0,
                        "the damaged file is kept as it is");
      }
      Log::Info("prefs: " + path_ + " was damaged (" + why + "); moved it to " + aside +
                "; the backup is left as it is");
    }
  } else if (readErr != ENOENT) {
    // A file that exists but does not read may hold what was never loaded: never replace it.
    return FailSave(temporaries, "read of the current file failed", readErr, kKept);
  }

  if ((err = ops_->Rename(temp, path_)) != 0) return FailSave(temporaries, "rename failed", err, kKept);
  temporaries.clear();
  // Syncing the file covered its contents; the new name lives in the folder, which needs its own
  // sync. A failure here makes Save return false although the new file is already in place.
  if ((err = ops_->SyncDir(dir_)) != 0) {
    return FailSave(temporaries, "folder fsync failed", err,
                    "the new file is in place but may not survive a power loss");
  }
  return true;
}

}  // namespace engine
