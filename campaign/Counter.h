#pragma once
// An animated number on a text: counts from 0 up to `number` over
// `countInSecond` seconds of game time with a counting sound, then shows the
// target exactly and calls `customCallback`. The shown value never passes the
// target, and a target of 0 ends on the first physics step.
//
// Lifecycle: Awake takes the text and the audio source of the same object and
// pauses the sound; Start counts when `countOnStart`; FixedUpdate advances the
// count (UpdateCounter).
#include <string>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
class AudioSource;
}  // namespace engine

class Counter : public engine::ComponentT<Counter> {
 public:
  /// Target value. Default 1000.
  float number = 1000;
  /// Seconds the count takes from 0 to `number`. Default 2.
  float countInSecond = 2;
  /// Number format of the text ("n0": thousands separators; see FormatNumber). Default "0n",
  /// which shows the plain value.
  std::string format = "0n";
  /// Text put before the number ("$" for money). Default "".
  std::string prefix;
  /// Start counting when first active. Default false.
  bool countOnStart = false;
  /// Invoked when the count ends, with the counter's own object.
  engine::Action<engine::GameObject*> customCallback;
  engine::Ref<engine::AudioSource> audioSource;  // found on the same object when created
  engine::Ref<engine::Text> textView;            // found on the same object when created
  float _number = 0;                             // value currently shown
  bool onCount = false;                          // counting in progress

  void Awake() override;
  void Start() override;
  void FixedUpdate() override { UpdateCounter(); }
  /// The operations it answers by name.
  static const engine::MessageTable<Counter>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void StartCounter();
  void EndCounter();
  void UpdateCounter();
  /// Plays a clip of the audio library once on the counter's source (animation events).
  void PlayAudio(const std::string& clip);

 private:
  void Show(float value);
};
