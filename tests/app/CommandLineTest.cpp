/*
 * Checks the command line parser on argument lists alone: one full list whose values must all
 * arrive, a table of lists it must refuse, and the prefs subcommand with an option mixed in.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, AcceptsEveryOption) {
  auto r = ParseCommandLine(
      {"--headless", "--data-dir", "/tmp/x",    "--seed",   "42",        "--screen",         "Main",
       "--frames",   "10",         "--seconds", "2.5",      "--events",  "ev.jsonl",         "--dev",
       "--autoplay", "--days",     "5",         "--window", "1920x1080", "--autoplay-style", "good"});
  // Stops here on a refusal, since the checks below dereference values that may then be unset.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.dataDir, "/tmp/x");
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_EQ(r.options.screen, "Main");
  EXPECT_EQ(*r.options.frames, 10);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.eventsFile, "ev.jsonl");
  EXPECT_TRUE(r.options.dev);
  // The one argument "1920x1080" is split at the x into two numbers.
  EXPECT_EQ(r.options.windowWidth, 1920);
  EXPECT_EQ(r.options.windowHeight, 1080);
  EXPECT_EQ(*r.options.days, 5);
  EXPECT_EQ(r.options.autoplayStyle, "good");
}

TEST(CommandLineTest, RefusesWithOneLine) {
  // Besides malformed values, some rows are well formed but refused for what surrounds them:
  // "--days 3" and "--autoplay-style good" both pass in the test above, where --autoplay is
  // present.
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--frames", "-2"},
      {"--seconds", "nan"},
      {"--seconds", "-1"},
      {"--days", "0"},
      {"--data-dir"},
      {"--screen", ""},
      {"--window", "1920"},
      {"--window", "1920x"},
      {"--window", "100x100"},
      {"--window", "1920x-1080"},
      {"prefs"},
      {"prefs", "get"},
      {"prefs", "set", "k"},
      {"prefs", "set", "k", "v", "--bool"},
      {"prefs", "wipe"},
      {"--headless", "--screenshot", "a.png"},
      {"--headless", "--days", "3"},
      {"--autoplay", "--autoplay-style", "best"},
      {"--autoplay-style", "good"},
  };
  for (const auto& args : bad) {
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLineTest, PrefsSubcommandTakesTheDataDirAnywhere) {
  auto r = ParseCommandLine({"prefs", "set", "IntroShown", "1", "--int", "--data-dir", "/d"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.prefsCommand);
  EXPECT_EQ(*r.options.dataDir, "/d");
  // The word "prefs" and the --data-dir pair are taken out; the rest keeps its order, including
  // --int.
  EXPECT_EQ(r.options.prefsArgs, (std::vector<std::string>{"set", "IntroShown", "1", "--int"}));
}

}  // namespace
