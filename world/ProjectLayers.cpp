#include "world/ProjectLayers.h"

#include <string>

#include "engine/physics/Physics.h"

using engine::Physics;

void ProjectLayers::Install() {
  Physics::ResetLayerNames();
  Physics::ResetLayerCollisions();
  // Limbs are slow and shots are rays: no sweeps, which would stall a big wave.
  Physics::continuousPhysics = false;
  Physics::SetLayerName(kPlayer, "Player");
  Physics::SetLayerName(kZombie, "Zombie");
  Physics::SetLayerName(kTool, "Tool");
  Physics::SetLayerName(kVomitGround, "VomitGround");
  Physics::SetLayerName(kZombieStill, "ZombieStill");
  Physics::SetLayerName(kPet, "Pet");
  Physics::SetLayerName(kProjectile, "Projectile");
  for (int k = 0; k < 8; ++k) {
    Physics::SetLayerName(kFirstGround + k, "Ground" + std::to_string(k + 1));
    Physics::SetLayerName(kFirstBody + k, "Body" + std::to_string(k + 1));
  }
  // Lanes: a body layer meets its own lane's ground and its own lane's bodies,
  // nothing of the other lanes. Ground strips never meet each other.
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      Physics::SetLayerCollision(kFirstGround + a, kFirstGround + b, false);
      Physics::SetLayerCollision(kFirstBody + a, kFirstBody + b, a == b);
      Physics::SetLayerCollision(kFirstBody + a, kFirstGround + b, a == b);
    }
    // Lane grounds carry nothing but their own lane's bodies and the drops that land there.
    for (int other : {kDefault, kPlayer, kZombie, kTool, kZombieStill, kPet, kProjectile})
      Physics::SetLayerCollision(kFirstGround + a, other, false);
    // A zombie's root area meets the player and the tools it bites, not the limbs
    // of the crowd around it: those pairs were most of a big wave's physics cost.
    for (int root : {kZombie, kZombieStill}) Physics::SetLayerCollision(root, kFirstBody + a, false);
  }
  for (int a : {kZombie, kZombieStill})
    for (int b : {kZombie, kZombieStill}) Physics::SetLayerCollision(a, b, false);
}
