#pragma once
// One game per data folder.
//
// Every game that opens the preference store saves its whole in-memory copy
// at its save points and on exit, so two processes on one folder silently
// undo each other's progress. The game therefore holds an exclusive advisory
// lock (flock) on <dir>/deadlanes.lock for as long as it runs; a second game
// and the `prefs` commands that write check it first and refuse. Reading
// needs no lock.
//
// The lock goes with the object, or with the process however it ends (the
// system drops a dead process's flock), so a crash never leaves a folder
// locked. The lock file itself stays; it holds the owner's process id, for
// the refusal message only.

#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Takes the lock of `dir` without waiting. Returns null when another
  // process holds it, with a one-line reason in `error` that names the
  // folder (and the holder's process id when it is known). Also null, with
  // a reason that says how to mend it, when no lock can be taken at all:
  // the lock file is a link, a folder or another special file, it cannot be
  // made (a read-only folder) or read, or the file system cannot lock.
  // Without the lock nothing may be written there.
  static std::unique_ptr<DataFolderLock> Take(const std::string& dir, std::string* error);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // True when this object holds the folder's lock.
  bool held() const { return fd_ >= 0; }
  // <dir>/deadlanes.lock
  const std::string& path() const { return path_; }

 private:
  DataFolderLock() = default;
  int fd_ = -1;
  std::string path_;
};

}  // namespace engine
