/*
 * Checks the text helpers and the log against exact expected output. The helper tests are plain
 * calls, while the log tests go through settings shared by the whole process: the log file stays
 * set until CloseFile and the echo stays off until SetEcho(true), so a test that changes them has
 * to put them back. What was logged is seen through a Log::Capture or by reading the file. Lines
 * that differ only in their numbers count as repeats, so the choice of test lines matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

enum class Kind { A = 3 };

TEST(Strings, StrConcatenatesWithShortestFloats) {
  // A bool prints as a word, a char as itself and an enum as its number, so Kind::A gives 3.
  EXPECT_EQ(
      Str("day ", 3, " x=", 0.1f, " y=", 0.1, " ", true, ' ', -7LL, " ", std::string("s"), " ", Kind::A),
      "day 3 x=0.1 y=0.1 true -7 s 3");
  EXPECT_EQ(Str(1.0f / 3), "0.33333334");
  EXPECT_EQ(Str(), "");
}

TEST(Strings, TrimSplitAndFriends) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Split("ZombieWalking,1", ','), (std::vector<std::string>{"ZombieWalking", "1"}));
  // Three separators give four parts; empty ones are kept, also at the end. An empty text gives
  // one empty part, not none.
  EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
  EXPECT_TRUE(StartsWith("M686(Clone)", "M686"));
  EXPECT_FALSE(StartsWith("M6", "M686"));
  EXPECT_TRUE(EndsWith("M686(Clone)", "(Clone)"));
  EXPECT_FALSE(EndsWith("(Clone", "(Clone)"));
  EXPECT_EQ(ReplaceAll("Axe(Clone)(Clone)", "(Clone)", ""), "Axe");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");  // no rescan of the replacement
  // An empty pattern would match at every position, so the text comes back unchanged.
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  // Changes only ASCII letters: the B is lowered, while the bytes of Ä and of the Chinese text
  // stay as they are.
  EXPECT_EQ(ToLower("MiXed 玩家 ÄB"), "mixed 玩家 Äb");
  EXPECT_EQ(ToUpper("MiXed 玩家"), "MIXED 玩家");
}

TEST(Strings, Utf8Check) {
  EXPECT_TRUE(IsValidUtf8("玩家 ok 😀"));
  // In order: a byte UTF-8 does not use, a cut sequence, an overlong NUL, the surrogate U+D800,
  // U+110000 just past the last code point, and a stray continuation byte.
  for (const char* bad : {"\xff", "\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_TRUE(IsValidUtf8(RepairUtf8(bad))) << bad;
  }
  EXPECT_EQ(RepairUtf8("a\xffz"), "a\xEF\xBF\xBDz");
}

TEST(Strings, OutsideTextForTheScreenAndForTheLog) {
  struct Case {
    std::string in;
    std::string visible;  // VisibleControls
    std::string excerpt;  // Excerpt with 8 bytes at most
  };
  // Excerpt's limit counts input bytes before escaping: back\slash is cut after 8 bytes, and then
  // its backslash is doubled. Each Chinese character takes 3 bytes, so the cut at 8 moves back to
  // 6. Excerpt also repairs bad UTF-8, which VisibleControls leaves alone.
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a\nb\tc", "a\uFFFDb\uFFFDc", "a\\nb\\tc"},
      {std::string("nul\0x", 5), "nul\uFFFDx", "nul\\x00x"},
      {"del\x7f", "del\uFFFD", "del\\x7f"},
      {"back\\slash", "back\\slash", "back\\\\sla..."},
      {"0123456789", "0123456789", "01234567..."},
      {"玩家玩家", "玩家玩家", "玩家..."},  // cut on a character boundary
      {"bad\xff", "bad\xff", "bad\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleControls(c.in), c.visible) << c.in;
    EXPECT_EQ(Excerpt(c.in, 8), c.excerpt) << c.in;
  }
  // 60 bytes of text and the three dots.
  EXPECT_EQ(Excerpt(std::string(100000, 'k')).size(), 63u);
}

TEST(Log, CaptureFileAndEcho) {
  testutil::TempDir dir;
  const std::string file = dir / "game.log";
  ASSERT_TRUE(Log::SetFile(file));
  {
    Log::Capture capture;
    // Turning the echo off must not affect the capture or the file.
    Log::SetEcho(false);
    Log::Info("first line");
    Log::Info("Campaign  保存数据");
    Log::SetEcho(true);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first line", "Campaign  保存数据"}));
    // Flushed per line: the file has it before the log is closed.
    EXPECT_EQ(testutil::ReadAll(file), "first line\nCampaign  保存数据\n");
  }
  Log::CloseFile();
  Log::Capture after;
  Log::Info("not in the file");
  EXPECT_EQ(testutil::ReadAll(file), "first line\nCampaign  保存数据\n");
  EXPECT_EQ(after.lines().size(), 1u);
}

TEST(Log, UnopenableFileIsReported) {
  testutil::TempDir dir;
  EXPECT_FALSE(Log::SetFile(dir / "missing/x.log"));
  // Never through a link, never a FIFO (which would wait for a reader for ever).
  testutil::WriteAll(dir / "target", "precious");
  ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "link.log").c_str()), 0);
  EXPECT_FALSE(Log::SetFile(dir / "link.log"));
  // Shows that the refused link was not followed far enough to empty or extend its target.
  EXPECT_EQ(testutil::ReadAll(dir / "target"), "precious");
  ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0);
  EXPECT_FALSE(Log::SetFile(dir / "fifo.log"));
}

// The file stays bounded: long lines are cut, and a full file becomes
// <name>.1 (replacing the one before) while a new one starts.
TEST(Log, LongLinesAreCutAndAFullFileRotates) {
  testutil::TempDir dir;
  const std::string file = dir / "game.log";
  ASSERT_TRUE(Log::SetFile(file));
  Log::SetEcho(false);
  Log::Info(std::string(100000, 'x'));
  EXPECT_EQ(testutil::ReadAll(file), std::string(2000, 'x') + " [cut]\n");
  // Two lines in turn: a line repeated back to back would be summed up.
  const std::string lines[] = {std::string(999, 'y'), std::string(999, 'z')};
  // Each line is 999 characters and a newline, hence the step of 1000. Twice the limit plus 5000
  // bytes forces a second rotation, which has to replace the first .1 file.
  for (std::uint64_t written = 0, i = 0; written < 2 * Log::kMaxFileBytes + 5000; written += 1000, ++i)
    Log::Info(lines[i % 2]);
  Log::Info("last");
  Log::SetEcho(true);
  Log::CloseFile();
  const std::string current = testutil::ReadAll(file), older = testutil::ReadAll(file + ".1");
  EXPECT_LT(current.size(), Log::kMaxFileBytes);
  // A file rotates once it has reached the limit, so the old one may exceed it by about a line.
  EXPECT_GE(older.size(), Log::kMaxFileBytes);
  EXPECT_LT(older.size(), Log::kMaxFileBytes + 2000);
  EXPECT_EQ(current.substr(current.size() - 5), "last\n");
  EXPECT_FALSE(testutil::FileExists(file + ".2"));
}

// A message logged again and again is written once and then counted.
TEST(Log, RepeatsAreCountedNotWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> logged;
    std::vector<std::string> written;  // after a flush
  };
  std::vector<std::string> burst;
  for (int i = 1; i <= 1000; ++i) burst.push_back("stage item " + std::to_string(i) + " dropped");
  burst.push_back("day 1 starts");
  // Only a run of like lines is counted, so alternating ones are all written. A run with a single
  // repeat is written out as it was, because a summary is used from two repeats on.
  const Case cases[] = {
      {"identical lines", {"a", "a", "a", "a", "a"}, {"a", "\u2026 and 4 more like it (the last: a)"}},
      {"alternating lines", {"a", "b", "a", "b"}, {"a", "b", "a", "b"}},
      {"one repeat is written as it was", {"x 1", "x 2", "y"}, {"x 1", "x 2", "y"}},
      {"a burst then a different line",
       burst,
       {"stage item 1 dropped", "\u2026 and 999 more like it (the last: stage item 1000 dropped)",
        "day 1 starts"}},
      {"the summary at the flush",
       {"b 1", "b 2", "b 3"},
       {"b 1", "\u2026 and 2 more like it (the last: b 3)"}},
      {"texts that differ are different", {"saw a", "saw b", "saw a"}, {"saw a", "saw b", "saw a"}},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    Log::Capture capture;
    for (const std::string& line : c.logged) Log::Info(line);
    // Writes the pending summary and ends the run, so the next case starts afresh even if its
    // first line equals the last one here.
    Log::Flush();
    EXPECT_EQ(capture.lines(), c.written) << c.name;
  }
  Log::SetEcho(true);
}

// A million bad entries write two lines; the summary reaches the file when it closes.
TEST(Log, AMillionRepeatsWriteTwoLines) {
  testutil::TempDir dir;
  const std::string file = dir / "game.log";
  ASSERT_TRUE(Log::SetFile(file));
  Log::SetEcho(false);
  // The first line is written and the other 999,999 are counted. The summary groups digits in its
  // count but quotes the last line unchanged.
  for (int i = 0; i < 1'000'000; ++i) Log::Info("stage item " + std::to_string(i) + " is past the street");
  Log::SetEcho(true);
  Log::CloseFile();
  EXPECT_EQ(testutil::ReadAll(file),
            "stage item 0 is past the street\n"
            "\u2026 and 999,999 more like it (the last: stage item 999999 is past the street)\n");
}

}  // namespace
}  // namespace engine
