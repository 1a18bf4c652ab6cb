#pragma once
// The one music object that survives screen changes: fades in on menus
// (active) and out during play. Found by its object name "BackgroundMusic".
#include <string_view>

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

  /// Builds the music object the way every screen does: its looping source
  /// on the music group wired while the object sleeps, then woken, so Awake
  /// sees the source (takes its volume as the fade target and starts it).
  /// A second one built while the first lives removes itself.
  static engine::GameObject* Build(std::string_view clip, float volume);

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
