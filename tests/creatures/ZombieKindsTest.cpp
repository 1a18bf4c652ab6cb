/*
 * Checks how a table of zombie kinds is read from JSON text. Small tables written in the tests go
 * through ZombieKinds::FromText while a Log::Capture collects what the reader complains about. One
 * test covers good entries, their defaults and the shipped table; the other puts a bad entry
 * between two good ones and expects both neighbours and exactly one log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/ZombieKinds.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Fields read by name with the kind's defaults for the rest; the shipped table reads whole.
TEST(ZombieKindsTest, FieldsReadByNameAndTheShippedTableReadsWhole) {
  // Has to exist before the first read. It stays open until the end of the test, so the last check
  // also covers ZombieKinds::All().
  Log::Capture log;
  const std::vector<ZombieKind> kinds = ZombieKinds::FromText(
      R"([{"name": "A"}, {"name": "B", "frame": "dog", "gear": "shield", "skin": "#102030",
          "deploy": {"from": 3, "start": 1, "full": 25, "peak": 5}}])",
      "test.json");
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(kinds[0].name, "A");
  EXPECT_EQ(kinds[0].frame, ZombieKind::Frame::Human);
  EXPECT_TRUE(kinds[0].deployPriority.empty());  // never in the pool
  EXPECT_EQ(kinds[1].frame, ZombieKind::Frame::Dog);
  EXPECT_EQ(kinds[1].gear, ZombieKind::Gear::Shield);
  EXPECT_EQ(kinds[1].skin.ToHex(), "#102030");
  // The priority is 0 before day 3, begins at 1 on that day, reaches 5 on day 25 and stays there.
  EXPECT_FLOAT_EQ(kinds[1].deployPriority.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(kinds[1].deployPriority.Evaluate(3), 1);
  EXPECT_FLOAT_EQ(kinds[1].deployPriority.Evaluate(25), 5);
  EXPECT_FLOAT_EQ(kinds[1].deployPriority.Evaluate(90), 5);

  const std::vector<ZombieKind>& shipped = ZombieKinds::All();
  EXPECT_EQ(shipped.size(), 10u);
  EXPECT_EQ(shipped.front().name, "ZombieWalking");
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A damaged entry is logged and skipped; the entries around it still load.
TEST(ZombieKindsTest, ADamagedEntryIsLoggedAndSkipped) {
  struct Case {
    const char* entry;
    const char* logged;
  };
  // Each second text is a piece the log line must contain. "entry 1" counts from zero: "Good" is
  // entry 0 and the bad one follows it.
  const Case cases[] = {
      {R"({"name": "Bad", "health": "lots"})", "health"},
      {R"({"health": 50})", "no name"},
      {R"({"name": ""})", "no name"},
      {R"({"name": "Bad", "frame": "snake"})", "snake"},
      {R"({"name": "Bad", "gear": "hat"})", "hat"},
      {R"({"name": "Bad", "deploy": [1, 2, 3, 4]})", "deploy"},
      {R"("ZombieWalking")", "entry 1"},
      {R"({"name": "Good", "speed": 9})", "twice"},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    const std::string text = std::string(R"([{"name": "Good"}, )") + c.entry + R"(, {"name": "Last"}])";
    const std::vector<ZombieKind> kinds = ZombieKinds::FromText(text, "test.json");
    // Stops the test here, because the checks below index both entries.
    ASSERT_EQ(kinds.size(), 2u) << c.entry;
    EXPECT_EQ(kinds[0].name, "Good") << c.entry;
    EXPECT_FLOAT_EQ(kinds[0].speed, 1) << c.entry;  // a second "Good" does not replace the first
    EXPECT_EQ(kinds[1].name, "Last") << c.entry;
    ASSERT_EQ(log.lines().size(), 1u) << c.entry;
    EXPECT_TRUE(log.Contains(c.logged)) << c.entry << ": " << log.lines().front();
    EXPECT_TRUE(log.Contains("test.json")) << log.lines().front();
  }
  // Not a table at all: no kinds, one line.
  Log::Capture log;
  EXPECT_TRUE(ZombieKinds::FromText(R"({"name": "A"})", "test.json").empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
