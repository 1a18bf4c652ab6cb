/*
 * Draws a screen's variations from the SceneryRandom stream and writes them into sprite renderers,
 * audio sources or object lifetimes. Removal by chance is decided in Awake, while sounds, sprites
 * and colours are chosen in Start. Sprite pickers can depend on one another: a picker first makes
 * the one it refers to choose, so the result doesn't hang on which Start runs first.
 */
#include "world/SceneDressing.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "world/SceneryRandom.h"

using namespace engine;

void RandomDestroy::Awake() {
  if (chance > SceneryRandom::Get().Value()) Destroy(gameObject());
}

void DestroyAfter::Start() {
  Destroy(gameObject(), life);
}

void RandomAudio::RemapRefs(const CloneMap& map) {
  map.Remap(audioSource);
}

void RandomAudio::Awake() {
  for (const std::string& name : audios)
    if (!AudioLibrary::Has(name)) AudioLibrary::Get(name);  // logs the missing name
}

void RandomAudio::Start() {
  AudioSource* src = audioSource.get();
  if (!src || audios.empty()) return;
  src->clip = AudioLibrary::Get(audios[SceneryRandom::Get().Range(0, int(audios.size()))]);
  src->Play();
}

void AnimatorTrigger::RemapRefs(const CloneMap& map) {
  map.Remap(animator);
}

void AnimatorTrigger::OnTriggerEnter(Collider*) {
  if (Animator* a = animator.get()) a->Play(animationClip, 0, 0);
}

// `target` is a bit mask: 6 (Standalone | Android) fires on Standalone because 6 & 2 is non-zero,
// while 0 never fires.
void BuildPlatformHandler::Awake() {
  if (target & static_cast<int>(current)) callback.Invoke();
}

void CameraAspectRatioKeeper::Start() {
  if (Instance && Instance != this) {
    // Removes only the duplicate component; its object stays.
    Destroy(this);
    return;
  }
  Instance = this;
  gameObject()->root()->SetSurviveScreens(true);
}

void CameraAspectRatioKeeper::OnDestroy() {
  // A duplicate being destroyed must not clear the first keeper's registration.
  if (Instance == this) Instance = nullptr;
}

void RelatedSprite::RemapRefs(const CloneMap& map) {
  map.Remap(refSprites);
  map.Remap(refColors);
  map.Remap(refSpritesForMatching);
  map.Remap(spriteRenderer);
}

// Looked up on demand, since another picker may ask before this one's Start.
SpriteRenderer* RelatedSprite::Renderer() {
  if (!spriteRenderer) spriteRenderer = Ref<SpriteRenderer>(gameObject()->GetComponent<SpriteRenderer>());
  return spriteRenderer.get();
}

void RelatedSprite::Start() {
  SetSprite();
  SetColor();
  Destroy(this);
}

// The ready flag is set only at the end, so references must not form a loop. A non-empty `sprites`
// overrides a sprite copied from `refSprites`.
void RelatedSprite::SetSprite() {
  if (spriteReady) return;
  SpriteRenderer* own = Renderer();
  Random& rng = SceneryRandom::Get();
  if (RelatedSprite* m = refSpritesForMatching.get()) m->SetSprite();
  bool done = false;
  if (RelatedSprite* r = refSprites.get()) {
    r->SetSprite();
    if (own && r->Renderer()) own->sprite = r->Renderer()->sprite;
    done = true;  // then the own list below, if any
  }
  if (!done && !spritesForMatching.empty()) {
    RelatedSprite* m = refSpritesForMatching.get();
    SpriteRenderer* shown = m ? m->Renderer() : nullptr;
    for (const Sprite& s : spritesForMatching) {
      if (shown && s == shown->sprite) {
        // A match without replacements falls through to the own list.
        if (!spritesForMatched.empty()) {
          if (own) own->sprite = spritesForMatched[rng.Range(0, int(spritesForMatched.size()))];
          spriteReady = true;
          return;
        }
        break;
      }
    }
  }
  if (!sprites.empty() && own) own->sprite = sprites[rng.Range(0, int(sprites.size()))];
  spriteReady = true;
}

void RelatedSprite::SetColor() {
  if (colorReady) return;
  SpriteRenderer* own = Renderer();
  Color c;
  if (RelatedSprite* r = refColors.get()) {
    r->SetColor();
    // This colour already includes the other picker's darkening; GetColor then adds this one's.
    c = r->Renderer() ? r->Renderer()->color : Color::White;
  } else {
    c = colors.Evaluate(SceneryRandom::Get().Value());
  }
  if (own) own->color = GetColor(c);
  colorReady = true;
}

Color RelatedSprite::GetColor(Color c) const {
  if (darkRatio == 0) return c;
  float r = std::clamp(darkRatio, 0.0f, 1.0f);
  return Color{c.r * (1 - r), c.g * (1 - r), c.b * (1 - r), c.a + (1 - c.a) * r};
}
