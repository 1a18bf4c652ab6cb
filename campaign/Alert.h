#pragma once
// A small message box with a sound: Show for refusals (the bad sound),
// ShowGood for successes. The box is its canvas; enabled means visible.
//
// Lifecycle: Awake closes the box.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Canvas;
class AudioSource;
}  // namespace engine

class Alert : public engine::ComponentT<Alert> {
 public:
  engine::Ref<engine::Text> message;   // the message line
  engine::Ref<engine::Canvas> canvas;  // the box
  engine::ClipPtr badAudio;            // played by Show
  engine::ClipPtr goodAudio;           // played by ShowGood
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override { Close(); }
  /// The operations it answers by name.
  static const engine::MessageTable<Alert>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void Show(const std::string& text);
  void ShowGood(const std::string& text);
  void Close();
  /// The box is shown.
  bool isOpen() const;

 private:
  void Open(const engine::ClipPtr& clip, const std::string& text);
};
