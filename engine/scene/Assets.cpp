#include "engine/scene/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
  if (RootRef().empty()) RootRef() = FindRoot(nullptr);
  return RootRef();
}

std::string Assets::Path(std::string_view relative) {
  fs::path rel(relative);
  for (const auto& part : rel) {
    if (part == "..") {
      Log::Info("asset path \"" + std::string(relative) + "\" leaves the asset folder; refused");
      return {};
    }
  }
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
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back((fs::path(folder) / entry.path().filename()).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Assets::FindRoot(const char* argv0) {
  if (const char* env = std::getenv("DEADLANES_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (argv0 && *argv0) {
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path();
         dir = dir.parent_path()) {
      if (fs::exists(dir / "assets" / "loc", ec)) return (dir / "assets").string();
    }
  }
#ifdef DL_SOURCE_DIR
  return std::string(DL_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

}  // namespace engine
