// Temporaries a killed save left in the data folder are removed when the store
// opens; those of a process that still runs, and names that are not the
// store's, stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/TempDir.h"

namespace {

// The id of a process that has ended.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(StaleTemporaries, OnlyThoseOfEndedProcessesAreRemoved) {
  testutil::TempDir dir;
  const std::string gone = std::to_string(GonePid());
  const std::string self = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"prefs.json.tmp-" + gone + "-3", true},    {"prefs.json.bak.tmp-" + gone + "-4", true},
      {"prefs.json.tmp-" + self + "-1", false},    // this process's own save
      {"prefs.json.tmp-" + parent + "-1", false},  // a process that still runs
      {"prefs.json.tmp-" + gone, false},           // not a name the store makes
      {"prefs.json.tmp-" + gone + "-1-2", false}, {"prefs.json.tmp-x" + gone + "-1", false},
      {"other.json.tmp-" + gone + "-1", false},   {"prefs.json.damaged-1", false},
  };
  for (const Case& c : cases) testutil::WriteAll(dir / c.name, "{}");
  engine::Log::Capture log;
  auto prefs = engine::Prefs::OpenFile(dir.path());
  for (const Case& c : cases) EXPECT_EQ(!testutil::FileExists(dir / c.name), c.removed) << c.name;
  EXPECT_TRUE(log.Contains("left by a save that did not finish"));
}

}  // namespace
