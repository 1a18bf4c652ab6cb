#include "engine/base/FileOps.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

int FileOps::MakeDirs(const std::string& path) {
  if (path.empty()) return ENOENT;
  // Create each prefix ending before a '/', then the whole path.
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    const std::string prefix = path.substr(0, pos);
    if (prefix.empty() || prefix.back() == '/' || Exists(prefix)) continue;
    const int err = MakeDir(prefix);
    if (err != 0 && err != EEXIST) return err;
  }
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

std::string FileOps::ErrorText(int err) {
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

PosixFileOps& PosixFileOps::Instance() {
  static PosixFileOps instance;
  return instance;
}

int PosixFileOps::OpenForWrite(const std::string& path, File* file) {
  while (true) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      *file = fd;
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int PosixFileOps::Write(File file, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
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
  int fd = -1;
  while (true) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) break;
    if (errno != EINTR) return errno;
  }
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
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
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  const int err = errno;
  ::closedir(d);
  return err;
}

}  // namespace engine
