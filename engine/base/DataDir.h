#pragma once
// Where the game keeps its saves, logs and analytics on the desktop.

#include <optional>
#include <string>

namespace engine {

// The data folder: `cliDir` (from --data-dir) when given and not empty; else
// $XDG_DATA_HOME/deadlanes when that variable is an absolute path (an empty
// or relative value is ignored, as the XDG rules say); else
// $HOME/.local/share/deadlanes. Returns "" when none of these applies (no
// usable HOME either); the caller must then report that and pick a folder.
// Pass getenv("XDG_DATA_HOME") and getenv("HOME"); null means unset.
std::string ResolveDataDir(const std::optional<std::string>& cliDir, const char* xdgDataHome,
                           const char* home);

// Creates `path` and any missing parents. True when it exists as a folder
// afterwards; otherwise logs why and returns false.
bool EnsureDir(const std::string& path);

}  // namespace engine
