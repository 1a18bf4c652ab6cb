/*
 * Finds command-line output paths that would land on a file the game keeps, plays or also writes
 * for another option. OutputPathProblem takes the outputs in a fixed order and returns the first
 * clash as a message. For each it asks DataFileNamed about the data folder, then compares it with
 * the earlier outputs and with the inputs. It only looks at the file system and changes nothing,
 * so it has to run before the outputs are opened.
 */
#include "app/OutputPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>
#include <utility>
#include <vector>

namespace app {
namespace {

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};

// stat follows links, so a link and its target get the same id. False covers every stat failure;
// callers then treat the path as having no file yet.
bool IdOf(const std::string& path, FileId& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  out = {st.st_dev, st.st_ino};
  return true;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "out/a.txt" gives "out".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names the game writes in its data folder, whether or not they exist yet.
bool IsOwnName(const std::string& name) {
  for (std::string_view own : {"prefs.json", "deadlanes.log", "deadlanes.lock", "analytics.jsonl"}) {
    if (name == own) return true;
    // prefs.json.bak, prefs.json.damaged-3, prefs.json.tmp-…, deadlanes.log.1
    if (name.size() > own.size() && name.compare(0, own.size(), own) == 0 && name[own.size()] == '.')
      return true;
  }
  return false;
}

// The name of the data folder's entry that is `output`, or "".
std::string DataFileNamed(const std::string& output, const std::string& dataDir) {
  FileId folder, target;
  if (!IdOf(dataDir, folder)) return "";
  if (IdOf(output, target)) {
    // "." stands for the folder itself, which OutputPathProblem words differently from a file
    // inside it.
    if (target == folder) return ".";
    DIR* d = ::opendir(dataDir.c_str());
    if (d == nullptr) return "";
    std::string found;
    while (const dirent* e = ::readdir(d)) {
      FileId entry;
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // Comparing ids instead of names also catches a hard link whose name elsewhere is quite
      // different.
      if (IdOf(dataDir + "/" + name, entry) && entry == target) {
        found = name;
        break;
      }
    }
    ::closedir(d);
    return found;
  }
  // Not there yet: it would be made in the data folder under one of its names.
  FileId parent;
  if (IdOf(FolderOf(output), parent) && parent == folder && IsOwnName(NameOf(output))) return NameOf(output);
  return "";
}

}  // namespace

std::string OutputPathProblem(const Options& o, const std::string& dataDir) {
  const std::vector<std::pair<const char*, const std::string*>> outputs = {{"--events", &o.eventsFile},
                                                                           {"--record", &o.recordFile},
                                                                           {"--dump-ui", &o.dumpUi},
                                                                           {"--screenshot", &o.screenshot}};
  const std::vector<std::pair<const char*, const std::string*>> inputs = {{"--replay", &o.replayFile},
                                                                          {"--input", &o.inputFile}};
  for (size_t i = 0; i < outputs.size(); ++i) {
    const auto& [option, path] = outputs[i];
    if (path->empty()) continue;
    const std::string own = DataFileNamed(*path, dataDir);
    if (!own.empty()) {
      return std::string(option) + " " + *path + " is " +
             (own == "." ? "the data folder itself" : "the data folder's own " + own) +
             ", which the game keeps; give it a file outside " + dataDir;
    }
    // Looking back at earlier outputs only checks each pair once. Equal text is tested as well as
    // ids because two options may name the same file before it exists, when there is no id to
    // compare.
    for (size_t k = 0; k < i; ++k) {
      FileId a, b;
      if (!outputs[k].second->empty() &&
          (*outputs[k].second == *path || (IdOf(*outputs[k].second, a) && IdOf(*path, b) && a == b)))
        return std::string(option) + " " + *path + " is the file " + outputs[k].first +
               " writes; give each its own";
    }
    FileId out;
    // An output that does not exist yet cannot be the same file as an existing input.
    if (!IdOf(*path, out)) continue;
    for (const auto& [inOption, inPath] : inputs) {
      FileId in;
      if (!inPath->empty() && IdOf(*inPath, in) && in == out)
        return std::string(option) + " " + *path + " is the file " + inOption +
               " plays; it would be written over. Give it another name";
    }
  }
  return "";
}

}  // namespace app
