/*
 * Resolves root-relative names to disk paths and reads files through them. ReadText and List both
 * go through Path, which takes the root from Root; an empty root is searched for there unless
 * SetRoot has supplied one. The search tests candidate folders in order and takes the first that
 * holds the marker file.
 */
#include "engine/scene/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
  static std::string root;
  return root;
}
}  // namespace

void Assets::SetRoot(std::string root) {
  RootRef() = std::move(root);
}

const std::string& Assets::Root() {
  // An unsuccessful search leaves the root empty, so the next call searches again.
  if (RootRef().empty()) RootRef() = FindRoot(nullptr);
  return RootRef();
}

std::string Assets::Path(std::string_view relative) {
  fs::path rel(relative);
  // Compares whole path components: "a..b/c" passes, while "loc/../x" is refused even though it
  // would stay inside the root.
  for (const auto& part : rel) {
    if (part == "..") {
      Log::Info("asset path \"" + std::string(relative) + "\" leaves the asset folder; refused");
      return {};
    }
  }
  // Joining an absolute path would discard the root, so "/loc/en.json" is first cut to
  // "loc/en.json".
  if (rel.is_absolute()) rel = rel.relative_path();
  return (fs::path(Root()) / rel).string();
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
  std::string path = Path(relative);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Info("asset \"" + std::string(relative) + "\" could not be read from " + path);
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  std::error_code ec;
  std::string dir = Path(folder);
  if (dir.empty()) return out;
  // With `ec`, a missing folder yields an empty list rather than an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back((fs::path(folder) / entry.path().filename()).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Assets::FindRoot(const char* argv0) {
  for (const std::string& dir : RootCandidates(ExecutablePath(argv0), std::getenv("DEADLANES_ASSETS")))
    if (HoldsData(dir)) return dir;
  return {};
}

std::vector<std::string> Assets::RootCandidates(const std::string& exe, const char* envAssets) {
  std::vector<std::string> out;
  const fs::path exePath = fs::path(exe).lexically_normal();
  if (!exe.empty()) out.push_back((exePath.parent_path() / DL_DATA_FROM_BIN).lexically_normal().string());
  if (envAssets && *envAssets) out.emplace_back(envAssets);
  // Only an executable of this build may fall back on its source tree: an
  // installed copy must find its own data or say that it has none.
  std::error_code ec;
  const fs::path build = fs::weakly_canonical(fs::path(DL_BINARY_DIR), ec);
  // For a build folder /src/build, /src/build/bin/game gives "bin/game" and counts as inside;
  // /usr/bin/game gives "../../usr/bin/game" and does not. The result is empty when the two paths
  // cannot be related.
  const fs::path inside = exePath.lexically_relative(build);
  if (!exe.empty() && !inside.empty() && *inside.begin() != "..")
    out.push_back((fs::path(DL_SOURCE_DIR) / "assets").string());
  return out;
}

bool Assets::HoldsData(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "loc" / "en.json", ec);
}

std::string Assets::ExecutablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) return self.string();
  if (!argv0 || !*argv0) return {};
  // A relative argv0 is resolved against the current directory.
  fs::path given = fs::weakly_canonical(fs::path(argv0), ec);
  return ec ? std::string() : given.string();
}

}  // namespace engine
