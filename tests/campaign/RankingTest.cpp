/*
 * Feeds ranking lists as JSON text to the on-screen view and finished campaigns to the local
 * store, then checks what comes out. DrawListView turns the text into row objects, whose labels,
 * flag sprites and colours are read back by path. Record files a campaign under a preference key,
 * Rows reads the list back, and Load draws a stored list in the view. Record, Rows and the test
 * bodies share one preference store, so the order of calls within a test matters.
 */
#include "campaign/CountryFlags.h"
#include "campaign/Ranking.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BetweenDaysScreens.h"
#include "state/LocalRanking.h"
#include "tests/campaign/BetweenFixture.h"

using namespace engine;

namespace {

class RankingTest : public BetweenFixture {
 protected:
  void SetUp() override {
    BetweenFixture::SetUp();
    Open("CampaignShop");  // any screen with a canvas to hang the view on
    GameObject* canvas = GameObject::FindByName("Canvas");
    ranking = BetweenDaysScreens::BuildRankingView(canvas, 0, 0, 600, 400, "");
    loop.Frame(1.0f / 60);
  }
  // Rows replaced by a redraw can still be among the children, marked for destruction, so they are
  // skipped and the count is right even before the next frame.
  std::vector<GameObject*> Rows() {
    std::vector<GameObject*> out;
    for (GameObject* r : ranking->listView->children())
      if (!r->destroyPending()) out.push_back(r);
    return out;
  }
  static std::string At(GameObject* row, const char* path) {
    return row->Find(path)->GetComponent<Text>()->text;
  }
  static Color Background(GameObject* row) { return row->GetComponent<Image>()->color; }
  // The values go into the JSON unescaped: a caller who wants a control character writes its JSON
  // escape, and a bare quote would break the text.
  static std::string Row(const std::string& guid, const std::string& name, const std::string& flag,
                         int income) {
    return R"({"playerGuid":")" + guid + R"(","playerName":")" + name + R"(","day":"3","flag":")" + flag +
           R"(","totalIncome":)" + std::to_string(income) + "}";
  }
  Ranking* ranking = nullptr;
};

TEST_F(RankingTest, ControlCharactersInANameShowAsPicturesAndKeepTheRowWhole) {
  // The doubled backslashes reach the parser as JSON escapes, so the name really holds a newline
  // and a bell. Each control character becomes one U+FFFD.
  ranking->DrawListView(R"({"data":[)" + Row("a", "An\\nn\\u0007", "U\\tS", 5) + "]}");
  std::vector<GameObject*> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(At(rows[0], "Name"), "An\uFFFDn\uFFFD");
  EXPECT_EQ(At(rows[0], "Flag/Code"), "U\uFFFDS");
}

TEST_F(RankingTest, RowsAlternateAndThePlayersOwnRowStandsOut) {
  const std::string me = DO::Player().playerGuid;
  // Ranks count from 1, so index 0 is an odd row. The player sits at index 1 to show that the
  // player colour wins over the even one.
  ranking->DrawListView(R"({"data":[)" + Row("a", "Ann", "US", 1234567) + "," + Row(me, "Me", "de", 500) +
                        "," + Row("c", "Cy", "", 20) + "," + Row("d", "Di", "zz", 10) + "]}");
  std::vector<GameObject*> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(At(rows[0], "Ranking"), "1");
  EXPECT_EQ(At(rows[0], "Income"), "$1,234,567");
  EXPECT_EQ(At(rows[0], "Flag/Code"), "US");
  EXPECT_EQ(rows[0]->Find("Flag/Image")->GetComponent<Image>()->sprite, "Flags/us");
  EXPECT_EQ(rows[2]->Find("Flag/Image")->GetComponent<Image>()->sprite, "Flags/Default");
  EXPECT_EQ(rows[3]->Find("Flag/Image")->GetComponent<Image>()->sprite, "Flags/Default");
  EXPECT_EQ(Background(rows[0]), ranking->oddRowColor);
  EXPECT_EQ(Background(rows[1]), ranking->playerRowColor);  // an even row, but the player's
  EXPECT_EQ(Background(rows[2]), ranking->oddRowColor);
  EXPECT_EQ(Background(rows[3]), ranking->evenRowColor);
  EXPECT_FALSE(ranking->loadingView->activeSelf());

  ranking->DrawListView(R"({"data":[)" + Row("x", "Xu", "cn", 1) + "]}");  // drawing again replaces the rows
  loop.Frame(1.0f / 60);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(At(Rows()[0], "Name"), "Xu");
}

TEST_F(RankingTest, HostileTextsShowAsTypedAndBadListsKeepLoading) {
  // The third name has 18 characters of three UTF-8 bytes each and is cut after 16, like the Latin
  // one, so the limit counts characters and not bytes.
  ranking->DrawListView(R"({"data":[)" + Row("a", "<color=#f00><size=300>BIG</size></color>", "<b>", 1) +
                        "," + Row("b", "Abcdefghijklmnopqrstuvwxyz0123456789", "US", 2) + "," +
                        Row("c", "张伟张伟张伟张伟张伟张伟张伟张伟张伟", "CN", 3) + "]}");
  std::vector<GameObject*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  Text* name = rows[0]->Find("Name")->GetComponent<Text>();
  EXPECT_FALSE(name->richText);
  EXPECT_EQ(name->text, Ranking::Cut("<color=#f00><size=300>BIG</size></color>", Ranking::kMaxNameLength));
  EXPECT_EQ(At(rows[1], "Name"), "Abcdefghijklmnop…");
  EXPECT_EQ(At(rows[2], "Name"), "张伟张伟张伟张伟张伟张伟张伟张伟…");

  for (const char* bad :
       {"not json", R"({"data": "rows"})", R"({"data":[{"totalIncome":"lots"}]})", "[1,2]"}) {
    Log::Capture log;
    // The good list hid the loading view, so it is shown again before each bad one; otherwise the
    // check below could not tell that DrawListView left it alone.
    ranking->loadingView->SetActive(true);
    ranking->DrawListView(bad);
    EXPECT_TRUE(log.Contains("ranking: the list does not read")) << bad;
    EXPECT_TRUE(ranking->loadingView->activeSelf()) << bad;
    EXPECT_EQ(Rows().size(), 3u) << bad;
  }
}

TEST_F(RankingTest, FlagsAreFoundWithoutRegardToCase) {
  CountryFlags flags;
  flags.defaultSprite = "Flags/Default";
  // The sprite names differ in case, so folding the code alone would not do: de must find Flags/DE
  // just as US finds Flags/us.
  flags.spriteList = {"Flags/us", "Flags/DE"};
  struct Case {
    const char* code;
    const char* sprite;
  };
  for (Case k : {Case{"US", "Flags/us"}, Case{"us", "Flags/us"}, Case{"de", "Flags/DE"},
                 Case{"", "Flags/Default"}, Case{"xx", "Flags/Default"}})
    EXPECT_EQ(flags.GetSprite(k.code), k.sprite) << k.code;
}

TEST_F(RankingTest, FinishedRunsAreKeptBestFirstInTwoLists) {
  auto run = [](const char* guid, int day, int income, int goldUsed) {
    CampaignModel c;
    c.campaignGuid = guid;
    c.playerGuid = "p";
    c.playerName = std::string("Run ") + guid;
    c.day = day;
    c.totalIncome = income;
    c.goldUsed = goldUsed;
    return c;
  };
  // The locale is set only while the first runs are recorded and is gone before Rows is called, so
  // the BR seen below was stored with the row by Record.
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  LocalRanking::Record(run("a", 3, 900, 0));
  LocalRanking::Record(run("b", 7, 5000, 0));
  LocalRanking::Record(run("c", 9, 8000, 40));
  LocalRanking::Record(run("a", 2, 100, 0));  // the same run again, worse: the better stays
  unsetenv("LC_ALL");
  std::vector<LocalRankingRow> plain = LocalRanking::Rows("");
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].campaignGuid, "b");
  EXPECT_EQ(plain[1].totalIncome, 900);
  EXPECT_EQ(plain[0].flag, "BR");
  ASSERT_EQ(LocalRanking::Rows("gold").size(), 1u);
  EXPECT_EQ(LocalRanking::Rows("gold")[0].day, 9);

  // With the 5000 and 900 runs the plain list is offered kMaxRows + 7 runs. The seven lowest drop
  // out, 900 and 1000 to 1005, which leaves 1006 last.
  for (int i = 0; i < LocalRanking::kMaxRows + 5; ++i)
    LocalRanking::Record(run(("r" + std::to_string(i)).c_str(), 1, 1000 + i, 0));
  plain = LocalRanking::Rows("");
  ASSERT_EQ(plain.size(), static_cast<size_t>(LocalRanking::kMaxRows));
  EXPECT_EQ(plain.front().totalIncome, 5000);
  EXPECT_EQ(plain.back().totalIncome, 1006);  // the lowest fell off

  ranking->Load("gold");
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(At(Rows()[0], "Day"), "9");
  EXPECT_EQ(At(Rows()[0], "Name"), "Run c");
}

TEST_F(RankingTest, ADamagedStoredListIsSetAsideAndTheGameGoesOn) {
  prefs->SetString(LocalRanking::kPlainKey, "{\"rows\": [garbage");
  Log::Capture log;
  // Reading the list is what moves the broken text to the .damaged key; the caller just gets an
  // empty list.
  EXPECT_TRUE(LocalRanking::Rows("").empty());
  EXPECT_TRUE(log.Contains("does not read"));
  EXPECT_EQ(prefs->GetString(std::string(LocalRanking::kPlainKey) + ".damaged"), "{\"rows\": [garbage");
  CampaignModel c;
  c.campaignGuid = "z";
  c.totalIncome = 10;
  LocalRanking::Record(c);
  EXPECT_EQ(LocalRanking::Rows("").size(), 1u);
  // A later damaged list is kept beside the first, never over it.
  prefs->SetString(LocalRanking::kPlainKey, "{\"rows\": 7}");
  // This text is valid JSON, but rows is a number: a wrong shape counts as damage too.
  EXPECT_TRUE(LocalRanking::Rows("").empty());
  EXPECT_EQ(prefs->GetString(std::string(LocalRanking::kPlainKey) + ".damaged"), "{\"rows\": [garbage");
  EXPECT_EQ(prefs->GetString(std::string(LocalRanking::kPlainKey) + ".damaged-2"), "{\"rows\": 7}");
}

TEST_F(RankingTest, TheCountryComesFromTheLocaleName) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // The code is what stands between the underscore and a dot or at sign, in upper case. The digits
  // of es_419 are no country, so they give an empty code, as a missing part does.
  for (Case k :
       {Case{"en_US.UTF-8", "US"}, Case{"de_AT", "AT"}, Case{"zh_cn.GB2312", "CN"}, Case{"sr_RS@latin", "RS"},
        Case{"C", ""}, Case{"POSIX", ""}, Case{"en_", ""}, Case{"es_419.UTF-8", ""}})
    EXPECT_EQ(LocalRanking::CountryOf(k.locale), k.code) << k.locale;
}

}  // namespace
