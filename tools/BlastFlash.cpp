/*
 * Drives one sprite's size and opacity from a single progress value: elapsed time divided by
 * `seconds`, capped at 1.
 */
#include "tools/BlastFlash.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

using namespace engine;

void BlastFlash::Start() {
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) alpha_ = sr->color.a;
  transform().SetLocalScale({startScale, startScale, 1});
}

void BlastFlash::Update() {
  age_ += Time::deltaTime();
  // With `seconds` at 0 or below, the first Update jumps to the end state instead of dividing by
  // zero.
  const float t = seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
  // Ease-out: at half time 1 - 0.5 * 0.5 = 0.75 of the growth is done, so 0.4 to 1.6 stands at
  // 1.3.
  const float s = startScale + (endScale - startScale) * (1 - (1 - t) * (1 - t));
  transform().SetLocalScale({s, s, 1});
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->color.a = alpha_ * (1 - t);
  if (t >= 1 && destroyWhenDone) {
    destroyWhenDone = false;
    Destroy(gameObject());
  }
}
