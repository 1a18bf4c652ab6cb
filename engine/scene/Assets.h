#pragma once
// Where designer data lives on disk (the assets/ folder) and how to read it.
// The root is found once at start-up: $DEADLANES_ASSETS, else assets/ beside
// the executable's parent folder (an installed game), else the source tree's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  /// Root-relative path to a full path. `relative` must not climb out of the root.
  static std::string Path(std::string_view relative);
  /// Whole file as text; nothing (and one log line) when it cannot be read.
  static std::optional<std::string> ReadText(std::string_view relative);
  /// Files with `extension` (".json") in a root-relative folder, sorted by name.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
  /// Finds the root as described above; `argv0` is the executable path.
  static std::string FindRoot(const char* argv0);
};

}  // namespace engine
