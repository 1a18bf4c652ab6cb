#include "world/ProjectLayers.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"

using engine::Physics;

namespace {

using P = ProjectLayers;

constexpr uint32_t Bit(int layer) {
  return 1u << layer;
}
constexpr uint32_t kGrounds = 0xffu << P::kFirstGround;
constexpr uint32_t kBodies = 0xffu << P::kFirstBody;
constexpr uint32_t kRoots = Bit(P::kZombie) | Bit(P::kZombieStill);
constexpr uint32_t kPlayerAll = Bit(P::kPlayer) | Bit(P::kPlayerParts) | Bit(P::kKick);

enum class Rule : uint8_t {
  Meet,      // every layer of `a` meets every layer of `b`
  Apart,     // none does
  SameLane,  // lane k's layer of `a` meets lane k's layer of `b` only (both lane groups)
};

struct Pair {
  uint32_t a, b;
  Rule rule;
  const char* purpose;
};

// Pairs of layers not listed meet (the physics default). Later rows win.
constexpr Pair kMatrix[] = {
    {kBodies, kBodies, Rule::SameLane, "a lane's limbs push each other; the other lanes' crowds pass by"},
    {kBodies, kGrounds, Rule::SameLane,
     "a lane's bodies stand on their own strip and fall through the others"},
    {kGrounds, kGrounds, Rule::Apart, "strips never touch each other"},
    {kGrounds, Bit(P::kDefault) | kPlayerAll | kRoots | Bit(P::kTool) | Bit(P::kPet) | Bit(P::kProjectile),
     Rule::Apart, "lane grounds carry their own lane's bodies and the drops that land there, nothing else"},
    {kRoots, kBodies, Rule::Apart, "a zombie's root area bites the player and tools, not the crowd's limbs"},
    {kRoots, kRoots, Rule::Apart, "zombies walk through each other"},
    {Bit(P::kPlayer), kRoots, Rule::Meet, "the bite area: a zombie touching it attacks the player"},
    {Bit(P::kPlayer), kBodies, Rule::Apart, "nothing reacts to a limb in the bite area"},
    {Bit(P::kPlayerParts), kRoots | kBodies, Rule::Apart,
     "the player's limbs and ground sensor are triggers the crowd ignores"},
    {Bit(P::kKick), kBodies, Rule::Meet, "the kick knocks down the zombie whose limb it touches"},
    {Bit(P::kKick), kRoots, Rule::Apart, "zombie roots react to the bite area only"},
    {kPlayerAll, kPlayerAll, Rule::Apart, "the player's own parts never report each other"},
    {Bit(P::kScenery), ~(Bit(P::kPlayer) | Bit(P::kZombie)), Rule::Apart,
     "the street's dressing answers whoever walks by (the player, a walker) and nothing in a fight"},
};

void Apply(const Pair& p) {
  for (int a = 0; a < Physics::kLayerCount; ++a) {
    if (!(p.a & Bit(a))) continue;
    for (int b = 0; b < Physics::kLayerCount; ++b) {
      if (!(p.b & Bit(b))) continue;
      const bool sameLane = (a - P::kFirstGround) % 8 == (b - P::kFirstGround) % 8;
      Physics::SetLayerCollision(a, b, p.rule == Rule::Meet || (p.rule == Rule::SameLane && sameLane));
    }
  }
}

}  // namespace

void ProjectLayers::Install() {
  Physics::ResetLayerNames();
  Physics::ResetLayerCollisions();
  // Limbs are slow and shots are rays: no sweeps, which would stall a big wave.
  Physics::continuousPhysics = false;
  Physics::SetLayerName(kPlayerParts, "PlayerParts");
  Physics::SetLayerName(kKick, "Kick");
  Physics::SetLayerName(kPlayer, "Player");
  Physics::SetLayerName(kZombie, "Zombie");
  Physics::SetLayerName(kTool, "Tool");
  Physics::SetLayerName(kVomitGround, "VomitGround");
  Physics::SetLayerName(kZombieStill, "ZombieStill");
  Physics::SetLayerName(kPet, "Pet");
  Physics::SetLayerName(kProjectile, "Projectile");
  Physics::SetLayerName(kScenery, "Scenery");
  for (int k = 0; k < 8; ++k) {
    Physics::SetLayerName(kFirstGround + k, "Ground" + std::to_string(k + 1));
    Physics::SetLayerName(kFirstBody + k, "Body" + std::to_string(k + 1));
  }
  for (const Pair& p : kMatrix) Apply(p);
  Physics::SetClassCollision(kPosedLimb, kLimpLimb, false);
  // Each lane (its ground strip and its bodies) meets no other lane: the simulation
  // keeps the lanes apart, so a crowd on one costs the others nothing.
  std::vector<uint32_t> lanes;
  for (int k = 0; k < 8; ++k) lanes.push_back(Bit(kFirstGround + k) | Bit(kFirstBody + k));
  Physics::SetLayerGroups(std::move(lanes));
}
