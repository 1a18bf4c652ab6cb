/*
 * Lets a thrown object bounce with sounds until physics puts its body to sleep, then swaps it for
 * a blast. Collisions affect nothing but sound; the explosion comes solely from the sleep check in
 * FixedUpdate. The script's object and its parent are handled as a pair, moved apart at the start
 * and removed together at the end.
 */
#include "tools/DuckGrenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

using namespace engine;

void DuckGrenade::RemapRefs(const CloneMap& map) {
  map.Remap(rigidBody);
  map.Remap(explosion);
  map.Remap(audioSource);
}

void DuckGrenade::Start() {
  GameObject* parent = gameObject()->parent();
  if (parent) gameObject()->SetLayer(parent->layer());
  if (AudioSource* src = audioSource.get(); src && !startAudioClips.empty())
    src->PlayOneShot(startAudioClips.front());
  transform().SetRotation(transform().rotation() + Random::Global().Range(0.0f, 360.0f));
  if (parent && thrownHeight != 0) {
    // The thrown object sinks under the duck; the duck keeps its place in the world.
    const Vec3 keep = transform().position();
    // Moving the parent drags the duck along, hence the restore afterwards. With `thrownHeight`
    // 0.5 and both at y 2, the parent ends at 1.5 and the duck at 2.
    Vec3 p = parent->transform().position();
    p.y -= thrownHeight;
    parent->transform().SetPosition(p);
    transform().SetPosition(keep);
  }
}

void DuckGrenade::FixedUpdate() {
  Rigidbody* rb = rigidBody.get();
  if (!exploded_ && rb && rb->hasBody() && rb->IsSleeping()) Explode();
}

void DuckGrenade::Explode() {
  exploded_ = true;
  if (GameObject* blast = explosion.get()) {
    const Vec3 at = transform().position();
    if (GameObject* copy = Templates::Instantiate(*blast, at, 0)) copy->SetActive(true);
  }
  GameObject* parent = gameObject()->parent();
  // Removing the parent takes the duck with it; a duck without a parent removes itself.
  Destroy(parent ? parent : gameObject());
}

void DuckGrenade::OnCollisionEnter(const Collision&) {
  PlayBounceSound();
}

ClipPtr DuckGrenade::PlayBounceSound() {
  const Vec2 here = transform().position().xy();
  const float moved = Distance(lastBounceSoundPos, here);
  const float now = static_cast<float>(Time::time());
  // Distance counts from the last bounce that passed this check, so short hops add up. A move of
  // 0.3 after 0.25 s gives a soft sound; after 0.1 s it is silent.
  if (moved < kMinSoundDistance || now - lastBounceSoundTime <= kMinSoundInterval) return nullptr;
  const std::vector<ClipPtr>& clips =
      moved > kHardBounceDistance ? bounceHardAudioClips : bounceSoftAudioClips;
  // Recorded before the clip list is checked, so a bounce with no clips still starts the quiet
  // interval.
  lastBounceSoundTime = now;
  lastBounceSoundPos = here;
  if (clips.empty()) return nullptr;
  ClipPtr clip = Random::Global().Pick(clips);
  if (AudioSource* src = audioSource.get()) src->PlayOneShot(clip);
  return clip;
}
