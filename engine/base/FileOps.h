#pragma once
// The few file-system operations the preference store needs, behind an
// interface so tests can make any single step fail.
//
// Every operation returns 0 on success or an errno value (ENOENT, ENOSPC,
// EIO, ...); none throws. PosixFileOps is the real implementation.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileOps {
 public:
  using File = int;  // handle from OpenForWrite

  virtual ~FileOps() = default;

  // The most ReadFile reads: a store or record file larger than this is
  // refused (EFBIG) rather than read into memory.
  static constexpr std::size_t kMaxReadBytes = 16u << 20;

  // Creates `path` or truncates it, for writing: mode 0644 for a new file;
  // never through a link (ELOOP).
  virtual int OpenForWrite(const std::string& path, File* file) = 0;
  // Writes all of `data` (partial writes are continued).
  virtual int Write(File file, std::string_view data) = 0;
  // Pushes buffered data to the system (a no-op for unbuffered handles).
  virtual int Flush(File file) = 0;
  // Waits until the file's data is on the disk (fsync).
  virtual int Sync(File file) = 0;
  // Releases the handle; it is gone even when an error is returned.
  virtual int Close(File file) = 0;
  // Replaces `to` with `from` in one step (both in the same folder).
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Gives `from` the name `to` only if nothing has that name yet: EEXIST
  // otherwise, and nothing changes. The default checks Exists first (not
  // atomic); the real file system does it in one step.
  virtual int RenameNoReplace(const std::string& from, const std::string& to);
  // Makes the folder's entries (new names, renames) durable.
  virtual int SyncDir(const std::string& dir) = 0;
  // Reads the whole file into *out; ENOENT when it does not exist, EINVAL
  // when it is not a regular file (a FIFO, a device, a folder), EFBIG when it
  // holds more than kMaxReadBytes.
  virtual int ReadFile(const std::string& path, std::string* out) = 0;
  // Deletes a file; ENOENT when it does not exist.
  virtual int Remove(const std::string& path) = 0;
  // True when something (file, folder, link) has this name.
  virtual bool Exists(const std::string& path) = 0;
  // Creates one folder (mode 0755); EEXIST when the name is taken.
  virtual int MakeDir(const std::string& path) = 0;
  // The names of the entries of a folder (without "." and ".."), in no
  // particular order. ENOSYS from file systems that cannot list (the default).
  virtual int ListDir(const std::string& dir, std::vector<std::string>* names);

  // Gives the open `file` the permission bits of `path`; 0 (doing nothing)
  // when `path` does not exist, and in the default.
  virtual int CopyMode(const std::string& path, File file);

  // Creates the folder and any missing parents; 0 when it already exists.
  int MakeDirs(const std::string& path);

  // strerror text for an errno value ("No space left on device"); for the
  // values above with a meaning of their own, that meaning ("it is a link").
  static std::string ErrorText(int err);

  // Opens a file the game writes in its data folder (flags as for open(2),
  // O_CREAT with mode 0644) without following a link in its last part and
  // without blocking on a FIFO: 0 and the descriptor in *fd, or ELOOP for a
  // link, EINVAL for anything but a regular file, or open's errno.
  static int OpenDataFile(const std::string& path, int flags, int* fd);
};

class PosixFileOps : public FileOps {
 public:
  // The shared real file system.
  static PosixFileOps& Instance();

  int OpenForWrite(const std::string& path, File* file) override;
  int Write(File file, std::string_view data) override;
  int Flush(File file) override;
  int Sync(File file) override;
  int Close(File file) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int SyncDir(const std::string& dir) override;
  int ReadFile(const std::string& path, std::string* out) override;
  int Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;
  int MakeDir(const std::string& path) override;
  int ListDir(const std::string& dir, std::vector<std::string>* names) override;
  int CopyMode(const std::string& path, File file) override;
};

}  // namespace engine
