#pragma once
// Small components that make each visit to a screen look and sound a little
// different, and keep a few things steady across screens.
#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/base/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
class Animator;
class SpriteRenderer;
}  // namespace engine

/// Removes its object when created, with probability `chance`.
class RandomDestroy : public engine::ComponentT<RandomDestroy> {
 public:
  float chance = 0;  // 0..1
  void Awake() override;
};

/// Removes its object `life` seconds after it first became active.
class DestroyAfter : public engine::ComponentT<DestroyAfter> {
 public:
  float life = 1;  // seconds of game time
  void Start() override;
};

/// Plays a random clip of `audios` once, when first active.
class RandomAudio : public engine::ComponentT<RandomAudio> {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::string> audios;  // clip names in the audio library
  /// Every name of `audios` is looked up here, so a missing one is logged whichever is drawn later.
  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;
};

/// Plays an animator state from its start whenever something enters the trigger.
class AnimatorTrigger : public engine::ComponentT<AnimatorTrigger> {
 public:
  engine::Ref<engine::Animator> animator;
  std::string animationClip;  // the state's name
  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;
};

/// Platform flags; this desktop build is Standalone.
enum class Platform : int { None = 0, Editor = 1, Standalone = 2, Android = 4, iOS = 8, WebGL = 16 };

/// Fires designer-wired actions on the platforms it targets.
class BuildPlatformHandler : public engine::ComponentT<BuildPlatformHandler> {
 public:
  static inline Platform current = Platform::Standalone;
  int target = 0;  // Platform bits
  engine::Action<> callback;
  void Awake() override;
};

/// Keeps one 16:9 aspect holder for the whole process.
class CameraAspectRatioKeeper : public engine::ComponentT<CameraAspectRatioKeeper> {
 public:
  static inline CameraAspectRatioKeeper* Instance = nullptr;
  engine::Vec2 aspectRatio{16, 9};
  int ScreenSizeX = 0;
  int ScreenSizeY = 0;
  void Start() override;
  void OnDestroy() override;
};

/// Picks a sprite and a colour for its object, possibly matching other pickers.
class RelatedSprite : public engine::ComponentT<RelatedSprite> {
 public:
  engine::Ref<RelatedSprite> refSprites, refColors, refSpritesForMatching;
  std::vector<engine::Sprite> sprites, spritesForMatching, spritesForMatched;
  engine::Gradient colors;
  float darkRatio = 0;
  bool spriteReady = false;
  bool colorReady = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Start() override;
  void SetSprite();
  void SetColor();
  engine::Color GetColor(engine::Color c) const;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::SpriteRenderer* Renderer();
};
