/*
 * Builds the settings box in code the first time a screen asks for it, then reuses it. Open brings
 * the widgets in line with the current state and hands over to Setting; Cancel ends a wait for a
 * key or hands over to Setting::Apply. The button callbacks change the sound, language, window or
 * key bindings at their source, and RefreshLabels then reads those sources again, so the panel
 * keeps no copy that could drift. The shared state is waitingFor: BeginRebind sets it, Update
 * passes the next usable key press to TakeKey, and TakeKey, Cancel, ResetKeys and Open clear it.
 */
#include "screens/SettingsPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Localization.h"
#include "engine/base/Prefs.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/KeyBindings.h"
#include "player/KeyboardHandler.h"
#include "screens/GameLanguage.h"
#include "screens/MenuSettings.h"
#include "state/DO.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {

constexpr const char* kCanvasName = "SettingsCanvas";
constexpr int kSortingOrder = 60;
constexpr float kRowStep = 50;
// The interface sizes offered, in quarters: 0.75 to 1.5.
constexpr float kUiScaleSteps = 4;

const Color kLabel = Color::FromHex("#AAAAAA");
constexpr Vec2 kBoxSize{1180, 660};

void RowLabel(GameObject* box, const std::string& name, const std::string& term, Vec2 at, float width = 220) {
  UiFactory::Label(box, name, "", 24, Color::White, TA::MiddleLeft, TA::UpperLeft, at, {width, 40}, term);
}

LocalizedText* Localized(Text* text) {
  return text->gameObject()->GetComponent<LocalizedText>();
}

// An action without a key shows "-", so its button is not left blank.
std::string KeyText(Key key) {
  return key == Key::None ? "-" : std::string(KeyName(key));
}

}  // namespace

// Finds the panel through its canvas name rather than a static pointer, which could outlive the
// screen that owns the canvas. Below that, the whole box is built and wired.
SettingsPanel* SettingsPanel::Get() {
  if (GameObject* existing = GameObject::FindByName(kCanvasName))
    if (auto* panel = existing->GetComponent<SettingsPanel>()) return panel;

  GameObject* canvas = UiFactory::Canvas(kCanvasName, kSortingOrder);
  // Hidden before the components are added, so that they are wired before the canvas is first
  // shown.
  canvas->SetActive(false);
  auto* panel = canvas->AddComponent<SettingsPanel>();
  // The callbacks below capture this reference and test it before use, because a press may come
  // after the panel is gone; a raw pointer would dangle.
  Ref<SettingsPanel> self(panel);
  // At the largest interface sizes the whole box still fits: the canvas scales it down.
  canvas->GetComponent<Canvas>()->minimumSize = {kBoxSize.x + 40, kBoxSize.y + 30};
  auto* modal = canvas->AddComponent<ModalPanel>();
  modal->dim = Color{0, 0, 0, 0};  // it has a shade of its own
  modal->onCancel = [self] {
    if (self) self->Cancel();
  };
  // Made before the box so that it lies beneath it and darkens the screen behind.
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.7f});
  GameObject* box =
      UiFactory::Panel(canvas, "Box", TA::MiddleCenter, {0, 0}, kBoxSize, UiFactory::kSolidPanel);
  UiFactory::Label(box, "Title", "", 38, UiFactory::kAccent, TA::MiddleCenter, TA::UpperCenter, {0, 14},
                   {600, 50}, "Settings");

  // ---- left: sound, language, display ----
  auto* setting = canvas->AddComponent<Setting>();
  setting->canvas = Ref<Canvas>(canvas->GetComponent<Canvas>());
  auto* sliderSound = canvas->AddComponent<AudioSource>();
  sliderSound->playOnAwake = false;
  // Lets this source play while the listener is paused; the panel can be opened from the pause
  // panel.
  sliderSound->ignoreListenerPause = true;
  setting->audioSource = Ref<AudioSource>(sliderSound);
  panel->setting = Ref<Setting>(setting);
  // The left column runs down from here: y is the top of the next row, and each row moves it on by
  // kRowStep, giving 80, 130, 180 and so on.
  float y = 80;
  RowLabel(box, "VolumeLabel", "SettingsVolume", {40, y});
  setting->audioSlider = Ref<Slider>(UiFactory::MakeSlider(box, "Volume", {270, y}, 0, 10, false));
  y += kRowStep;
  RowLabel(box, "MusicLabel", "SettingsMusic", {40, y});
  setting->musicSlider = Ref<Slider>(UiFactory::MakeSlider(box, "Music", {270, y}, 0, 10, false));
  y += kRowStep;
  RowLabel(box, "EffectsLabel", "SettingsEffects", {40, y});
  setting->effectsSlider = Ref<Slider>(UiFactory::MakeSlider(box, "Effects", {270, y}, 0, 10, false));
  y += kRowStep;

  RowLabel(box, "SoundLabel", "SettingsSound", {40, y});
  auto* control = canvas->AddComponent<AudioControl>();
  Button* sound = UiFactory::MakeButton(box, "Sound", "On", TA::UpperLeft, {280, y}, {140, 40}, [self] {
    if (!self) return;
    // The switch changes the volume first; RefreshLabels then reads the result for the button's
    // word and the volume slider.
    if (auto* c = self->gameObject()->GetComponent<AudioControl>()) c->Switch();
    self->RefreshLabels();
  });
  control->image = Ref<Image>(sound->gameObject()->GetComponent<Image>());
  control->onSprite = control->offSprite = "";  // the button says it in words
  panel->soundState = Ref<LocalizedText>(sound->gameObject()->Find("Text")->GetComponent<LocalizedText>());
  y += kRowStep;

  RowLabel(box, "LanguageLabel", "SettingsLanguage", {40, y});
  struct Choice {
    const char* name;
    const char* language;
    const char* text;
    float x;
  };
  for (Choice c : {Choice{"English", "en", "English", 280}, Choice{"Chinese", "zh", "中文", 430}}) {
    const std::string language = c.language;
    Button* b = UiFactory::MakeButton(box, c.name, "", TA::UpperLeft, {c.x, y}, {140, 40}, [self, language] {
      GameLanguage::Choose(language);
      if (self) self->RefreshLabels();
    });
    // Written as plain text on a button made with an empty term, so each language is named in its
    // own script whichever one is in use.
    b->gameObject()->Find("Text")->GetComponent<Text>()->text = c.text;
    // Keyed by the language code, which RefreshLabels compares with the current language to choose
    // the highlighted button.
    panel->languageButtons[language] = Ref<Image>(b->gameObject()->GetComponent<Image>());
  }
  y += kRowStep;

  // Without a window the row is left out and the rows below move up by 50. fullscreenState then
  // stays empty, which RefreshLabels allows for.
  if (DisplaySettings::hasWindow()) {
    RowLabel(box, "FullscreenLabel", "SettingsFullscreen", {40, y});
    Button* fs = UiFactory::MakeButton(box, "Fullscreen", "Off", TA::UpperLeft, {280, y}, {140, 40}, [self] {
      // Both hooks are needed, one to read the state and one to change it; if either is unset the
      // press changes nothing.
      if (DisplaySettings::setFullscreen && DisplaySettings::fullscreen)
        DisplaySettings::setFullscreen(!DisplaySettings::fullscreen());
      if (self) self->RefreshLabels();
    });
    panel->fullscreenState =
        Ref<LocalizedText>(fs->gameObject()->Find("Text")->GetComponent<LocalizedText>());
    y += kRowStep;
  }
  RowLabel(box, "UiScaleLabel", "SettingsUiScale", {40, y});
  // The slider counts quarters: 3 / 4 = 0.75 at the low end and 6 / 4 = 1.5 at the high end.
  Slider* scale = UiFactory::MakeSlider(box, "UiScale", {270, y}, 3, 6, true);
  const RenderSystem* render = RenderSystem::Find();
  // Set without notifying, so that building the panel does not apply a scale. With no render
  // system the size counts as 1.0, which is step 4.
  scale->SetValueWithoutNotify((render ? render->uiScale() : 1.0f) * kUiScaleSteps);
  scale->onValueChanged.AddListener([](float steps) {
    const float s = steps / kUiScaleSteps;
    // The display hook comes first if one is set; the render system is changed directly only when
    // there is none.
    if (DisplaySettings::setUiScale) {
      DisplaySettings::setUiScale(s);
    } else if (RenderSystem* rs = RenderSystem::Find()) {
      rs->SetUiScale(s);
    }
  });
  panel->uiScaleSlider = Ref<Slider>(scale);
  // With the fullscreen row, y is now 436 and the touch text below ends at 436 + 156 + 56 = 648,
  // inside the box's 660. Another row of 50 on this side would not fit.
  y += kRowStep + 6;

  UiFactory::Label(box, "GamepadTitle", "", 22, UiFactory::kAccent, TA::UpperLeft, TA::UpperLeft, {40, y},
                   {540, 30}, "SettingsGamepad");
  // Room for three lines of the pad's layout (four in the narrower scripts), then the touch screen's.
  UiFactory::Label(box, "GamepadLayout", "", 18, kLabel, TA::UpperLeft, TA::UpperLeft, {40, y + 30},
                   {560, 92}, "GamepadLayout");
  UiFactory::Label(box, "TouchTitle", "", 22, UiFactory::kAccent, TA::UpperLeft, TA::UpperLeft, {40, y + 126},
                   {540, 30}, "SettingsTouch");
  UiFactory::Label(box, "TouchLayout", "", 18, kLabel, TA::UpperLeft, TA::UpperLeft, {40, y + 156}, {560, 56},
                   "TouchLayout");

  // ---- right: the keyboard ----
  UiFactory::Label(box, "KeyboardTitle", "", 22, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft, {640, 80},
                   {500, 36}, "SettingsKeyboard");
  const KeyBindings::Map bindings = KeyBindings::Load();
  float ky = 120;
  for (const std::string& action : KeyboardHandler::ActionOrder()) {
    // Skipped actions take no space, because ky moves on only for rows that are made: 120, 158,
    // 196 and so on.
    if (!KeyBindings::Rebindable(action)) continue;
    UiFactory::Label(box, action + "Label", "", 22, Color::White, TA::MiddleLeft, TA::UpperLeft, {640, ky},
                     {290, 36}, "Action/" + action);
    Button* key = UiFactory::MakeButton(box, action, "", TA::UpperLeft, {960, ky}, {180, 36}, [self, action] {
      if (self) self->BeginRebind(action);
    });
    Text* label = key->gameObject()->Find("Text")->GetComponent<Text>();
    auto it = bindings.find(action);
    label->text = KeyText(it != bindings.end() ? it->second : Key::None);
    // Kept by action so that BeginRebind can put its prompt on this button and RefreshLabels can
    // write the key back.
    panel->keyTexts[action] = Ref<Text>(label);
    ky += 38;
  }
  // The fixed keys, for the record.
  UiFactory::Label(box, "ItemsLabel", "", 22, Color::White, TA::MiddleLeft, TA::UpperLeft, {640, ky},
                   {290, 36}, "Action/Items");
  UiFactory::Label(box, "ItemsKeys", "1 - 9", 22, kLabel, TA::MiddleCenter, TA::UpperLeft, {960, ky},
                   {180, 36});
  ky += 42;
  UiFactory::Label(box, "MenuLabel", "", 22, Color::White, TA::MiddleLeft, TA::UpperLeft, {640, ky},
                   {290, 36}, "Action/Menu");
  UiFactory::Label(box, "MenuKey", "Escape", 22, kLabel, TA::MiddleCenter, TA::UpperLeft, {960, ky},
                   {180, 36});
  ky += 48;
  Text* said = UiFactory::Label(box, "Message", "", 20, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft,
                                {640, ky}, {500, 34}, "KeysHint");
  // Held as the localized component rather than the Text, because Say changes its term and
  // parameters.
  panel->message = Ref<LocalizedText>(Localized(said));
  // This button ends at 298 plus 38 for each rebindable row. Nine rows end at 640, within the
  // box's 660; a tenth would run past it.
  UiFactory::MakeButton(box, "ResetKeys", "ResetKeys", TA::UpperLeft, {640, ky + 44}, {260, 44}, [self] {
    if (self) self->ResetKeys();
  });

  UiFactory::MakeButton(
      box, "Done", "Done", TA::LowerRight, {-40, -24}, {220, 52},
      [self] {
        if (self) self->Cancel();
      },
      UiFactory::kDanger);
  return panel;
}

void SettingsPanel::Open() {
  SettingsPanel* panel = Get();
  if (!panel) return;
  // Drops a wait left from an earlier showing; otherwise RefreshLabels would skip that button and
  // leave its prompt standing.
  panel->waitingFor.clear();
  panel->Say("KeysHint");
  // The sound switch wakes with the player record's volume: let it be the one that plays.
  if (Prefs::Global().HasKey(Setting::kVolumeKey)) DO::Player().audioVolume = AudioListener::volume();
  if (Setting* s = panel->setting.get()) s->Open();
  // The size may have changed since the panel was built, so the handle is placed again, silently,
  // to avoid applying the same size once more.
  if (Slider* scale = panel->uiScaleSlider.get())
    if (const RenderSystem* render = RenderSystem::Find())
      scale->SetValueWithoutNotify(render->uiScale() * kUiScaleSteps);
  panel->RefreshLabels();
}

// Escape arrives here through the modal's onCancel and Done calls it directly, so both act alike:
// the first press during a wait only ends the wait, and the next one closes.
void SettingsPanel::Cancel() {
  if (!waitingFor.empty()) {
    waitingFor.clear();
    RefreshLabels();
    Say("KeysHint");
    return;
  }
  if (Setting* s = setting.get()) s->Apply();
}

void SettingsPanel::BeginRebind(const std::string& action) {
  // Set before the refresh: if another action was waiting, its button gets its key name back,
  // while the new one is skipped and takes the prompt below.
  waitingFor = action;
  RefreshLabels();
  if (auto it = keyTexts.find(action); it != keyTexts.end() && it->second)
    it->second->text = Localization::Global().Get("PressAKey");
  Say("PressAKeyFor", action);
}

void SettingsPanel::TakeKey(Key key) {
  if (waitingFor.empty()) return;
  // Copied because waitingFor is cleared next, while the messages still need the name. Clearing it
  // before RefreshLabels lets this button show its real key again, even when the new one was
  // refused.
  const std::string action = waitingFor;
  waitingFor.clear();
  std::string holder;
  switch (KeyBindings::Rebind(action, key, &holder)) {
    case KeyBindings::Result::Bound:
      Say("KeyBound", action, KeyText(key));
      break;
    case KeyBindings::Result::InUse:
      // Names the action that already holds the key, filled in by Rebind, not the one being
      // rebound.
      Say("KeyInUse", holder, KeyText(key));
      break;
    case KeyBindings::Result::Reserved:
      Say("KeyReserved", action, KeyText(key));
      break;
    case KeyBindings::Result::Fixed:
      Say("KeyFixed", action);
      break;
  }
  RefreshLabels();
  Localization::Global().Relocalize();  // the help text names the keys
}

void SettingsPanel::ResetKeys() {
  // Cleared first so that the refresh also covers a button that was still showing the prompt.
  waitingFor.clear();
  KeyBindings::Reset();
  RefreshLabels();
  Say("KeysReset");
  Localization::Global().Relocalize();
}

void SettingsPanel::Say(const std::string& term, const std::string& action, const std::string& key) {
  LocalizedText* m = message.get();
  if (!m) return;
  // Both parameters are written on every call, empty ones too, so a name or key from an earlier
  // message cannot linger in the next.
  m->SetParameter("ACTION", action.empty() ? "" : Localization::Global().Get("Action/" + action));
  m->SetParameter("KEY", key);
  m->SetTerm(term);
}

void SettingsPanel::RefreshLabels() {
  const KeyBindings::Map bindings = KeyBindings::Load();
  for (auto& [action, text] : keyTexts) {
    Text* t = text.get();
    // The awaited button keeps its "press a key" prompt until the wait ends.
    if (!t || action == waitingFor) continue;
    auto it = bindings.find(action);
    t->text = KeyText(it != bindings.end() ? it->second : Key::None);
  }
  if (LocalizedText* s = soundState.get()) s->SetTerm(AudioListener::volume() != 0 ? "On" : "Off");
  if (LocalizedText* f = fullscreenState.get())
    f->SetTerm(DisplaySettings::fullscreen && DisplaySettings::fullscreen() ? "On" : "Off");
  // Turns the listener's volume into slider units: 0.5 on a slider with a maximum of 10 puts the
  // handle at 5. Not notifying keeps this from being taken for a player's drag.
  if (Setting* s = setting.get())
    if (Slider* v = s->audioSlider.get()) v->SetValueWithoutNotify(AudioListener::volume() * v->maxValue);
  // The language in use stands out.
  for (auto& [language, image] : languageButtons)
    if (Image* i = image.get())
      i->color =
          language == Localization::Global().CurrentLanguage() ? UiFactory::kAccent : UiFactory::kButton;
}

void SettingsPanel::Update() {
  if (waitingFor.empty()) {
    // The sound switch and the volume slider move each other.
    if (LocalizedText* s = soundState.get()) s->SetTerm(AudioListener::volume() != 0 ? "On" : "Off");
    return;
  }
  InputSystem* input = InputSystem::Find();
  if (!input) return;
  for (const InputEvent& e : input->frameEvents()) {
    // Escape is left to the modal's cancel, so it can never be bound here. Repeats are ignored, so
    // a key already held down does not answer the prompt.
    if (e.type != InputEvent::Type::KeyDown || e.repeat || e.key == Key::Escape || e.key == Key::None)
      continue;
    TakeKey(e.key);
    // One key per wait: TakeKey has cleared waitingFor, so later presses in the same frame have no
    // action to go to.
    return;
  }
}

// Points a cloned panel at its own widgets. The map keys and waitingFor are plain strings and need
// nothing, but a new Ref field must be added here or the clone would go on using the original's
// widget.
void SettingsPanel::RemapRefs(const CloneMap& map) {
  map.Remap(setting);
  map.Remap(message);
  map.Remap(soundState);
  map.Remap(fullscreenState);
  map.Remap(uiScaleSlider);
  for (auto& [action, text] : keyTexts) map.Remap(text);
  for (auto& [language, image] : languageButtons) map.Remap(image);
}
