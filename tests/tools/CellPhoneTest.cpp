/*
 * Tests the thrown phone at two levels. The first group builds phones, zombies and a small item
 * bar by hand and either calls the collision handler directly or moves the phone, so that bounce
 * times and the distance to the player are exact. The second group loads the real campaign screen
 * and throws the phone from its bar. Both judge the result by the captured game events and by the
 * count and colour on the bar button, so capturing must be on before a phone acts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "ToolFixture.h"
#include "campaign/ItemBar.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "state/GameEvents.h"
#include "tools/CellPhone.h"

using namespace engine;

namespace {

class CellPhoneTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    GameEvents::CaptureInMemory(true);
  }
  void TearDown() override {
    GameEvents::CaptureInMemory(false);
    ToolFixture::TearDown();
  }
  // Gravity is off, so the phone stays at height 2 instead of falling. CellPhone is added last,
  // when the body and collider it goes with are already on the object.
  CellPhone* Throw(float x) {
    GameObject* o = GameObject::Create("CellphoneThrown");
    o->transform().SetPosition(Vec3{x, 2, 0});
    o->AddComponent<Rigidbody>()->SetGravityScale(0);
    o->AddComponent<CircleCollider>()->SetRadius(0.1f);
    return o->AddComponent<CellPhone>();
  }
  Zombie* Standing(float x) {
    Zombie* z = MakeZombie(x);
    z->gameObject()->AddComponent<Animator>();
    z->animator = Ref<Animator>(z->gameObject()->GetComponent<Animator>());
    return z;
  }
  // Searches the raw text of the captured lines, so it depends on the field being written without
  // a space after the colon. The closing quote in the pattern keeps a name from matching a longer
  // one that begins with it.
  static int Count(const std::string& event) {
    const auto& lines = GameEvents::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("\"event\":\"" + event + "\"") != std::string::npos;
    }));
  }
};

TEST_F(CellPhoneTest, ASecondPhoneReplacesTheFirst) {
  // The first phone is held by a Ref because it is due to be destroyed: the Ref then tests false,
  // where a raw pointer would dangle.
  Ref<CellPhone> first(Throw(5));
  CellPhone* second = Throw(6);
  engine.RunFrames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(CellPhone::Instance(), second);
}

TEST_F(CellPhoneTest, BouncesWithinFiveSecondsKnockTheStreetDownOnce) {
  Zombie* a = Standing(4);
  Zombie* b = Standing(7);
  CellPhone* phone = Throw(5);
  engine.RunFrames(1);
  // Bounces at 0 s and 3 s: one knock-down; at 6 s (5 s after the first): another.
  for (float wait : {0.0f, 3.0f, 3.0f}) {
    // The bounce at 3 s must not restart the five seconds: if it did, the one at 6 s would come
    // only 3 s later and the count would stay at 1. An empty Collision is enough, as the handler
    // is called without any real contact.
    engine.RunGameSeconds(wait);
    phone->OnCollisionEnter(Collision{});
  }
  EXPECT_EQ(Count("phoneCrash"), 2);
  // Looks at the last captured line only, so this holds as long as no other event follows the
  // second crash.
  EXPECT_NE(GameEvents::lines().back().find("\"knocked\":2"), std::string::npos);
  EXPECT_TRUE(a->isResting || b->isResting);
}

TEST_F(CellPhoneTest, PickingItUpGivesTheBarButtonBackOnlyInACampaignDay) {
  for (bool playground : {false, true}) {
    SCOPED_TRACE(playground ? "playground" : "campaign");
    game->isPlayground = playground;
    GameObject* bar = GameObject::Create("ItemList");
    GameObject* button = GameObject::Create("Cellphone", bar);
    // Each round starts from an empty button, red with a 0, so a phone given back shows as a
    // change to 1 and the usable colour, while the playground must leave both as they were set
    // here.
    button->AddComponent<Image>()->color = ItemBar::kEmpty;
    GameObject* count = GameObject::Create("Count", button);
    count->AddComponent<Text>()->text = "0";
    game->Bar()->itemListView = Ref<GameObject>(bar);

    Ref<CellPhone> phone(Throw(player->transform().position().x + 3));
    engine.RunFrames(2);
    ASSERT_TRUE(phone);  // out of reach
    phone->transform().SetPosition(player->transform().position() + Vec3{0.3f, 0, 0});
    engine.RunFrames(2);
    EXPECT_FALSE(phone);
    EXPECT_EQ(count->GetComponent<Text>()->text, playground ? "0" : "1");
    EXPECT_EQ(button->GetComponent<Image>()->color.r, playground ? ItemBar::kEmpty.r : ItemBar::kUsable.r);
    // Clears the way for the next round, which builds its own ItemList.
    Destroy(bar);
  }
}

}  // namespace

namespace {

class CellPhoneDayTest : public GameFixture {};

// The real throw from the item bar: the phone leaves the hand, lands, knocks the
// street down, lies there until the player walks over it, and comes back to the bar.
TEST_F(CellPhoneDayTest, AThrownPhoneLandsKnocksDownAndIsPickedUpAgain) {
  DO::NewCampaign();
  DO::Campaign().availableItems.push_back("Cellphone");
  engine.screens().Load("CampaignGame");
  engine.RunGameSeconds(1);  // before the first wave: nothing stands between the player and the road
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  Player* player = game->player.get();
  GameObject* bar = game->ItemBarView();
  ASSERT_NE(bar, nullptr);
  int index = -1;
  // ThrownItem takes a position along the bar, so the phone's place is looked up by name rather
  // than assumed. The same index finds the button again at the end.
  for (size_t i = 0; i < bar->children().size(); ++i)
    if (bar->children()[i]->name() == "Cellphone") index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  const Vec3 stand = player->transform().position();
  player->ThrownItem(index);
  engine.RunGameSeconds(3);
  Ref<CellPhone> phone(CellPhone::Instance());
  ASSERT_TRUE(phone) << "the phone was picked up at once, or never thrown";
  ASSERT_EQ(Events("phoneCrash").size(), 1u);  // its landing
  // Being further away than the pick-up distance explains why the phone is still lying there after
  // 3 s.
  EXPECT_GT((phone->transform().position() - stand).xy().Length(), CellPhone::kPickupDistance);
  EXPECT_EQ(DO::Campaign().availableItems.back(), "Cellphone");  // not used up
  // The player walks over it.
  for (int f = 0; f < 600 && phone; ++f) {
    // The phone's x is read afresh in each frame, while the height stays the one the player stood
    // at. The loop gives up after 600 frames, 10 s of game time.
    player->transform().SetPosition(Vec3{phone->transform().position().x, stand.y, 0});
    engine.Frame(1.0f / 60);
  }
  EXPECT_FALSE(phone);
  EXPECT_EQ(Events("phonePickedUp").size(), 1u);
  GameObject* button = bar->children()[static_cast<size_t>(index)];
  EXPECT_EQ(button->Find("Count")->GetComponent<Text>()->text, "1");
}

}  // namespace
