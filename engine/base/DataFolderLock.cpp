#include "engine/base/DataFolderLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

int OpenLockFile(const std::string& path) {
  while (true) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file another user made may be read-only for us; flock works on it all the same.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// The holder's process id as written in the lock file, or "".
std::string HolderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string text(buf, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return "";
  return text;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& dir, std::string* error) {
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock());
  lock->path_ = (dir.empty() ? std::string(".") : dir) + "/deadlanes.lock";
#ifdef __EMSCRIPTEN__
  // Every tab of one site shares its saved files; the page shell (web/boot.js)
  // holds the site's tab lock before the game starts, and says here whether it got it.
  const int held = EM_ASM_INT({ return Module.dlTabLockHeld ? 1 : 0; });
  if (!held) {
    if (error != nullptr) *error = "Dead Lanes is open in another tab of this browser";
    return nullptr;
  }
#endif
  const int fd = OpenLockFile(lock->path_);
  if (fd < 0) {
    Log::Info("data folder: no lock file " + lock->path_ + " (" + FileOps::ErrorText(errno) +
              "); running without the one-game-per-folder lock");
    return lock;
  }
  int err = 0;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    err = errno;
    if (err != EINTR) break;
    err = 0;
  }
  if (err == EWOULDBLOCK) {
    const std::string holder = HolderOf(fd);
    ::close(fd);
    if (error != nullptr) {
      *error = "a Dead Lanes game is running with the data folder " + dir +
               (holder.empty() ? "" : " (process " + holder + ")");
    }
    return nullptr;
  }
  if (err != 0) {
    // File systems without flock (some network mounts): go on unlocked rather than refuse to play.
    Log::Info("data folder: could not lock " + lock->path_ + " (" + FileOps::ErrorText(err) +
              "); running without the one-game-per-folder lock");
    ::close(fd);
    return lock;
  }
  lock->fd_ = fd;
  const std::string pid = std::to_string(static_cast<long long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    // Only for the message of a refused second game; a failed write changes nothing.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return lock;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
}

}  // namespace engine
