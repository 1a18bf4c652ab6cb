#pragma once
// Where designer data lives on disk (the assets/ folder) and how to read it.
// The root is found once at start-up (see RootCandidates): the data folder
// installed beside the executable, else $DEADLANES_ASSETS, else the source
// tree's assets/ for a game started from its build tree.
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
  /// The first of RootCandidates that holds data, for this process; empty when
  /// none does. `argv0` stands in for the executable when /proc/self/exe cannot be read.
  static std::string FindRoot(const char* argv0 = nullptr);
  /// Where the data may be, in order: the installed data folder relative to the
  /// executable `exe` (<prefix>/bin/deadlanes -> <prefix>/share/deadlanes),
  /// `envAssets` ($DEADLANES_ASSETS) when set, and the source tree's assets/
  /// when `exe` lies inside this build's tree.
  static std::vector<std::string> RootCandidates(const std::string& exe, const char* envAssets);
  /// Whether `dir` holds designer data (it has the English texts, loc/en.json).
  static bool HoldsData(const std::string& dir);
  /// This process's executable as a full path: /proc/self/exe, else `argv0`.
  static std::string ExecutablePath(const char* argv0);
};

}  // namespace engine
