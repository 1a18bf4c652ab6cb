/*
 * Checks how JsonFields fills a record from JSON when some fields are unusable. The sample records
 * name their fields, with ranges, in a Visit template, and a helper parses a text and reads it
 * into a default record under one of two policies: keep the default and go on, or give up the
 * entry. A log capture opened before the read collects the messages the tests compare. The last
 * test runs the same record through FromJsonText and ToJson, which use the same Visit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A designer record of every kind of field the loaders read.
struct Stage {
  float duration = 1;
  template <class V>
  void Visit(V& v) {
    v("duration", duration, 0.f, 60.f);
  }
};

struct Gun {
  std::string name = "Pistol";
  float rpm = 600;
  int capacity = 12;
  bool automatic = false;
  std::vector<std::string> sounds{"Shot"};
  Stage stage;
  std::vector<Stage> stages;
  // Any visitor can be passed in: it gets the key, a reference to the field and, for numbers, the
  // inclusive limits. Readers assign through the reference, so a field left out here is neither
  // read nor written.
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("rpm", rpm, 1.f, 6000.f);
    v("capacity", capacity, 1, 1000);
    v("automatic", automatic);
    v("sounds", sounds);
    v("stage", stage);
    v("stages", stages);
  }
};

// Starts from a default Gun, so whatever the JSON lacks or gets wrong shows up as the default. The
// quoted label must open the logged lines, which the first test checks. failed is filled after the
// read, since the read decides it.
Gun Read(const std::string& text, JsonFields::OnBad onBad, bool* failed = nullptr) {
  Json doc;
  EXPECT_TRUE(ParseJson(text, doc, nullptr)) << text;
  Gun gun;
  const JsonFields fields(doc, "weapons.json \"Pistol\"", onBad);
  fields.Read(gun);
  if (failed != nullptr) *failed = fields.failed();
  return gun;
}

// Each unusable field keeps its default and says so in one line; the rest of the record reads.
TEST(JsonFields, AnUnusableFieldKeepsItsDefaultWithOneLine) {
  struct Case {
    const char* text;
    // Looked up as a part of the log, so a case may give just the piece that matters, such as the
    // nested label ending in "stage:".
    const char* line;  // "" when nothing is wrong
    // Two bad places give two lines: in the "stages" case with [] and 99, the first element is no
    // object and 99 is above the limit of 60.
    size_t lines = 1;
  };
  const Case cases[] = {
      {R"({"rpm": "fast"})", R"("rpm" is "fast", not a number in 1..6000; using 600)"},
      {R"({"rpm": 0})", R"("rpm" is 0, not a number in 1..6000; using 600)"},
      {R"({"rpm": 1e30})", R"("rpm" is 1e+30, not a number in 1..6000; using 600)"},
      {R"({"rpm": 1e300})", R"("rpm" is 1e+300, not a number in 1..6000; using 600)"},
      {R"({"rpm": "NaN"})", R"("rpm" is "NaN", not a number in 1..6000; using 600)"},
      {R"({"capacity": -5})", R"("capacity" is -5, not a whole number in 1..1000; using 12)"},
      {R"({"capacity": 2.5})", R"("capacity" is 2.5, not a whole number in 1..1000; using 12)"},
      {R"({"automatic": 7})", R"("automatic" is 7, not true or false; using false)"},
      {R"({"name": {}})", R"("name" is an object of 0 members, not a text; using "Pistol")"},
      {R"({"sounds": {}})", R"("sounds" is an object of 0 members, not a list; using the default)"},
      {R"({"sounds": ["Bang", 5]})", R"("sounds" is 5, not a text in the list; using the others)"},
      {R"({"stage": []})", R"("stage" is an array of 0 elements, not an object; using its defaults)"},
      {R"({"stage": {"duration": -1}})", R"(weapons.json "Pistol" stage: "duration" is -1)"},
      {R"({"stages": [[], {"duration": 99}]})",
       R"("stages" is an array of 0 elements, not an object in the list; using the others)", 2},
      {R"({"stages": [{"duration": 2}]})", "", 0},
      {R"({})", "", 0},
  };
  const Gun defaults;
  for (const Case& c : cases) {
    Log::Capture log;
    const Gun gun = Read(c.text, JsonFields::OnBad::UseDefault);
    // Must be an ASSERT: front() below would be undefined on an empty log.
    ASSERT_EQ(log.lines().size(), c.lines) << c.text;
    if (c.lines > 0) {
      EXPECT_TRUE(log.Contains(c.line)) << c.text << " logged " << log.lines().front();
      // rfind with position 0 can match at the very start alone, so this is a prefix test.
      EXPECT_EQ(log.lines().front().rfind("weapons.json \"Pistol\"", 0), 0u) << c.text;
    }
    // No case holds a good value for these five fields, so they must equal the defaults
    // throughout, also where nothing is logged.
    EXPECT_EQ(gun.rpm, defaults.rpm) << c.text;
    EXPECT_EQ(gun.capacity, defaults.capacity) << c.text;
    EXPECT_EQ(gun.automatic, defaults.automatic) << c.text;
    EXPECT_EQ(gun.name, defaults.name) << c.text;
    EXPECT_EQ(gun.stage.duration, defaults.stage.duration) << c.text;
  }
  // The good parts of a list stay.
  EXPECT_EQ(Read(R"({"sounds": ["Bang", 5]})", JsonFields::OnBad::UseDefault).sounds,
            std::vector<std::string>{"Bang"});
  EXPECT_EQ(Read(R"({"stages": [[], {"duration": 2}]})", JsonFields::OnBad::UseDefault).stages.size(), 1u);
}

// 6000, 1, 0 and 60 sit exactly on the limits, which count as inside. An empty "sounds" replaces
// the default {"Shot"}, and the empty object in "stages" still makes a Stage, with its default
// duration of 1.
TEST(JsonFields, GoodFieldsAndTheirLimitsRead) {
  Log::Capture log;
  const Gun gun = Read(R"({"name": "Uzi", "rpm": 6000, "capacity": 1, "automatic": true, "sounds": [],
                           "stage": {"duration": 0}, "stages": [{"duration": 60}, {}]})",
                       JsonFields::OnBad::UseDefault);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(gun.name, "Uzi");
  EXPECT_EQ(gun.rpm, 6000);
  EXPECT_EQ(gun.capacity, 1);
  EXPECT_TRUE(gun.automatic);
  EXPECT_TRUE(gun.sounds.empty());
  EXPECT_EQ(gun.stage.duration, 0);
  ASSERT_EQ(gun.stages.size(), 2u);
  EXPECT_EQ(gun.stages[0].duration, 60);
  EXPECT_EQ(gun.stages[1].duration, 1);
}

// A loader that leaves a bad entry out hears of the first bad field only, nested ones included.
TEST(JsonFields, SkippingTheEntryNamesItsFirstBadField) {
  // Both texts hold two bad fields, yet one line is expected.
  for (const char* text :
       {R"({"rpm": -1, "capacity": "x"})", R"({"stages": [{"duration": 1e30}], "rpm": 0})"}) {
    Log::Capture log;
    bool failed = false;
    Read(text, JsonFields::OnBad::SkipEntry, &failed);
    EXPECT_TRUE(failed) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_NE(log.lines().front().find("; the entry is left out"), std::string::npos) << log.lines().front();
  }
  Log::Capture log;
  // Starts at the opposite of the expected result, so the check fails if the read reports nothing.
  bool failed = true;
  Read(R"({"rpm": 100})", JsonFields::OnBad::SkipEntry, &failed);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(log.lines().empty());
}

// Records read with the plain record reader refuse a number outside its range too.
TEST(JsonFields, TheRecordReaderKeepsToTheRanges) {
  Gun gun;
  std::string error;
  EXPECT_FALSE(FromJsonText(R"({"rpm": 0})", gun, &error));
  EXPECT_NE(error.find("rpm"), std::string::npos) << error;
  EXPECT_TRUE(FromJsonText(R"({"rpm": 60})", gun, &error)) << error;
  EXPECT_EQ(gun.rpm, 60);
  EXPECT_EQ(ToJson(gun)["rpm"], 60);
}

}  // namespace
}  // namespace engine
