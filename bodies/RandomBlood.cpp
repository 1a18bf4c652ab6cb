/*
 * Does all its work once in Awake: a random sprite and a random point on the gradient go to the
 * renderer, then the component removes itself and leaves the object in place.
 */
#include "bodies/RandomBlood.h"

#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

void RandomBlood::RemapRefs(const CloneMap& map) {
  map.Remap(sr);
}

void RandomBlood::Awake() {
  SpriteRenderer* renderer = sr ? sr.get() : gameObject()->GetComponent<SpriteRenderer>();
  Random& rng = Random::Global();
  if (renderer && !sprites.empty()) renderer->sprite = sprites[rng.Range(0, int(sprites.size()))];
  color = colors.Evaluate(rng.Value());
  colorA = color.a;
  if (renderer) renderer->color = color;
  Destroy(this);
}
