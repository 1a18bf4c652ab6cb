/*
 * Covers text lookup with its fallbacks, {NAME} parameters, the language change event, reset and
 * loading tables from a folder. A fixture gives most tests a small English and a small Chinese
 * table; the folder tests build their own instance. A lookup tries the current language, then
 * English, then returns the term, and parameters are filled in afterwards from the call and then
 * from the registered providers. The last test reads the shipped tables and compares the two
 * languages term by term.
 */
#include <gtest/gtest.h>

#include <set>

#include "BuildPaths.h"
#include "TempDir.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

class LocalizationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on half-loaded
    // tables.
    ASSERT_TRUE(
        loc.LoadLanguage("en", R"({"Retry":"Retry","DeadStats":"Day {DAY}: {AMOUNT} kills","OnlyEn":"E"})"));
    ASSERT_TRUE(loc.LoadLanguage("zh", R"({"Retry":"重试","DeadStats":"第{DAY}天：{AMOUNT}"})"));
  }
  Localization loc;
};

TEST_F(LocalizationFixture, CurrentLanguageThenEnglishThenTheTerm) {
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  ASSERT_TRUE(loc.SetLanguage("zh"));
  EXPECT_EQ(loc.Get("Retry"), "重试");
  EXPECT_EQ(loc.Get("OnlyEn"), "E");
  EXPECT_EQ(loc.Get("Item/M686"), "Item/M686");
  std::string out = "unchanged";
  // TryGet tells a missing term from a text equal to its own key, which Get cannot, and leaves the
  // output alone on failure.
  EXPECT_FALSE(loc.TryGet("Item/M686", out));
  EXPECT_EQ(out, "unchanged");
}

TEST_F(LocalizationFixture, PlaceholdersFromCallThenProvidersElseKept) {
  int asked = 0;
  // The returned handle is what removes the provider later. Providers are asked in the order they
  // were registered, so this one answers DAY before the next is reached.
  const auto dayProvider = loc.RegisterParameterProvider([&](std::string_view name, std::string& out) {
    ++asked;
    if (name != "DAY") return false;
    out = "7";
    return true;
  });
  loc.RegisterParameterProvider([](std::string_view name, std::string& out) {
    if (name != "DAY" && name != "GOLD") return false;
    out = "second";
    return true;
  });
  EXPECT_EQ(loc.Localize("DeadStats", {{"AMOUNT", "12"}}), "Day 7: 12 kills");
  // The call's own DAY wins over the providers. Nobody supplies AMOUNT, so its placeholder stays
  // in the text.
  EXPECT_EQ(loc.Localize("DeadStats", {{"DAY", "3"}}), "Day 3: {AMOUNT} kills");
  // In "{{DAY}}" the inner pair is replaced and the outer braces stay, which gives {7}. An opening
  // brace without a closing one is plain text.
  EXPECT_EQ(loc.ApplyParameters("{GOLD} {UNKNOWN} {} {{DAY}} {DAY"), "second {UNKNOWN} {} {7} {DAY");
  // Values are not scanned again, so a text cannot pull in more parameters.
  EXPECT_EQ(loc.ApplyParameters("{X}", {{"X", "{DAY}"}}), "{DAY}");
  loc.UnregisterParameterProvider(dayProvider);
  asked = 0;
  EXPECT_EQ(loc.ApplyParameters("{DAY}"), "second");
  EXPECT_EQ(asked, 0);
}

TEST_F(LocalizationFixture, SetLanguageRelocalizesOnlyOnChange) {
  int calls = 0;
  loc.OnLocalize.Add([&] { ++calls; });
  // Choosing the current language again succeeds without calling the listeners, while Relocalize
  // calls them unconditionally.
  EXPECT_TRUE(loc.SetLanguage("en"));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(loc.SetLanguage("zh"));
  EXPECT_EQ(calls, 1);
  Log::Capture log;
  EXPECT_FALSE(loc.SetLanguage("fr"));
  EXPECT_EQ(loc.CurrentLanguage(), "zh");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("\"fr\""));
  loc.Relocalize();
  EXPECT_EQ(calls, 2);
}

TEST_F(LocalizationFixture, ResetIsANewInstance) {
  int calls = 0;
  loc.OnLocalize.Add([&] { ++calls; });
  loc.RegisterParameterProvider([](std::string_view, std::string& out) {
    out = "provided";
    return true;
  });
  ASSERT_TRUE(loc.SetLanguage("zh"));
  loc.Reset();
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  EXPECT_TRUE(loc.Languages().empty());
  EXPECT_EQ(loc.Get("Retry"), "Retry");  // the term itself: no table
  EXPECT_EQ(loc.ApplyParameters("{DAY}"), "{DAY}");
  // The listener added before the reset is no longer called, so whoever listens must register
  // again after a Reset.
  loc.Relocalize();
  EXPECT_EQ(calls, 1);  // only the language change before the reset
}

TEST(Localization, LoadFolderSkipsBrokenFilesAndTerms) {
  testutil::TempDir dir;
  testutil::WriteAll(dir / "en.json", R"({"Retry":"Retry","Count":3})");
  testutil::WriteAll(dir / "de.json", "{\"Retry\":");
  testutil::WriteAll(dir / "fr.json", "[\"Retry\"]");
  testutil::WriteAll(dir / "notes.txt", "ignored");
  Localization loc;
  loc.LoadLanguage("de", R"({"Retry":"Nochmal"})");
  Log::Capture log;
  // One file counts: de.json is cut short and fr.json is an array. en.json counts although its
  // "Count" is a number, since a bad term is skipped on its own.
  EXPECT_EQ(loc.LoadFolder(dir.path()), 1);
  EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"de", "en"}));
  loc.SetLanguage("de");
  EXPECT_EQ(loc.Get("Retry"), "Nochmal");  // the broken file did not wipe the table
  EXPECT_EQ(loc.Get("Count"), "Count");
  EXPECT_TRUE(log.Contains("/de.json: not JSON"));  // named by its folder and file
  EXPECT_TRUE(log.Contains("/fr.json: expected an object"));
  EXPECT_TRUE(log.Contains("term \"Count\""));
  EXPECT_EQ(loc.LoadFolder(dir / "missing"), 0);
}

TEST(Localization, ShippedTablesLoadAndMatch) {
  Localization loc;
  Log::Capture log;
  // The top-level tables plus the ones in subfolders (items, ...), all of them clean.
  ASSERT_GE(loc.LoadFolder(std::string(DL_SOURCE_DIR) + "/assets/loc"), 2);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_TRUE(loc.SetLanguage("zh"));
  EXPECT_EQ(loc.Get("Continue"), "继续");
  // Every English term has a Chinese text with the same placeholders.
  auto placeholders = [](const std::string& text) {
    std::set<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
      size_t close = text.find('}', open);
      if (close == std::string::npos) break;
      out.insert(text.substr(open, close - open + 1));
    }
    return out;
  };
  // Parsed directly because a lookup through loc would fall back to English and hide a missing
  // Chinese term. The loop goes over the English terms, so an extra Chinese one is not reported.
  Json en = Json::parse(testutil::ReadAll(std::string(DL_SOURCE_DIR) + "/assets/loc/en.json"));
  Json zh = Json::parse(testutil::ReadAll(std::string(DL_SOURCE_DIR) + "/assets/loc/zh.json"));
  for (auto it = en.begin(); it != en.end(); ++it) {
    ASSERT_TRUE(zh.contains(it.key())) << it.key();
    EXPECT_EQ(placeholders(it.value().get<std::string>()), placeholders(zh[it.key()].get<std::string>()))
        << it.key();
  }
}

}  // namespace
}  // namespace engine
