/*
 * Moves the player along x by the horizontal axis and, with a short cooldown, from lane to lane by
 * the vertical one. A lane change only alters the number; SnapToLane then limits it and takes the
 * height from that lane's ground strip.
 */
#include "player/PlayerStandIn.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "world/Ground.h"

using namespace engine;

void PlayerMover::Start() { SnapToLane(); }

void PlayerMover::SnapToLane() {
  if (Ground::groundColliders.empty()) return;
  // Lanes count from 1, the strips from 0. Stepping up from lane 1 gives 0, which returns to 1.
  lane = std::clamp(lane, 1, static_cast<int>(Ground::groundColliders.size()));
  GameObject* strip = Ground::groundColliders[lane - 1].get();
  if (!strip) return;
  Vec3 p = transform().position();
  p.y = strip->transform().position().y;
  transform().SetPosition(p);
}

void PlayerMover::Update() {
  if (Player* p = gameObject()->GetComponent<Player>(); p && p->isDead) return;
  float h = Input::GetAxis("Horizontal");
  float v = Input::GetAxis("Vertical");
  float dt = Time::deltaTime();
  // Walking left is a fifth slower: the player backs away facing the horde.
  float s = h < 0 ? speed * 0.8f : speed;
  transform().Translate({h * s * dt, 0});
  laneCooldown_ -= dt;
  if (laneCooldown_ <= 0 && (v > 0.5f || v < -0.5f)) {
    lane += v > 0 ? -1 : 1;  // up is lane 1, the furthest
    // Holding the key moves about five lanes a second.
    laneCooldown_ = 0.18f;
    SnapToLane();
  }
}
