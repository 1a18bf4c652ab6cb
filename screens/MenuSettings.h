#pragma once
// Small settings components the menus and game screens share: the volume
// panel, the sound switch, the frame-time overlay, the pause-while-shown
// panel, the home button and the "DAY" text parameter.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Slider;
class Canvas;
class Image;
class AudioSource;
}  // namespace engine

/// The volume panel: a slider over the global volume, kept as "audioListenerVolume",
/// and the music and effects sliders over their groups, kept as "musicVolume" and
/// "effectsVolume" (each 0..1). Apply keeps all three; the global volume also
/// goes into the player record, so the sound switch and the slider agree.
class Setting : public engine::ComponentT<Setting> {
 public:
  static constexpr const char* kVolumeKey = "audioListenerVolume";
  static constexpr const char* kMusicKey = "musicVolume";
  static constexpr const char* kEffectsKey = "effectsVolume";

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Slider> audioSlider;
  engine::Ref<engine::Slider> musicSlider, effectsSlider;  // optional
  std::string audioSliderAudio = "UI/Click";
  engine::Ref<engine::AudioSource> audioSource;

  /// The stored volumes put to work when the game starts: the global volume as
  /// stored (else as it is), the two groups as stored, else full.
  static void ApplyStored();

  void Start() override;
  void Open();
  void Apply();
  void Close();
  void Sleep();
  /// The operations it answers by name.
  static const engine::MessageTable<Setting>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
};

/// The sound on/off button, kept in the player record's audioVolume.
class AudioControl : public engine::ComponentT<AudioControl> {
 public:
  std::string onSprite = "UI/SoundOn", offSprite = "UI/SoundOff";
  engine::Ref<engine::Image> image;

  void Awake() override;
  void Switch();
  void UpdateImage();
  /// The operations it answers by name.
  static const engine::MessageTable<AudioControl>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
};

/// The frame-time overlay: "16.7 ms (60 fps)" in the top-left corner.
class Framerate : public engine::ComponentT<Framerate> {
 public:
  float deltaTime = 0;  // smoothed frame time, seconds
  bool lowMemory = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnLowMemory() { lowMemory = true; }
  /// The label text for a smoothed frame time.
  static std::string Label(float deltaTime, bool lowMemory);
  /// The font size for a screen height in pixels: (h × 2) / 50 in whole numbers.
  static int FontSize(int screenHeight) { return (screenHeight * 2) / 50; }

 private:
  uint64_t lowMemoryHandle_ = 0;
};

/// Stops game time while shown.
class EyeProtection : public engine::ComponentT<EyeProtection> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

/// Goes straight back to the first screen.
class ReturnHome : public engine::ComponentT<ReturnHome> {
 public:
  void LoadScence();
  /// The operations it answers by name.
  static const engine::MessageTable<ReturnHome>& Messages();
};

/// Supplies the campaign day to localised texts as {DAY}; survives screen changes.
class LocalizeGlobalParameters : public engine::ComponentT<LocalizeGlobalParameters> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  /// "DAY": the campaign's day; anything else: nothing.
  static bool GetParameterValue(std::string_view paramName, std::string& out);

 private:
  uint64_t handle_ = 0;
};
