/*
 * Builds a stack of horizontal ground strips and answers questions about them by height and layer.
 * Awake fills a static list that the static queries read, so they describe the Ground that woke
 * last. Queries skip strips whose reference has gone null, and the band and spacing come from the
 * strips' actual positions.
 */
#include "world/Ground.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "world/ProjectLayers.h"

using namespace engine;

void Ground::Awake() {
  groundColliders.clear();
  const GameObject* prefab = Templates::Get(groundColliderPrefab);
  const int n = groundTotal;
  const float h = groundHeight;
  // Dividing by one more than the lane count leaves a gap at both ends: 2.5 / 9 is about 0.278, so
  // eight lanes lie from 0.278 to 2.222 below this object.
  const float step = h / static_cast<float>(n + 1);
  Vec3 origin = transform().position();
  for (int i = 1; i <= groundTotal; ++i) {
    GameObject* strip = prefab ? Templates::Instantiate(*prefab, gameObject())
                               : GameObject::Create("Ground" + std::to_string(i), gameObject());
    strip->transform().SetPosition(Vec3{origin.x, origin.y - step * static_cast<float>(i), 0});
    int layer = Physics::NameToLayer("Ground" + std::to_string(i));
    if (layer < 0) {
      Log::Info("Ground: no layer named Ground" + std::to_string(i) + "; lane left on its template's layer");
    } else {
      strip->SetLayer(layer);
      for (GameObject* child : strip->children()) child->SetLayer(layer);
    }
    groundColliders.emplace_back(strip);
  }
}

GameObject* Ground::LaneAtOrBelow(float y) {
  GameObject* best = nullptr;
  float bestY = 0;
  for (auto& ref : groundColliders) {
    GameObject* strip = ref.get();
    if (!strip) continue;
    float sy = strip->transform().position().y;
    // Keeps the highest strip not above y; the small tolerance accepts a y that rounding put just
    // under its lane. With the object at 0, y = -0.5 passes over lane 1 (-0.278) and picks lane 2
    // (-0.556).
    if (sy <= y + 1e-4f && (!best || sy > bestY)) {
      best = strip;
      bestY = sy;
    }
  }
  return best;
}

GameObject* Ground::RandomLane() {
  if (groundColliders.empty()) return nullptr;
  return groundColliders[Random::Global().Range(0, static_cast<int>(groundColliders.size()))].get();
}

bool Ground::IsLaneStrip(const engine::GameObject& o) {
  return o.CompareTag("Ground") && o.layer() >= ProjectLayers::kFirstGround &&
         o.layer() < ProjectLayers::kFirstGround + groundTotal;
}

Ground::Band Ground::LaneBand(Band fallback) {
  bool any = false;
  Band band;
  for (const Ref<GameObject>& ref : groundColliders) {
    const GameObject* strip = ref.get();
    if (!strip) continue;
    const float y = strip->transform().position().y;
    // The first live strip sets both ends, so Band's zero defaults never stretch the result.
    band.bottom = any ? std::min(band.bottom, y) : y;
    band.top = any ? std::max(band.top, y) : y;
    any = true;
  }
  return any ? band : fallback;
}

float Ground::LaneSpacing(float fallback) {
  int lanes = 0;
  for (const Ref<GameObject>& ref : groundColliders)
    if (ref) ++lanes;
  if (lanes < 2) return fallback;
  const Band band = LaneBand({});
  // Eight lanes have seven gaps: 1.944 / 7 gives back 0.278.
  return (band.top - band.bottom) / static_cast<float>(lanes - 1);
}

bool Ground::OnRow(int groundLayer, float y) {
  for (const Ref<GameObject>& ref : groundColliders) {
    const GameObject* strip = ref.get();
    // With the default spacing the reach is 0.65 * 0.278, about 0.18 either way, so neighbouring
    // rows overlap and a height can be on two of them.
    if (strip && strip->layer() == groundLayer)
      return std::fabs(y - strip->transform().position().y) <= kRowReach * LaneSpacing(groundHeight);
  }
  return false;
}
