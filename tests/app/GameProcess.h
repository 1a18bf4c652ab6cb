#pragma once
// The real game executable started as a process of its own, for tests of what
// the program does as a whole (its folder lock, its recordings).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/base/TempDir.h"

extern char** environ;

namespace testutil {

/// Starts the game with `args`, its standard output written to `outFile` and its
/// standard error to `errFile` (after the output when they are the same file),
/// with `env` as its environment when given, else this process's. Its pid, or -1.
inline pid_t SpawnGame(const std::vector<std::string>& args, const std::string& outFile,
                       const std::string& errFile, const std::vector<std::string>* env = nullptr) {
  std::vector<std::string> all{DL_DEADLANES_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
  std::vector<char*> envp;
  for (std::string& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFlags = O_WRONLY | O_CREAT | (errFile == outFile ? O_APPEND : O_TRUNC);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), errFlags, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env ? envp.data() : environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

/// Waits for the game `pid` to end: its exit status, or 128 + the signal that ended it.
inline int WaitGame(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct GameOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs the game with `args` to its end, its output kept in files under `work`.
inline GameOutcome RunGame(const TempDir& work, const std::vector<std::string>& args) {
  GameOutcome o;
  const pid_t pid = SpawnGame(args, work / "out.txt", work / "err.txt");
  if (pid < 0) return o;
  o.status = WaitGame(pid);
  o.out = ReadAll(work / "out.txt");
  o.err = ReadAll(work / "err.txt");
  return o;
}

}  // namespace testutil
