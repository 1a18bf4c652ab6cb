#include "bodies/Body.h"

#include "creatures/Zombie.h"
#include "engine/scene/GameObject.h"
#include "world/Ground.h"

void Body::SetColliderLayer(int groundLayer) {
  const int bodyLayer = groundLayer + Ground::groundTotal;
  for (engine::GameObject* limb : gameObject()->children()) limb->SetLayerRecursively(bodyLayer);
}

void Body::Die() {
  if (isDead) return;
  isDead = true;
  if (Zombie* z = gameObject()->GetComponentInParent<Zombie>()) z->Die();
}
