/*
 * Picks the data folder path from the command line or environment values without touching the
 * disk, and separately creates a folder and confirms that it is one.
 */
#include "engine/base/DataDir.h"

#include <sys/stat.h>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Strips trailing slashes but keeps a lone root: "/data//" gives "/data/" plus the tail, and "/"
// gives "/" plus the tail.
std::string Join(std::string base, const std::string& tail) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base != "/") base += '/';
  return base + tail;
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

std::string ResolveDataDir(const std::optional<std::string>& cliDir, const char* xdgDataHome,
                           const char* home) {
  if (cliDir && !cliDir->empty()) return *cliDir;
  if (IsAbsolute(xdgDataHome)) return Join(xdgDataHome, "deadlanes");
  if (home != nullptr && home[0] != '\0') return Join(home, ".local/share/deadlanes");
  return "";
}

bool EnsureDir(const std::string& path) {
  if (path.empty()) {
    Log::Info("data folder: no path given");
    return false;
  }
  const int err = PosixFileOps::Instance().MakeDirs(path);
  // MakeDirs also returns 0 when a plain file has the name, so only stat decides; it follows
  // links, so a link to a folder counts.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  Log::Info("data folder: could not create " + path + ": " +
            (err != 0 ? FileOps::ErrorText(err) : std::string("the name is taken by a file")));
  return false;
}

}  // namespace engine
