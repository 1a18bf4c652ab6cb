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

namespace engine {
namespace {

// The lock file, opened for writing the holder's id (or only for reading when
// another user made it read-only: flock works on it all the same). Never
// through a link, never anything but a regular file. -1 with errno set.
int OpenLockFile(const std::string& path) {
  int fd = -1;
  int err = FileOps::OpenDataFile(path, O_RDWR | O_CREAT, &fd);
  if (err == EACCES || err == EROFS) err = FileOps::OpenDataFile(path, O_RDONLY, &fd);
  errno = err;
  return err == 0 ? fd : -1;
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
  // Without the lock a second game could undo this one's saves: no lock, no game.
  const auto refuse = [&](int err) -> std::unique_ptr<DataFolderLock> {
    if (error != nullptr) {
      *error = "cannot take the one-game-per-folder lock " + lock->path_ + " (" + FileOps::ErrorText(err) +
               "); remove it (the game makes a new one) or make the folder writable";
    }
    return nullptr;
  };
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
  if (fd < 0) return refuse(errno);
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
    ::close(fd);
    return refuse(err);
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
