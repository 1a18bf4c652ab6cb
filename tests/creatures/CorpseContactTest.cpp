// A corpse in a crowd: its limbs lie among the living without pairing with their
// animated limbs, while walkers still trample and shove it with their feet.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "tests/creatures/ZombieFixture.h"

using namespace engine;

namespace {

// Notes every collider a limb starts touching.
class TouchLog : public ComponentT<TouchLog> {
 public:
  std::vector<Ref<Collider>>* out = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    if (out && c.collider) out->emplace_back(c.collider);
  }
};

class CorpseContactTest : public ZombieFixture {
 protected:
  static constexpr int kLane = 2;

  void SetUp() override {
    ZombieFixture::SetUp();
    GameObject* lane = GameObject::Create("Lane");
    lane->SetTag("Ground");
    lane->SetLayer(ProjectLayers::kFirstGround + kLane);
    lane->AddComponent<BoxCollider>()->SetSize({100, 0.1f});
    player->transform().SetPosition(Vec2{-30, 0});  // far off: the walkers walk, nobody bites
  }

  Zombie* OnLane(float x) {
    Zombie* z = Spawn("ZombieWalking", x);
    if (z) z->body->SetColliderLayer(ProjectLayers::kFirstGround + kLane);
    return z;
  }

  /// Kills `z`; its limbs, which outlive the body component.
  std::vector<Ref<GameObject>> Kill(Zombie* z) {
    std::vector<Ref<GameObject>> limbs;
    for (auto& ref : z->body->bodyParts)
      if (BodyPart* part = ref.get()) {
        part->gameObject()->AddComponent<TouchLog>()->out = &touched_;
        limbs.emplace_back(part->gameObject());
      }
    z->body->Die();
    return limbs;
  }

  /// Names of the living limbs of `z` that the corpse's limbs touched.
  std::set<std::string> TouchedLimbsOf(Zombie* z) const {
    std::set<std::string> names;
    for (const Ref<Collider>& c : touched_)
      if (Collider* col = c.get())
        if (col->gameObject()->GetComponentInParent<Zombie>() == z) names.insert(col->gameObject()->name());
    return names;
  }

  static float MeanX(const std::vector<Ref<GameObject>>& limbs) {
    float sum = 0;
    int n = 0;
    for (const Ref<GameObject>& limb : limbs)
      if (GameObject* o = limb.get()) sum += o->transform().position().x, ++n;
    return n ? sum / float(n) : 0;
  }

  std::vector<Ref<Collider>> touched_;
};

// A zombie shot dead inside a walker falls through everything of it but its feet.
TEST_F(CorpseContactTest, ACorpsePassesThroughTheLivingLimbsItFallsAmong) {
  Zombie* living = OnLane(4);
  Zombie* dead = OnLane(4.1f);
  ASSERT_TRUE(living && dead);
  living->speed = living->realSpeed = living->body->speed = 0;  // it stays where the corpse falls
  const std::vector<Ref<GameObject>> corpse = Kill(dead);
  Run(1.5);
  const std::set<std::string> limbs = TouchedLimbsOf(living);
  for (const std::string& name : limbs)
    EXPECT_EQ(name, "CalfRb") << "the corpse paired with a living " << name;
  // The corpse lies on its lane's ground, not fallen through it.
  for (const Ref<GameObject>& limb : corpse)
    if (GameObject* o = limb.get()) {
      EXPECT_GT(o->transform().position().y, -0.3f) << o->name();
    }
}

// A walker that walks into a corpse lying ahead of it pushes it along.
TEST_F(CorpseContactTest, AWalkerShovesACorpseLyingInItsWay) {
  Zombie* dead = OnLane(2);
  ASSERT_NE(dead, nullptr);
  const std::vector<Ref<GameObject>> corpse = Kill(dead);
  Run(0.8);  // it has fallen and lies still
  const float lying = MeanX(corpse);
  Zombie* walker = OnLane(3.2f);
  ASSERT_NE(walker, nullptr);
  Run(3);
  EXPECT_LT(MeanX(corpse), lying - 0.1f) << "the walker passed through the corpse";
  EXPECT_FALSE(TouchedLimbsOf(walker).empty());
}

}  // namespace
