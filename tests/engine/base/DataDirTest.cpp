/*
 * Checks how the data directory is chosen and how it is created on disk. The choice depends only
 * on the arguments passed in, so a table of cases covers it without touching the environment,
 * while creation runs inside a temporary directory.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/base/DataDir.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(DataDir, ResolveTable) {
  struct Case {
    const char* what;
    // nullopt means the option was not given, which differs from giving it with no text.
    std::optional<std::string> cli;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // A non-empty option is used exactly as given, with no subfolder added. Next comes an absolute
  // xdg path plus /deadlanes, then home plus /.local/share/deadlanes. A relative xdg path is
  // passed over.
  const Case cases[] = {
      {"xdg unset", std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/deadlanes"},
      {"xdg empty", std::nullopt, "", "/home/ann", "/home/ann/.local/share/deadlanes"},
      {"xdg relative", std::nullopt, "data", "/home/ann", "/home/ann/.local/share/deadlanes"},
      {"xdg absolute", std::nullopt, "/srv/data", "/home/ann", "/srv/data/deadlanes"},
      {"xdg trailing slash", std::nullopt, "/srv/data/", "/home/ann", "/srv/data/deadlanes"},
      {"--data-dir wins", std::string("/tmp/saves"), "/srv/data", "/home/ann", "/tmp/saves"},
      {"--data-dir relative kept", std::string("saves"), nullptr, "/home/ann", "saves"},
      {"empty --data-dir ignored", std::string(""), "/srv/data", "/home/ann", "/srv/data/deadlanes"},
      {"home root", std::nullopt, nullptr, "/", "/.local/share/deadlanes"},
      {"nothing usable", std::nullopt, "rel", nullptr, ""},
      {"empty home", std::nullopt, nullptr, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDataDir(c.cli, c.xdg, c.home), c.expected) << c.what;
}

TEST(DataDir, EnsureDirCreatesParents) {
  testutil::TempDir dir;
  const std::string deep = dir / "a/b/c";
  EXPECT_TRUE(EnsureDir(deep));
  EXPECT_TRUE(testutil::FileExists(deep));
  EXPECT_TRUE(EnsureDir(deep));  // already there

  testutil::WriteAll(dir / "file", "x");
  Log::Capture log;
  EXPECT_FALSE(EnsureDir(dir / "file"));
  EXPECT_FALSE(EnsureDir(dir / "file/below"));
  // A plain file blocks the path both as the target and as a parent, and each failure logs one
  // line.
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace engine
