/*
 * Exercises the JSON writer, the float text and the record reader on two sample records declared
 * outside the engine namespace. Each record lists its keys once in Visit, and that list drives
 * both directions: ToJsonText walks it to write, FromJsonText walks it to read and to build the
 * path in an error message. The dump and float tests come first because record text is made of
 * them; the rest cover round trips, missing keys, bad values and malformed text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/base/JsonRecord.h"
#include "engine/base/Vec2.h"

namespace game_records {

// DL_JSON_ENUM gets the first and last names, and a number outside them is refused: 7 gives "value
// 7 is not in 0..6". A value added after Gold needs the macro's last name moved with it.
enum class ItemType { Weapon = 0, MeleeWeapon = 1, Suit = 2, Tool = 3, Service = 4, Pet = 5, Gold = 6 };
DL_JSON_ENUM(ItemType, ItemType::Weapon, ItemType::Gold)

struct StageItem {
  std::string name;
  engine::Vec2 pos;
  std::string usedItemName;
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("pos", pos);
    v("usedItemName", usedItemName);
  }
};

// The defaults are mostly not empty or zero, so a test can tell a key that was missing, and kept
// its default, from one that was read. The order of the Visit calls is the order of the keys in
// the written text.
struct Model {
  bool initialized = false;
  std::string playerGuid = "guid";
  float audioVolume = 1;
  int balance = 1200;
  ItemType type = ItemType::Suit;
  std::vector<std::string> availableItems = {"M686", "Grenade"};
  std::vector<StageItem> stageItems = {{"ClaymoreMine", {-2, -1.2f}, ""}};
  std::vector<bool> flags;
  std::vector<std::vector<int>> grid;
  template <class V>
  void Visit(V& v) {
    v("initialized", initialized);
    v("playerGuid", playerGuid);
    v("audioVolume", audioVolume);
    v("balance", balance);
    v("type", type);
    v("availableItems", availableItems);
    v("stageItems", stageItems);
    v("flags", flags);
    v("grid", grid);
  }
};

bool operator==(const StageItem& a, const StageItem& b) {
  return a.name == b.name && a.pos == b.pos && a.usedItemName == b.usedItemName;
}
// Floats compare exactly, which the round trip relies on. A field added to Model must be added
// here too, or the round trip would not notice its loss.
bool operator==(const Model& a, const Model& b) {
  return a.initialized == b.initialized && a.playerGuid == b.playerGuid && a.audioVolume == b.audioVolume &&
         a.balance == b.balance && a.type == b.type && a.availableItems == b.availableItems &&
         a.stageItems == b.stageItems && a.flags == b.flags && a.grid == b.grid;
}

}  // namespace game_records

namespace engine {
namespace {

using game_records::ItemType;
using game_records::Model;
using game_records::StageItem;

TEST(JsonDump, AnyDepthDumps) {
  // Built in code: the parser refuses such depths.
  std::string text;
  // Even levels open an object and odd ones an array, so the innermost, 199999, is an array around
  // the 1. The closing loop runs backwards to match.
  for (int i = 0; i < 200000; ++i) text += i % 2 ? "[" : "{\"k\":";
  text += "1";
  for (int i = 200000 - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
  Json deep = 1;
  // Builds from the innermost level outwards, with the same even and odd rule as the text.
  for (int i = 200000 - 1; i >= 0; --i) {
    Json outer = i % 2 ? Json::array() : Json::object();
    if (i % 2) {
      // Moved, not copied: a copy at each level would repeat the whole chain built so far and make
      // the loop quadratic.
      outer.push_back(std::move(deep));
    } else {
      outer["k"] = std::move(deep);
    }
    deep = std::move(outer);
  }
  EXPECT_EQ(DumpJson(deep), text);
  Json parsed;
  std::string error;
  EXPECT_FALSE(ParseJson(text, parsed, &error));
  EXPECT_EQ(error, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  // The second argument is the indent per level. Empty containers stay on one line even when
  // indented.
  EXPECT_EQ(DumpJson(Json::parse(R"({"a":[1,{"b":[]},{}],"c":"x"})"), 1),
            "{\n \"a\": [\n  1,\n  {\n   \"b\": []\n  },\n  {}\n ],\n \"c\": \"x\"\n}");
}

TEST(JsonDump, ExcerptsAreShortAndNameContainersByTypeOnly) {
  struct Case {
    Json value;
    // Null marks the long string, whose expected excerpt is built in the loop.
    const char* excerpt;
  };
  const Case cases[] = {
      {Json::parse("[[[[1]]]]"), "an array of 1 element"},
      {Json::parse(R"({"a":1,"b":2})"), "an object of 2 members"},
      {Json(5000000000LL), "5000000000"},
      {Json("line\nbreak"), "\"line\\nbreak\""},
      {Json(std::string(100, 'x')), nullptr},
  };
  for (const Case& c : cases) {
    const std::string e = JsonExcerpt(c.value);
    if (c.excerpt != nullptr) {
      EXPECT_EQ(e, c.excerpt);
    } else {
      // The opening quote and 59 letters make 60 characters; then the dots follow and the closing
      // quote is dropped.
      EXPECT_EQ(e, "\"" + std::string(59, 'x') + "...");
    }
  }
}

TEST(JsonFloat, DumpsTheFloatsShortText) {
  const std::pair<float, const char*> cases[] = {
      {1.2f, "1.2"},
      {-1.2f, "-1.2"},
      {0.1f, "0.1"},
      {-2.0f, "-2.0"},
      {1e-7f, "1e-07"},
      // Json::dump alone would write 1.0000637000000001 for this one.
      {1.0000637f, "1.0000637"},
  };
  for (const auto& [f, text] : cases) {
    EXPECT_EQ(DumpJson(Json(JsonFloat(f))), text) << text;
  }
  EXPECT_EQ(FloatText(1.2f), "1.2");
  EXPECT_EQ(FloatText(-0.5f), "-0.5");
}

TEST(JsonFloat, TextReadsBackBitForBit) {
  // Random bit patterns over the whole range, plus two floats that a plain
  // double-to-float cast gets wrong by one step.
  std::mt19937 bits(7);
  std::vector<float> floats;
  for (std::uint32_t pattern : {0x15ae43fdu, 0x95ae43fdu, 0x00000001u, 0x7f7fffffu, 0x80000000u}) {
    float f;
    // memcpy carries the bits over unchanged; reading the integer through a float pointer would be
    // undefined behaviour.
    std::memcpy(&f, &pattern, sizeof f);
    floats.push_back(f);
  }
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t pattern = bits();
    float f;
    std::memcpy(&f, &pattern, sizeof f);
    // Infinities and NaN have no JSON number, so such patterns are left out.
    if (std::isfinite(f)) floats.push_back(f);
  }
  for (float f : floats) {
    const std::string text = DumpJson(Json(JsonFloat(f)));
    Json parsed;
    ASSERT_TRUE(ParseJson(text, parsed, nullptr));
    float back = 0;
    ASSERT_TRUE(JsonToFloat(parsed, back)) << text;
    // Compares bytes because == takes 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text << " came back as " << back;
  }
}

TEST(JsonRecord, WritesEveryFieldInDeclarationOrder) {
  Model m;
  m.flags = {true, false};
  m.grid = {{1, 2}, {}};
  // Floats keep a decimal point (1 becomes 1.0), the enum is written as its number, 2 for Suit,
  // and -1.2f keeps its short text.
  EXPECT_EQ(ToJsonText(m),
            R"({"initialized":false,"playerGuid":"guid","audioVolume":1.0,"balance":1200,"type":2,)"
            R"("availableItems":["M686","Grenade"],)"
            R"("stageItems":[{"name":"ClaymoreMine","pos":{"x":-2.0,"y":-1.2},"usedItemName":""}],)"
            R"("flags":[true,false],"grid":[[1,2],[]]})");
  // Visit is not a const method, so a const record takes its own way through ToJson and has to
  // give the same result.
  const Model& constModel = m;
  EXPECT_EQ(ToJson(constModel), ToJson(m));
}

TEST(JsonRecord, RoundTrip) {
  Model m;
  m.initialized = true;
  m.playerGuid = "玩家 \"quoted\"\n";
  m.audioVolume = 0.1f;
  // The smallest int, written as a subtraction because 2147483648 alone does not fit an int.
  m.balance = -2147483647 - 1;
  m.type = ItemType::Gold;
  m.availableItems = {"Grenade", "Grenade", ""};
  m.stageItems = {{"Turret", {1e-7f, 3.5f}, "M686"}, {"Roadblock", {}, ""}};
  m.flags = {false, true, true};
  m.grid = {{}, {7}};
  Model back;
  // Emptied so that equal lists can come from the text alone and not from the defaults.
  back.availableItems.clear();
  back.stageItems.clear();
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(m), back, &error)) << error;
  EXPECT_EQ(back, m);
}

TEST(JsonRecord, MissingKeysKeepDefaultsExtraKeysAreIgnored) {
  Model m;
  std::string error;
  // The list read replaces the default one instead of adding to it, so ClaymoreMine is gone.
  // Inside the new item the same rule holds again: pos has y alone, and x stays 0.
  ASSERT_TRUE(FromJsonText(R"({"balance":5,"future":{"a":1},"stageItems":[{"name":"Saw","pos":{"y":2}}]})", m,
                           &error))
      << error;
  EXPECT_EQ(m.balance, 5);
  EXPECT_EQ(m.playerGuid, "guid");
  EXPECT_EQ(m.audioVolume, 1);
  ASSERT_EQ(m.stageItems.size(), 1u);
  EXPECT_EQ(m.stageItems[0].name, "Saw");
  EXPECT_EQ(m.stageItems[0].pos, (Vec2{0, 2}));
  EXPECT_EQ(m.stageItems[0].usedItemName, "");
}

// Null is accepted for text, also inside a list. It is not a general rule: a null where an object
// belongs, such as pos, is an error in the next test.
TEST(JsonRecord, NullStringReadsAsEmpty) {
  Model m;
  std::string error;
  ASSERT_TRUE(FromJsonText(R"({"playerGuid":null,"availableItems":["a",null]})", m, &error)) << error;
  EXPECT_EQ(m.playerGuid, "");
  EXPECT_EQ(m.availableItems, (std::vector<std::string>{"a", ""}));
}

// The path in a message grows with the nesting: a dot before a key, an index in brackets, as in
// stageItems[1].pos.x. An error at the top level has no path. The integer cases lie one step
// outside the int range on either side.
TEST(JsonRecord, BadValuesAreErrorsNamingTheKeyAndLeaveTheRecordAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"balance":"12"})", "balance: expected integer, got string"},
      {R"({"balance":1.5})", "balance: expected integer, got number"},
      {R"({"balance":2147483648})", "balance: integer 2147483648 is out of range"},
      {R"({"balance":-2147483649})", "balance: integer -2147483649 is out of range"},
      {R"({"initialized":1})", "initialized: expected boolean, got integer"},
      {R"({"audioVolume":"1"})", "audioVolume: expected number, got string"},
      {R"({"audioVolume":1e300})", "audioVolume: number 1e+300 is outside the float range"},
      {R"({"playerGuid":5})", "playerGuid: expected string, got integer"},
      {R"({"type":7})", "type: value 7 is not in 0..6"},
      {R"({"type":"Gold"})", "type: expected integer, got string"},
      {R"({"availableItems":"M686"})", "availableItems: expected array, got string"},
      {R"({"availableItems":["a",3]})", "availableItems[1]: expected string, got integer"},
      {R"({"stageItems":[{},{"pos":{"x":"1"}}]})", "stageItems[1].pos.x: expected number, got string"},
      {R"({"stageItems":[{"pos":null}]})", "stageItems[0].pos: expected object, got null"},
      {R"({"grid":[[1],[2,true]]})", "grid[1][1]: expected integer, got boolean"},
      {R"([1,2])", "expected object, got array"},
  };
  for (const auto& [text, expected] : cases) {
    Model m;
    // Differs from the default 1200, so a reader that reset the record on failure would be caught
    // as well as one that wrote into it.
    m.balance = 42;
    std::string error;
    EXPECT_FALSE(FromJsonText(text, m, &error)) << text;
    EXPECT_EQ(error, expected) << text;
    EXPECT_EQ(m.balance, 42) << text << ": the record is left unchanged";
  }
}

TEST(JsonRecord, ParseErrorsAreReportedNotThrown) {
  Model m;
  std::string error;
  for (const char* text : {"", "{", "{\"balance\":}", "nul", "\xff"}) {
    EXPECT_FALSE(FromJsonText(text, m, &error)) << text;
    EXPECT_EQ(error.rfind("parse error: ", 0), 0u) << error;
  }
  // The same record went through all the failed reads, so this shows that none of them left a
  // trace.
  EXPECT_EQ(m, Model{});
}

TEST(JsonRecord, MalformedUtf8IsWrittenAsReplacementInsteadOfThrowing) {
  // The byte 0xFF cannot occur in UTF-8. It is written as U+FFFD, the bytes EF BF BD, so the
  // original byte does not come back when the text is read.
  StageItem item{"bad\xff", {}, ""};
  EXPECT_EQ(ToJsonText(item),
            "{\"name\":\"bad\xEF\xBF\xBD\",\"pos\":{\"x\":0.0,\"y\":0.0},\"usedItemName\":\"\"}");
}

}  // namespace
}  // namespace engine
