#pragma once
// Checks the files the command line asks the game to write before any of
// them is opened (opening truncates): none may be one of the data folder's
// own files (the store, its backup and damaged copies, the log, the lock,
// analytics), however it is reached (a link, a second hard link, "./" or
// "../" in the path), and none may be a file the game plays (--replay,
// --input) or another output. Files are compared by device and inode, after
// following links; a file that does not exist yet is compared by its folder
// and name.
#include <string>

#include "app/CommandLine.h"

namespace app {

// One line saying which option may not write where, or "" when all may.
std::string OutputPathProblem(const Options& options, const std::string& dataDir);

}  // namespace app
