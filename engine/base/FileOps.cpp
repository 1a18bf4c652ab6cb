#include "engine/base/FileOps.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

int FileOps::MakeDirs(const std::string& path) {
  if (path.empty()) return ENOENT;
  // Create each prefix ending before a '/', then the whole path.
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    const std::string prefix = path.substr(0, pos);
    // Doubled slashes yield prefixes that end in '/': "a//b/c" gives "a", "a/" and "a//b", and the
    // middle one is skipped as it names the same folder as "a".
    if (prefix.empty() || prefix.back() == '/' || Exists(prefix)) continue;
    const int err = MakeDir(prefix);
    // Another process may create the folder between the Exists check and MakeDir, so EEXIST counts
    // as done.
    if (err != 0 && err != EEXIST) return err;
  }
  // Anything with this name counts, a plain file too, so a caller that needs a folder must check
  // the type itself.
  if (Exists(path)) return 0;
  const int err = MakeDir(path);
  return err == EEXIST ? 0 : err;
}

int FileOps::RenameNoReplace(const std::string& from, const std::string& to) {
  if (Exists(to)) return EEXIST;
  return Rename(from, to);
}

int FileOps::ListDir(const std::string&, std::vector<std::string>*) {
  return ENOSYS;
}

int FileOps::CopyMode(const std::string&, File) {
  return 0;
}

std::string FileOps::ErrorText(int err) {
  if (err == ELOOP) return "it is a link, which the game does not follow in its data folder";
  if (err == EINVAL) return "it is not a regular file";
  if (err == EFBIG) return "it is larger than " + std::to_string(kMaxReadBytes >> 20) + " MB";
  char buf[256];
#ifdef __EMSCRIPTEN__
  // The browser build's C library has the standard strerror_r, which fills buf.
  if (strerror_r(err, buf, sizeof buf) != 0) return "error " + std::to_string(err);
  const char* text = buf;
#else
  // The GNU strerror_r returns the text, which may not be in buf.
  const char* text = strerror_r(err, buf, sizeof buf);
#endif
  return text != nullptr ? std::string(text) : "error " + std::to_string(err);
}

namespace {

// Opens `path` without blocking on a FIFO, and keeps it only when it is a
// regular file (EINVAL otherwise); *st describes it.
int OpenRegular(const std::string& path, int flags, int* fd, struct stat* st) {
  int opened = -1;
  while (true) {
    opened = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (opened >= 0) break;
    if (errno != EINTR) return errno;
  }
  if (::fstat(opened, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(opened);
    return EINVAL;
  }
  // Regular files never block; later reads and writes wait as usual.
  ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
  *fd = opened;
  return 0;
}

}  // namespace

int FileOps::OpenDataFile(const std::string& path, int flags, int* fd) {
  struct stat st {};
  return OpenRegular(path, flags | O_NOFOLLOW, fd, &st);
}

PosixFileOps& PosixFileOps::Instance() {
  static PosixFileOps instance;
  return instance;
}

int PosixFileOps::OpenForWrite(const std::string& path, File* file) {
  return OpenDataFile(path, O_WRONLY | O_CREAT | O_TRUNC, file);
}

int PosixFileOps::Write(File file, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    // The system may accept fewer bytes than asked; the next round continues after the `done`
    // bytes already taken.
    const ssize_t n = ::write(file, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // no progress and no reason given
    done += static_cast<size_t>(n);
  }
  return 0;
}

int PosixFileOps::Flush(File) {
  return 0;  // write() goes straight to the system; nothing is buffered here
}

int PosixFileOps::Sync(File file) {
  while (::fsync(file) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int PosixFileOps::Close(File file) {
  // On Linux the descriptor is released even when close reports EINTR, so it
  // must not be retried; the data was already synced by then.
  if (::close(file) != 0 && errno != EINTR) return errno;
  return 0;
}

int PosixFileOps::Rename(const std::string& from, const std::string& to) {
  while (::rename(from.c_str(), to.c_str()) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int PosixFileOps::RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither the flag nor hard links; one page
  // is one thread, so the check and the rename cannot be raced.
  return FileOps::RenameNoReplace(from, to);
#else
  while (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link fails on a taken name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return Remove(from);
  }
  return 0;
#endif
}

int PosixFileOps::SyncDir(const std::string& dir) {
  int fd = -1;
  while (true) {
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) break;
    if (errno != EINTR) return errno;
  }
  int err = Sync(fd);
  const int closeErr = Close(fd);
  if (err == 0) err = closeErr;
#ifdef __EMSCRIPTEN__
  // In a browser the files live in memory; the page shell (web/boot.js) copies
  // them to the browser's persistent storage, after every save.
  if (err == 0)
    EM_ASM({
      if (Module.dlPersist) Module.dlPersist();
    });
#endif
  return err;
}

int PosixFileOps::ReadFile(const std::string& path, std::string* out) {
  // Links are followed here (only what is written must not go through one),
  // but a FIFO must not block the game for ever.
  int fd = -1;
  struct stat st {};
  if (const int err = OpenRegular(path, O_RDONLY, &fd, &st); err != 0) return err;
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) {
    ::close(fd);
    return EFBIG;
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  int err = 0;
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > kMaxReadBytes) {  // it grew while being read
      err = EFBIG;
      break;
    }
  }
  ::close(fd);
  if (err == 0) *out = std::move(data);
  return err;
}

int PosixFileOps::Remove(const std::string& path) {
  while (::unlink(path.c_str()) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool PosixFileOps::Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still counts as a taken name.
  return ::lstat(path.c_str(), &st) == 0;
}

int PosixFileOps::MakeDir(const std::string& path) {
  while (::mkdir(path.c_str(), 0755) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int PosixFileOps::ListDir(const std::string& dir, std::vector<std::string>* names) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return errno;
  names->clear();
  // readdir returns null both at the end and on an error, and sets errno only for the error, so
  // errno must be cleared first.
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  // Saved before closedir, which may overwrite errno. On an error the names read so far stay in
  // the list.
  const int err = errno;
  ::closedir(d);
  return err;
}

}  // namespace engine

namespace engine {

int PosixFileOps::CopyMode(const std::string& path, File file) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (::fchmod(file, st.st_mode & 07777) != 0) return errno;
  return 0;
}

}  // namespace engine
