// A process that saves records in a loop is killed (SIGKILL) at random
// moments. After every kill the preference store must open, and each record
// must read back as one whole version: the last one the process finished
// saving, or the one it was writing when it died.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/TempDir.h"
#include "state/DO.h"

using engine::Prefs;

namespace {

constexpr int kKills = 200;

// Generation g of each record. The texts grow and shrink with g, so a file
// cut short or written over a longer one would not pass for another
// generation.
CampaignModel CampaignOf(int g) {
  CampaignModel c;
  c.playerGuid = "00000000-0000-4000-8000-000000000001";
  c.campaignGuid = "00000000-0000-4000-8000-000000000002";
  c.playerName = "run " + std::to_string(g) + std::string(static_cast<size_t>(g % 13) * 7, 'x');
  c.day = g;
  c.balance = 1200 + 37 * g;
  c.playTime = 0.25f * static_cast<float>(g);
  c.availableItems.assign(static_cast<size_t>(g % 41), "Grenade");
  for (int i = 0; i < g % 7; ++i) c.stageItems.push_back(StageItem{"Roadblock", {0.5f * i, -1.2f}, ""});
  return c;
}

PlayerModel PlayerOf(int g) {
  PlayerModel p;
  p.playerGuid = "00000000-0000-4000-8000-000000000001";
  p.gold = g;
  p.reachedDay = g;
  for (int i = 0; i < g % 29; ++i) p.reachedItems.push_back("Item" + std::to_string(i));
  return p;
}

void Report(int fd, char which, int g) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%c %d\n", which, g);
  if (write(fd, line, static_cast<size_t>(n)) < 0) _exit(3);
}

// The saving process: opens the store the way the game does, goes on from the
// stored generation, and saves both records for ever, reporting each finished
// save on `fd`.
[[noreturn]] void SaveForever(const std::string& dir, int fd) {
  engine::Log::SetEcho(false);
  auto prefs = Prefs::OpenFile(dir);
  Prefs::SetGlobal(prefs.get());
  DO::Reset();
  DO::Initialize();
  // Generation 0 is "nothing stored yet".
  int campaign = prefs->HasKey("Campaign") ? DO::Campaign().day : 0;
  int player = prefs->HasKey("Player") ? DO::Player().gold : 0;
  while (campaign < 1'000'000) {
    DO::Campaign() = CampaignOf(++campaign);
    DO::SaveCampaign();
    Report(fd, 'C', campaign);
    DO::Player() = PlayerOf(++player);
    DO::SavePlayer();
    Report(fd, 'P', player);
  }
  _exit(0);
}

struct Reported {
  int campaign = 0;  // last generation reported saved
  int player = 0;
};

// Reads the reports left in the pipe after `early` (those read already).
Reported Drain(int fd, std::string text, Reported last) {
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  char which = 0;
  int g = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    if (end == std::string::npos) break;  // a report cut by the kill
    if (std::sscanf(text.c_str() + pos, "%c %d", &which, &g) == 2)
      (which == 'C' ? last.campaign : last.player) = g;
    pos = end + 1;
  }
  return last;
}

// The stored generation of a record near `around`: the g whose text the store
// holds exactly, 0 when the key is absent, -1 for a text that is no
// generation at all.
template <class Make>
int StoredGeneration(const Prefs& prefs, const std::string& key, int around, Make make) {
  if (!prefs.HasKey(key)) return 0;
  const std::string text = prefs.GetString(key);
  for (int g = std::max(1, around - 1); g <= around + 2; ++g)
    if (text == DO::ToJson(make(g))) return g;
  return -1;
}

TEST(SaveKill, EveryKillLeavesOneWholeVersionOfEachRecord) {
  testutil::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::mt19937 rng(20261223);
  // Up to a few milliseconds: start-up and loading, or a handful of saves.
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  int storedCampaign = 0;
  int storedPlayer = 0;
  int caughtMidSave = 0;  // kills after a save was written but before it was reported

  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(dir.path(), fds[1]);
    }
    close(fds[1]);
    // Half the kills come at any moment from the start (start-up and loading
    // included); the other half once the process is saving, however slow the
    // machine is today.
    std::string early;
    if (round % 2 == 1) {
      char c = 0;
      while (read(fds[0], &c, 1) == 1) {
        early += c;
        if (c == '\n') break;
      }
    }
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;
    Reported reported = Drain(fds[0], early, Reported{storedCampaign, storedPlayer});
    close(fds[0]);

    engine::Log::Capture log;
    auto prefs = Prefs::OpenFile(dir.path());
    ASSERT_FALSE(log.Contains("damaged")) << "round " << round << ": " << log.lines().front();
    const int campaign = StoredGeneration(*prefs, "Campaign", reported.campaign, CampaignOf);
    const int player = StoredGeneration(*prefs, "Player", reported.player, PlayerOf);
    ASSERT_NE(campaign, -1) << "round " << round << ": the campaign text is no whole version";
    ASSERT_NE(player, -1) << "round " << round << ": the player text is no whole version";
    // Old or new: what was last reported saved, or the save under way.
    EXPECT_TRUE(campaign == reported.campaign || campaign == reported.campaign + 1)
        << "round " << round << ": campaign generation " << campaign << ", last saved " << reported.campaign;
    EXPECT_TRUE(player == reported.player || player == reported.player + 1)
        << "round " << round << ": player generation " << player << ", last saved " << reported.player;
    if (campaign == reported.campaign + 1 || player == reported.player + 1) ++caughtMidSave;
    ASSERT_FALSE(prefs->HasKey("Campaign.damaged"));
    ASSERT_FALSE(prefs->HasKey("Player.damaged"));
    storedCampaign = campaign;
    storedPlayer = player;
  }
  // The kills must have reached the saves: every other round saved at least once.
  EXPECT_GE(storedCampaign, kKills / 2);
  std::printf("[ stats    ] %d kills, campaign at generation %d, %d kills between a save and its report\n",
              kKills, storedCampaign, caughtMidSave);
  // Each open after a kill cleared what the killed save left: nothing piles up.
  for (const std::string& name : dir.List()) {
    EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

}  // namespace
