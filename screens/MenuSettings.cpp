/*
 * Holds the volume settings and several small components that screens share: a mute switch, a
 * frame-rate label, a time stop, a way back to the first screen and the DAY text parameter. The
 * master volume lives in three places: AudioListener plays it, while Prefs and the player record
 * store it. Slider moves are heard at once but stored only by Setting::Apply, whereas
 * AudioControl::Switch stores its change immediately. Both write the two stores together so that
 * they agree.
 */
#include "screens/MenuSettings.h"

#include <cstdio>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "engine/base/Prefs.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "screens/GameScreens.h"
#include "state/DO.h"

using namespace engine;

// ---- Setting ----

void Setting::RemapRefs(const CloneMap& map) {
  map.Remap(canvas);
  map.Remap(audioSlider);
  map.Remap(musicSlider);
  map.Remap(effectsSlider);
  map.Remap(audioSource);
}

void Setting::ApplyStored() {
  Prefs& prefs = Prefs::Global();
  // With no stored master volume the current one is left as it is, while the music and effects
  // groups fall back to full volume.
  if (prefs.HasKey(kVolumeKey)) AudioListener::SetVolume(prefs.GetFloat(kVolumeKey, 1));
  AudioSystem& audio = AudioSystem::Instance();
  audio.SetGroupVolume(AudioGroup::Music, prefs.GetFloat(kMusicKey, 1));
  audio.SetGroupVolume(AudioGroup::Effects, prefs.GetFloat(kEffectsKey, 1));
}

void Setting::Start() {
  // The listeners below hold Refs rather than raw pointers, because a slider may call them after
  // this component is gone.
  Ref<Setting> self(this);
  if (Slider* slider = audioSlider.get()) {
    // With nothing stored yet the slider shows the volume that plays, not silence.
    const float stored = Prefs::Global().GetFloat(kVolumeKey, AudioListener::volume());
    // Sliders run to maxValue and volumes to 1: a stored 0.5 on a slider with maxValue 10 shows 5,
    // and the listener turns 5 back into 0.5. Setting it without notice keeps the sample sound
    // from playing on opening.
    slider->SetValueWithoutNotify(stored * slider->maxValue);
    slider->onValueChanged.AddListener([self](float value) {
      Setting* s = self.get();
      if (!s || !s->audioSlider) return;
      float max = s->audioSlider->maxValue;
      // A slider whose maximum is 0 gives silence instead of a division by zero.
      AudioListener::SetVolume(max != 0 ? value / max : 0);
      if (AudioSource* src = s->audioSource.get()) src->PlayOneShot(AudioLibrary::Get(s->audioSliderAudio));
    });
  }
  struct GroupSlider {
    Slider* slider;
    AudioGroup group;
  };
  // Music and effects share one set-up. The slider and group are copied for each listener because
  // the loop variable is gone by the time it runs.
  for (GroupSlider g : {GroupSlider{musicSlider.get(), AudioGroup::Music},
                        GroupSlider{effectsSlider.get(), AudioGroup::Effects}}) {
    if (!g.slider) continue;
    g.slider->SetValueWithoutNotify(AudioSystem::Instance().groupVolume(g.group) * g.slider->maxValue);
    Ref<Slider> slider(g.slider);
    const AudioGroup group = g.group;
    g.slider->onValueChanged.AddListener([self, slider, group](float value) {
      // If the slider no longer exists, the value is taken as already lying between 0 and 1.
      const float max = slider ? slider->maxValue : 1;
      AudioSystem::Instance().SetGroupVolume(group, max != 0 ? value / max : 0);
      Setting* s = self.get();
      // Only the effects slider plays a sample, after the new group volume is set, so the player
      // hears the level just chosen.
      if (s && group == AudioGroup::Effects)
        if (AudioSource* src = s->audioSource.get()) src->PlayOneShot(AudioLibrary::Get(s->audioSliderAudio));
    });
  }
}

void Setting::Open() {
  // Undoes both halves of closing: Close disables the canvas and Sleep deactivates its object.
  if (Canvas* c = canvas.get()) {
    c->SetEnabled(true);
    c->gameObject()->SetActive(true);
  }
}

void Setting::Apply() {
  Prefs& prefs = Prefs::Global();
  // Stores the volumes now playing, not the slider positions, so it also works when a slider is
  // missing.
  prefs.SetFloat(kVolumeKey, AudioListener::volume());
  prefs.SetFloat(kMusicKey, AudioSystem::Instance().groupVolume(AudioGroup::Music));
  prefs.SetFloat(kEffectsKey, AudioSystem::Instance().groupVolume(AudioGroup::Effects));
  prefs.Save();
  // The player record is saved only when its volume differs, which spares a write when nothing
  // changed.
  if (DO::Player().audioVolume != AudioListener::volume()) {
    DO::Player().audioVolume = AudioListener::volume();
    DO::SavePlayer();
  }
  Close();
}

void Setting::Close() {
  // The panel stops drawing at once; its object is put to sleep a second later.
  if (Canvas* c = canvas.get()) c->SetEnabled(false);
  // The method is named by a string, so it must stay in step with the Sleep entry in Messages.
  Invoke("Sleep", 1.0f);
}

void Setting::Sleep() {
  if (Canvas* c = canvas.get()) c->gameObject()->SetActive(false);
}

const MessageTable<Setting>& Setting::Messages() {
  static const MessageTable<Setting> table{{"Open", &Setting::Open},
                                           {"Apply", &Setting::Apply},
                                           {"Close", &Setting::Close},
                                           {"Sleep", &Setting::Sleep}};
  return table;
}

// ---- AudioControl ----

void AudioControl::RemapRefs(const CloneMap& map) {
  map.Remap(image);
}

void AudioControl::Awake() {
  // Takes the volume from the player record, and must do so before UpdateImage, which reads
  // AudioListener.
  AudioListener::SetVolume(DO::Player().audioVolume);
  UpdateImage();
}

void AudioControl::UpdateImage() {
  if (Image* i = image.get()) i->sprite = AudioListener::volume() != 0 ? onSprite : offSprite;
}

// Toggles between silence and full volume; a level in between is not remembered. From 0.3 the
// first switch gives 0 and the next gives 1.
void AudioControl::Switch() {
  float v = AudioListener::volume() == 0 ? 1.0f : 0.0f;
  AudioListener::SetVolume(v);
  DO::Player().audioVolume = v;
  DO::SavePlayer();
  // The volume slider's store follows, so the next start plays what the switch chose.
  Prefs::Global().SetFloat(Setting::kVolumeKey, v);
  Prefs::Global().Save();
  UpdateImage();
}

const MessageTable<AudioControl>& AudioControl::Messages() {
  static const MessageTable<AudioControl> table{{"Switch", &AudioControl::Switch}};
  return table;
}

// ---- Framerate ----

namespace {
constexpr float kOverlayMargin = 8;  // reference pixels between the window's edges and the label
}  // namespace

void Framerate::Awake() {
  Ref<Framerate> self(this);
  // The handle is kept so that OnDestroy can remove this listener from the application-wide event.
  lowMemoryHandle_ = AppServices::OnLowMemory().Add([self] {
    if (Framerate* f = self.get()) f->OnLowMemory();
  });
}

void Framerate::OnDestroy() {
  AppServices::OnLowMemory().Remove(lowMemoryHandle_);
}

// Formats a frame time in seconds: 0.02 gives "20.0 ms (50 fps)". A time of 0 or less reports 0
// fps instead of dividing by it.
std::string Framerate::Label(float dt, bool lowMemory) {
  char buf[64];
  float fps = dt > 0 ? 1.0f / dt : 0.0f;
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", dt * 1000.0f, fps);
  std::string s = buf;
  if (lowMemory) s += " Low Memory";
  return s;
}

void Framerate::Update() {
  // Moves a tenth of the way to the newest frame time, so single slow frames do not make the
  // figure jump: 0.020 followed by a 0.030 frame gives 0.021. Unscaled time keeps it running while
  // the game is paused, and updating before the return below keeps it current while hidden.
  deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  // Players see the figure with the debug overlay (F3) or the developer keys.
  const RenderSystem* render = RenderSystem::Find();
  if (!GameScreens::devKeys && !(render && render->debugOverlay())) return;
  const float w = float(Screen::width());
  const int h = Screen::height();
  const float s = float(FontSize(h));
  // Screen pixels to reference pixels for the label rectangles.
  const float k = h > 0 ? 720.0f / float(h) : 1.0f;
  std::string text = Label(deltaTime, lowMemory);
  // A shadowed label, held off the window's edges so no glyph is cut at the top left.
  const float m = kOverlayMargin * float(h) / 720.0f;
  // The dark copy is drawn first, 5 screen pixels right and down, so the white text lies on top.
  // At height 1440, k is 0.5 and m is 16, which puts the white label at 8 reference pixels.
  Gui::Label(UiRect{(m + 5) * k, (m + 5) * k, w * k, s * k}, text, s * k, Color{0, 0, 0, 0.8f});
  Gui::Label(UiRect{m * k, m * k, w * k, s * k}, text, s * k, Color::White);
}

// ---- EyeProtection, ReturnHome ----

void EyeProtection::OnEnable() {
  // Stops scaled time for as long as the component is enabled. OnDisable sets the scale to 1, not
  // to whatever it was before.
  Time::SetTimeScale(0);
}
void EyeProtection::OnDisable() {
  Time::SetTimeScale(1);
}

void ReturnHome::LoadScence() {
  // Loads by build index, so whichever screen is registered first is the one returned to.
  Screens::Current().Load(0);
}

const MessageTable<ReturnHome>& ReturnHome::Messages() {
  static const MessageTable<ReturnHome> table{{"LoadScence", &ReturnHome::LoadScence}};
  return table;
}

// ---- LocalizeGlobalParameters ----

bool LocalizeGlobalParameters::GetParameterValue(std::string_view paramName, std::string& out) {
  // Returning false leaves other parameter names unanswered and out untouched.
  if (paramName != "DAY") return false;
  out = std::to_string(DO::Campaign().day);
  return true;
}

void LocalizeGlobalParameters::OnEnable() {
  // Handle 0 means not registered, which keeps a repeated enable from adding a second provider.
  if (handle_ != 0) return;
  handle_ = Localization::Global().RegisterParameterProvider(&LocalizeGlobalParameters::GetParameterValue);
  // Texts localised before the provider existed have no day filled in, so they are worked out
  // again.
  Localization::Global().Relocalize();
}

void LocalizeGlobalParameters::OnDisable() {
  if (handle_ == 0) return;
  Localization::Global().UnregisterParameterProvider(handle_);
  // Clearing the handle lets the next OnEnable register again.
  handle_ = 0;
}

void LocalizeGlobalParameters::Start() {
  // The root is marked, not just this object, so that the hierarchy it sits in outlives a change
  // of screen.
  gameObject()->root()->SetSurviveScreens(true);
}
