#pragma once
// The settings, reachable from the main menu and the pause panel: the
// volumes (the `Setting` sliders and the `AudioControl` sound switch), the
// language, fullscreen and the interface size, and the controls: the keyboard
// bindings listed and rebindable, the gamepad and touch layouts shown.
//
// One panel per screen, made on first use and kept hidden; a modal panel
// over everything while open. Done (or Escape) keeps the volumes and closes.
// A key button waits for the next key; Escape then stops waiting instead.
#include <map>
#include <string>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Setting;
namespace engine {
class Text;
class Image;
class LocalizedText;
class Slider;
}  // namespace engine

class SettingsPanel : public engine::ComponentT<SettingsPanel> {
 public:
  engine::Ref<Setting> setting;
  engine::Ref<engine::LocalizedText> message;  // the answer to the last rebinding
  engine::Ref<engine::LocalizedText> soundState, fullscreenState;
  engine::Ref<engine::Slider> uiScaleSlider;
  std::map<std::string, engine::Ref<engine::Text>> keyTexts;          // action -> its key button's text
  std::map<std::string, engine::Ref<engine::Image>> languageButtons;  // language -> its button
  std::string waitingFor;                                             // the action whose new key is awaited

  /// The screen's panel, made on first use.
  static SettingsPanel* Get();
  /// Opens the screen's panel.
  static void Open();

  /// The key button of `action` was pressed: wait for its new key.
  void BeginRebind(const std::string& action);
  /// The next key arrived for the awaited action (refused keys leave a message).
  void TakeKey(engine::Key key);
  void ResetKeys();
  /// Done or Escape: stop waiting for a key, or keep the volumes and close.
  void Cancel();

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void RefreshLabels();
  void Say(const std::string& term, const std::string& action = "", const std::string& key = "");
};
