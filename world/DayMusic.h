#pragma once
// The street's own music loop during a day: it lives with the game screen and
// rises from silence while the surviving menu music (BackgroundMusic) fades
// out, so the two cross over instead of clashing.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
}

class DayMusic : public engine::ComponentT<DayMusic> {
 public:
  float targetVolume = 0.45f;  // the level it rises to, 0..1
  float fadeValue = 0.1f;      // volume per second, as the menu music fades
  engine::Ref<engine::AudioSource> audioSource;

  /// The screen's music object "DayMusic": `clip` looping on the music group from volume 0.
  static engine::GameObject* Build(std::string_view clip, float volume);

  void Awake() override;
  void FixedUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
