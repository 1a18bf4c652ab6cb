// One game per data folder, checked with real processes: a running game
// holds the folder; a second game refuses to start and names the folder;
// `prefs` commands that write refuse while reading ones work; once the game
// is gone (even killed), everything works again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DataFolderLock.h"
#include "engine/base/TempDir.h"
#include "tests/app/GameProcess.h"

namespace {

using testutil::ReadAll;
using testutil::TempDir;

using Outcome = testutil::GameOutcome;
using testutil::RunGame;

// Both takes happen in this one process, so the refusal has to name this process's own pid as the
// holder.
TEST(DataFolderLock, SecondHolderInOneProcessIsRefusedUntilTheFirstGoes) {
  TempDir dir;
  std::string error;
  auto first = engine::DataFolderLock::Take(dir.path(), &error);
  ASSERT_TRUE(first && first->held());
  auto second = engine::DataFolderLock::Take(dir.path(), &error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("data folder " + dir.path()), std::string::npos) << error;
  EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;
  // Dropping the first holder is what frees the folder; the next take must then succeed at once.
  first.reset();
  EXPECT_TRUE(engine::DataFolderLock::Take(dir.path(), &error));
}

TEST(DataFolderLock, RunningGameHoldsItsFolderAgainstASecondGameAndPrefsWrites) {
  TempDir data;
  TempDir work;
  const std::string dir = data.path();
  // Stored while no game runs, so the reads and the refused delete below have a real value to work
  // on.
  ASSERT_EQ(RunGame(work, {"prefs", "set", "Before", "1", "--int", "--data-dir", dir}).status, 0);

  // The first game runs headless until killed.
  const pid_t game = testutil::SpawnGame({"--headless", "--data-dir", dir, "--seconds", "100000"},
                                         work / "game-out.txt", work / "game-err.txt");
  ASSERT_GT(game, 0);
  const std::string pidText = std::to_string(game);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Spawning returns before the game has got as far as its lock, so poll every 20 ms. Comparing
  // the whole content, such as "4321\n" for pid 4321, means an empty file or another process's pid
  // doesn't count. After 60 seconds the loop gives up and the assertion below reports it.
  while (ReadAll(dir + "/deadlanes.lock") != pidText + "\n" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(ReadAll(dir + "/deadlanes.lock"), pidText + "\n") << "the game never took the lock";

  // The same arguments exit with 0 at the end of this test, so the 1 here comes from the folder
  // being held.
  const Outcome second = RunGame(work, {"--headless", "--data-dir", dir, "--frames", "1"});
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("a Dead Lanes game is running with the data folder " + dir), std::string::npos)
      << second.err;
  EXPECT_NE(second.err.find("process " + pidText), std::string::npos) << second.err;

  struct Command {
    std::vector<std::string> args;
    int status;
  };
  // Commands that write expect 1 and those that only read expect 0, all run while the first game
  // is still alive.
  const Command commands[] = {
      {{"prefs", "set", "Name", "x"}, 1},
      {{"prefs", "set", "IntroShown", "1", "--int"}, 1},
      {{"prefs", "delete", "Before"}, 1},
      {{"prefs", "get", "Before"}, 0},
      {{"prefs", "list"}, 0},
  };
  for (const Command& c : commands) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", dir});
    const Outcome o = RunGame(work, args);
    EXPECT_EQ(o.status, c.status) << c.args[1] << ": " << o.err;
    if (c.status == 1) {
      EXPECT_NE(o.err.find("refused"), std::string::npos) << o.err;
    }
  }
  // Still the 1 stored before the game started: the refused delete changed nothing.
  EXPECT_EQ(RunGame(work, {"prefs", "get", "Before", "--data-dir", dir}).out, "1\n");

  // A killed game leaves no lock behind.
  kill(game, SIGKILL);
  // kill only sends the signal. Waiting makes sure the process has ended before the next command
  // tries the folder.
  testutil::WaitGame(game);
  EXPECT_EQ(RunGame(work, {"prefs", "set", "Name", "x", "--data-dir", dir}).status, 0);
  EXPECT_EQ(RunGame(work, {"--headless", "--data-dir", dir, "--frames", "1"}).status, 0);
  EXPECT_EQ(RunGame(work, {"prefs", "get", "Name", "--data-dir", dir}).out, "x\n");
}

}  // namespace
