/*
 * Follows a tool from ghost to standing barricade to removal. OnPlace turns it into a tinted
 * trigger that counts what it touches, Placed makes it solid and open to damage, and Hurt or Die
 * takes it away together with its records. Cancel is the other way out, for a ghost that is never
 * set down. Some tests call the trigger handlers by hand to check the counting alone, while one
 * moves the ghost and lets physics make the calls. The campaign record and the fixture's game and
 * player are shared state, so each test fills in the lists it compares.
 */
#include "ToolFixture.h"
#include "campaign/ItemBar.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/Tool.h"

using namespace engine;

namespace {

class ToolTest : public ToolFixture {
 protected:
  // A tool with a solid box and one sprite, as the tool templates make them.
  Tool* MakeTool(Vec2 at, float health = 100) {
    GameObject* o = GameObject::Create("Roadblock");
    // Kept inactive until the collider, the sprite and the health are in place, so that whatever
    // runs on activation meets a complete tool.
    o->SetActive(false);
    o->SetTag("Player");
    o->transform().SetPosition(Vec3{at.x, at.y, 0});
    o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    o->AddComponent<BoxCollider>()->SetSize({1, 1});
    GameObject* sprite = GameObject::Create("Sprite", o);
    sprite->AddComponent<SpriteRenderer>();
    Tool* tool = o->AddComponent<Tool>();
    tool->health = health;
    tool->damageable = true;
    o->SetActive(true);
    return tool;
  }
  // Reads the first sprite only, so the tool must have at least one; MakeTool gives it exactly
  // one.
  static Color Tint(Tool* t) { return t->spriteRenderers[0]->color; }
  GameObject* Thing(const char* tag) {
    GameObject* o = GameObject::Create(tag);
    o->SetTag(tag);
    o->AddComponent<BoxCollider>();
    return o;
  }
};

TEST_F(ToolTest, GhostIgnoresGroundPetsAndRestrictedAreas) {
  Tool* ghost = MakeTool({0, 0});
  ghost->OnPlace();
  EXPECT_TRUE(ghost->col->isTrigger());
  EXPECT_EQ(Tint(ghost), (Color{1, 1, 1, 0.7f}));
  for (const char* tag : {"Ground", "Pet", "PlayerRestrictedArea"}) {
    ghost->OnTriggerEnter(Thing(tag)->GetComponent<Collider>());
    EXPECT_TRUE(ghost->placeable) << tag;
  }
  // The flag alone could stay true by luck; a count of zero shows that the three contacts were
  // never entered, so their later exits have nothing to undo.
  EXPECT_EQ(ghost->contactCount, 0);
}

// Contacts go 0, 1, 2, then 1 and 0. After the first exit one obstacle still overlaps, so a plain
// blocked flag cleared on exit would free the ghost too early.
TEST_F(ToolTest, TwoObstaclesBlockUntilBothLeave) {
  Tool* ghost = MakeTool({0, 0});
  ghost->OnPlace();
  Collider* zombie = Thing("Zombie")->GetComponent<Collider>();
  Collider* other = Thing("Player")->GetComponent<Collider>();
  ghost->OnTriggerEnter(zombie);
  ghost->OnTriggerEnter(other);
  EXPECT_FALSE(ghost->placeable);
  EXPECT_EQ(Tint(ghost), Tool::kBlockedColor);
  ghost->OnTriggerExit(zombie);
  EXPECT_FALSE(ghost->placeable);
  EXPECT_EQ(Tint(ghost), Tool::kBlockedColor);
  ghost->OnTriggerExit(other);
  EXPECT_TRUE(ghost->placeable);
  EXPECT_EQ(Tint(ghost), ghost->onPlaceColor);
}

// The boxes are 1 wide: the standing one covers x -0.5 to 0.5. A ghost at 5 is clear of it, and at
// 0.5 it covers 0 to 1 and overlaps by half. Frames run after each move so that physics can report
// the enter and the exit.
TEST_F(ToolTest, GhostSeesAnotherToolThroughPhysics) {
  Tool* standing = MakeTool({0, 0});
  standing->Placed();
  Tool* ghost = MakeTool({5, 0});
  ghost->OnPlace();
  engine.RunFrames(3);
  EXPECT_TRUE(ghost->placeable);
  ghost->transform().SetPosition(Vec3{0.5f, 0, 0});
  engine.RunFrames(3);
  EXPECT_FALSE(ghost->placeable);
  ghost->transform().SetPosition(Vec3{5, 0, 0});
  engine.RunFrames(3);
  EXPECT_TRUE(ghost->placeable);
}

TEST_F(ToolTest, PlacedToolGetsItsColliderBackAndTurnsWhite) {
  Tool* tool = MakeTool({0, 0});
  tool->OnPlace();
  // This contact never exits, so the ghost is still blocked when it is placed, and the white tint
  // has to come from Placed itself.
  tool->OnTriggerEnter(Thing("Zombie")->GetComponent<Collider>());
  tool->Placed();
  EXPECT_TRUE(tool->placed);
  EXPECT_FALSE(tool->onPlace);
  EXPECT_FALSE(tool->col->isTrigger());
  EXPECT_EQ(Tint(tool), Color::White);
}

TEST_F(ToolTest, BitesGrowWithTheDayOnlyInTheCampaign) {
  // A bite of 20 costs 20 on day 399, 40 on day 400 and 60 on day 600, that is one, two and three
  // times its size. Day 1 stays at the full single bite, and the playground keeps it at 20 even on
  // day 600.
  struct Case {
    int day;
    bool playground;
    float left;
  } cases[] = {{399, false, 80}, {400, false, 60}, {600, false, 40}, {1, false, 80}, {600, true, 80}};
  for (const Case& c : cases) {
    DO::Campaign().day = c.day;
    game->isPlayground = c.playground;
    Tool* tool = MakeTool({0, 0});
    tool->Hurt(20);
    EXPECT_EQ(tool->health, 100) << "an unplaced tool ignores bites";
    tool->Placed();
    tool->Hurt(20);
    EXPECT_EQ(tool->health, c.left) << c.day << (c.playground ? " playground" : "");
    Destroy(tool->gameObject());
  }
}

TEST_F(ToolTest, DeathForgetsOnlyTheFirstRecordAtItsSpot) {
  CampaignModel& c = DO::Campaign();
  // The first two records are only 0.05 apart, so both are close to the tool at x 3. Just the
  // earlier one may go, and just one of the two "Roadblock" names in the available items with it.
  c.stageItems = {{"Roadblock", {3, -1}, ""}, {"Roadblock", {3.05f, -1}, ""}, {"Roadblock", {8, -1}, ""}};
  c.availableItems = {"Roadblock", "Roadblock", "M686"};
  Tool* tool = MakeTool({3, -1}, 10);
  tool->Placed();
  Ref<GameObject> object(tool->gameObject());
  tool->Hurt(30);
  ASSERT_EQ(c.stageItems.size(), 2u);
  EXPECT_EQ(c.stageItems[0].pos.x, 3.05f);
  EXPECT_EQ(c.stageItems[1].pos.x, 8);
  EXPECT_EQ(c.availableItems, (std::vector<std::string>{"Roadblock", "M686"}));
  tool->Hurt(30);  // a dying tool takes no second record with it
  EXPECT_EQ(c.stageItems.size(), 2u);
  // The object outlives its death for a short while: still there after 0.05 s, gone by 0.15 s. The
  // Ref turns false once it is destroyed, which a raw pointer could not show.
  engine.RunGameSeconds(0.05);
  EXPECT_TRUE(object);
  engine.RunGameSeconds(0.1);
  EXPECT_FALSE(object);
}

TEST_F(ToolTest, DeathWithoutARecordOnlyGoesAway) {
  // Same name but 5 units away, so the name alone must not be enough to match a record.
  DO::Campaign().stageItems = {{"Roadblock", {5, 0}, ""}};
  Tool* tool = MakeTool({0, 0});
  tool->Die();
  EXPECT_EQ(DO::Campaign().stageItems.size(), 1u);
}

TEST_F(ToolTest, DeadTurretLeavesTheBarWithItsGun) {
  GameObject* bar = GameObject::Create("ItemListView");
  GameObject::Create("Turret", bar);
  GameObject::Create("Roadblock", bar);
  game->Bar()->itemListView = Ref<GameObject>(bar);
  CampaignModel& c = DO::Campaign();
  // The third field names the gun mounted on the turret. When the turret dies, "MP5" leaves the
  // available items along with "Turret", while the unrelated "M686" stays.
  c.stageItems = {{"Turret", {2, 0}, "MP5"}};
  c.availableItems = {"Turret", "MP5", "M686"};
  Tool* turret = MakeTool({2, 0});
  // Instantiated objects carry this suffix, yet the record and the bar entry say plain "Turret",
  // so the match has to work without it.
  turret->gameObject()->SetName("Turret(Clone)");
  turret->Placed();
  turret->Die();
  engine.RunFrames(1);
  EXPECT_TRUE(c.stageItems.empty());
  EXPECT_EQ(c.availableItems, (std::vector<std::string>{"M686"}));
  ASSERT_EQ(bar->children().size(), 1u);
  EXPECT_EQ(bar->children()[0]->name(), "Roadblock");
}

TEST_F(ToolTest, CancelRestoresTimeAndDropsTheGhost) {
  Tool* ghost = MakeTool({0, 0});
  ghost->OnPlace();
  player->placingTool = Ref<Tool>(ghost);
  game->gameObject()->SetActive(true);
  engine.RunFrames(1);
  // Set after the frame has run, so the scale of 1 checked below can only come from Cancel.
  Time::SetTimeScale(0.5f);
  Ref<GameObject> object(ghost->gameObject());
  ghost->Cancel();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(player->placingTool);
  engine.RunFrames(1);
  EXPECT_FALSE(object);
}

}  // namespace
