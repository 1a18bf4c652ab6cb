/*
 * Checks how the folder with the game's data is found: first the list of candidate paths, then the
 * test that a folder holds data, then the search as a whole. Expected paths come from
 * DL_BINARY_DIR and DL_SOURCE_DIR, so the last two tests need the source tree in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/scene/Assets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Made canonical because the tests compare it as text with the start of a path.
std::string BuildDir() {
  return fs::weakly_canonical(DL_BINARY_DIR).string();
}
std::string SourceAssets() {
  return (fs::path(DL_SOURCE_DIR) / "assets").string();
}

}  // namespace

TEST(AssetsTest, RootCandidatesInOrder) {
  struct Case {
    const char* what;
    std::string exe;
    const char* env;
    std::vector<std::string> expect;
  };
  const std::string build = BuildDir();
  const Case cases[] = {
      {"installed", "/opt/dl/bin/deadlanes", nullptr, {"/opt/dl/share/deadlanes"}},
      {"installed, with the variable",
       "/opt/dl/bin/deadlanes",
       "/srv/dl",
       {"/opt/dl/share/deadlanes", "/srv/dl"}},
      {"an empty variable counts as unset", "/usr/bin/deadlanes", "", {"/usr/share/deadlanes"}},
      {"in this build's tree",
       build + "/app/deadlanes",
       nullptr,
       {build + "/share/deadlanes", SourceAssets()}},
      {"a sibling folder whose name starts like the build's",
       build + "-other/app/deadlanes",
       nullptr,
       {build + "-other/share/deadlanes"}},
      {"executable unknown", "", "/srv/dl", {"/srv/dl"}},
  };
  // The share folder beside the executable's own comes first, then a non-empty variable; the
  // source assets are added only for executables below the build folder.
  for (const Case& c : cases) EXPECT_EQ(Assets::RootCandidates(c.exe, c.env), c.expect) << c.what;
}

TEST(AssetsTest, DataFolderIsRecognisedByItsTexts) {
  EXPECT_TRUE(Assets::HoldsData(SourceAssets()));
  EXPECT_FALSE(Assets::HoldsData((fs::path(DL_SOURCE_DIR) / "engine").string()));
  EXPECT_FALSE(Assets::HoldsData(""));
}

TEST(AssetsTest, ThisBuildsExecutablesFindTheSourceTree) {
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(Assets::ExecutablePath(nullptr).rfind(BuildDir() + "/", 0), 0u);
  // The variable comes second: an unusable one is passed over.
  const char* saved = std::getenv("DEADLANES_ASSETS");
  // Copied because setenv may invalidate the pointer from getenv.
  const std::string keep = saved ? saved : "";
  setenv("DEADLANES_ASSETS", "/nonexistent/deadlanes", 1);
  // A failed EXPECT does not leave the test, so the variable is still restored below.
  EXPECT_EQ(Assets::FindRoot(), SourceAssets());
  if (saved) {
    setenv("DEADLANES_ASSETS", keep.c_str(), 1);
  } else {
    unsetenv("DEADLANES_ASSETS");
  }
}
