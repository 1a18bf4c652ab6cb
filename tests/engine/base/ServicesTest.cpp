/*
 * Exercises the static services: analytics events handed to a sink or appended to a file as JSON
 * lines, GUID creation, URL launching, and the quit and low-memory signals. The sink, the URL
 * launcher and the quit flag are shared by the whole process, so a test that sets one clears it
 * again before it ends. Log::Capture collects the log lines that the failure cases look for.
 */
#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "engine/base/Analytics.h"
#include "engine/base/AppServices.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(Analytics, ForwardsToTheSinkOrDrops) {
  Analytics::Event("dropped", {});  // no sink: nothing happens
  MemoryAnalyticsSink sink;
  Analytics::SetSink(&sink);
  Analytics::Event("CampaignBuy", {{"item", "M686"}, {"day", 3}});
  // The sink is a local registered by address, so it must be unhooked before it goes out of scope.
  Analytics::SetSink(nullptr);
  Analytics::Event("after", {});
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].name, "CampaignBuy");
  EXPECT_EQ(sink.events[0].params, (Analytics::Params{{"item", "M686"}, {"day", 3}}));
}

TEST(Analytics, FileSinkAppendsOneJsonLinePerEvent) {
  testutil::TempDir dir;
  testutil::WriteAll(dir / "analytics.jsonl", "{\"t\":1,\"event\":\"old\",\"params\":{}}\n");
  std::int64_t now = 1700000000;
  {
    // The clock steps on each call, so the two stamps ending in 0 and 1 show that it is read once
    // per event. The sink is destroyed at the end of the block, before the file is read.
    FileAnalyticsSink sink(dir.path(), [&] { return now++; });
    sink.Send("CampaignGameStart", {{"player_id", "p\"1"}, {"day", 1}});
    sink.Send("CampaignGameOver", {});
  }
  EXPECT_EQ(testutil::ReadAll(dir / "analytics.jsonl"),
            "{\"t\":1,\"event\":\"old\",\"params\":{}}\n"
            "{\"t\":1700000000,\"event\":\"CampaignGameStart\",\"params\":{\"player_id\":\"p\\\"1\",\"day\":"
            "1}}\n"
            "{\"t\":1700000001,\"event\":\"CampaignGameOver\",\"params\":{}}\n");
}

TEST(Analytics, FileSinkFailureIsLogged) {
  testutil::TempDir dir;
  // The folder is not created, so opening the file inside it fails.
  FileAnalyticsSink sink(dir / "missing");
  Log::Capture log;
  sink.Send("CampaignBuy", {});
  EXPECT_TRUE(log.Contains("analytics: could not open"));
}

// 8-4-4-4-12 lower-case hex digits, version nibble 4, variant bits 10.
bool IsVersion4Guid(const std::string& g) {
  // Checked first so that the fixed indexes 14 and 19 below are in range.
  if (g.size() != 36) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = g[i];
    // One comparison catches both faults: a dash position without a dash, and a dash anywhere
    // else.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Index 14 opens the third group and index 19 the fourth. Variant bits 10 leave 1000 to 1011,
  // which is 8, 9, a or b.
  return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
}

TEST(AppServices, GuidsAreVersion4AndIndependentOfTheGameSeed) {
  EXPECT_FALSE(IsVersion4Guid("123e4567-e89b-12d3-a456-426614174000"));  // version 1
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    Random::Global().Seed(1);  // seeding the game must not repeat GUIDs
    const std::string guid = AppServices::NewGuid();
    ASSERT_EQ(guid.size(), 36u);
    ASSERT_TRUE(IsVersion4Guid(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(AppServices, OpenUrlOnlyPassesSafeWebLinks) {
  std::vector<std::string> launched;
  AppServices::SetUrlLauncher([&](const std::string& url) {
    // Records the link instead of opening a browser, so the list shows exactly what got through.
    launched.push_back(url);
    return true;
  });
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/how-to-play?v=1&t=2", true},
      {"http://example.com", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"HTTPS://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--help", false},
      {"https://example.com\t", false},
      {"https://例子.com", false},
      {"-https://example.com", false},
      {"", false},
  };
  Log::Capture log;
  int refused = 0;
  for (const auto& [url, ok] : cases) {
    EXPECT_EQ(AppServices::OpenUrl(url), ok) << url;
    if (!ok) ++refused;
  }
  AppServices::SetUrlLauncher({});
  EXPECT_EQ(launched,
            (std::vector<std::string>{"https://example.com/how-to-play?v=1&t=2", "http://example.com"}));
  EXPECT_EQ(static_cast<int>(log.lines().size()), refused);
  // One refused link contains a line break, which must not reach the log raw.
  EXPECT_FALSE(log.Contains("\n"));
}

TEST(AppServices, QuitLowMemoryVersionPlatform) {
  AppServices::ClearQuitRequest();
  EXPECT_FALSE(AppServices::QuitRequested());
  AppServices::Quit();
  EXPECT_TRUE(AppServices::QuitRequested());
  AppServices::ClearQuitRequest();

  int notices = 0;
  const auto handle = AppServices::OnLowMemory().Add([&] { ++notices; });
  AppServices::NotifyLowMemory();
  // The handler captures a local by reference, so it has to be removed before the test returns.
  // The second notice then leaves the count at 1.
  AppServices::OnLowMemory().Remove(handle);
  AppServices::NotifyLowMemory();
  EXPECT_EQ(notices, 1);

  EXPECT_EQ(AppServices::VersionText(), DL_VERSION);
  EXPECT_EQ(AppServices::PlatformCode(), 13);
}

}  // namespace
}  // namespace engine
