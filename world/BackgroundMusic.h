#pragma once
// The one music object that survives screen changes: fades in on menus
// (active) and out during play. Found by its object name "BackgroundMusic".
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioSource;
}

class BackgroundMusic : public engine::ComponentT<BackgroundMusic> {
 public:
  static inline engine::GameObject* instance = nullptr;  // the surviving music object
  float defaultVolume = 1;                               // fade-in target, taken from the source at creation
  float fadeValue = 0.1f;                                // volume per second
  bool active = true;                                    // fade in (true) or out (false)
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
