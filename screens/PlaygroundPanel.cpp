/*
 * Creates the settings panel as a tree of UI objects and stores the widgets in the fields of a
 * PlaygroundSetting. The host object stays inactive until all of it is wired, so the component
 * wakes with its references filled. Clicks and cancels reach the component through a checked Ref,
 * and the values shown come later from PlaygroundSetting::Init. The item, zombie and tip templates
 * built at the end are copied by that class, which finds many parts by child name or position, so
 * names and nesting here are part of the contract.
 */
#include "screens/PlaygroundPanel.h"

#include "campaign/CampaignGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "player/Player.h"
#include "screens/PlaygroundSetting.h"
#include "state/RecordLimits.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {

constexpr int kSortingOrder = 40;  // over the HUD, under the settings screen
const Color kMuted{0.67f, 0.67f, 0.67f, 1};
const Color kBox{0.1f, 0.12f, 0.16f, 1};
const Color kWarning{1, 0.42f, 0.3f, 1};

GameObject* Header(GameObject* parent, const std::string& name, const std::string& term, Vec2 at,
                   float width) {
  return UiFactory::Label(parent, name, "", 22, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft, at,
                          {width, 32}, term)
      ->gameObject();
}

// A setting's row: its label on the left, its slider on the right.
struct Row {
  Text* text;
  Slider* slider;
};
// The name is a stem: "Speed" makes "SpeedText" and "SpeedSlider". The slider starts 255 units
// right of the label, which is 250 wide. The label is left empty, as the setting's Update method
// writes its text together with the value.
Row SliderRow(GameObject* parent, const std::string& name, Vec2 at, float min, float max, bool whole) {
  Text* text = UiFactory::Label(parent, name + "Text", "", 22, Color::White, TA::MiddleLeft, TA::UpperLeft,
                                at, {250, 40});
  Slider* slider = UiFactory::MakeSlider(parent, name + "Slider", {at.x + 255, at.y}, min, max, whole);
  return {text, slider};
}

// A loadout slot: a frame with its name that opens the slot's list; the
// returned holder inside it shows the item's picture.
GameObject* Slot(GameObject* parent, const std::string& name, const std::string& term, float x,
                 const Ref<PlaygroundSetting>& panel, const std::string& slot) {
  GameObject* frame =
      UiFactory::Panel(parent, name, TA::UpperLeft, {x, 76}, {128, 150}, Color{1, 1, 1, 0.06f});
  // The slot name is compared as text later: OpenItemList knows "Melee" and "Suit" and treats
  // other names as weapon slots, while SelectItem needs exactly "Primary" or "Secondary" to equip
  // a weapon.
  frame->AddComponent<Button>()->onClick.AddListener([panel, slot] {
    if (panel) panel->OpenItemList(slot);
  });
  UiFactory::Label(frame, "Label", "", 17, kMuted, TA::MiddleCenter, TA::UpperCenter, {0, 6}, {124, 24},
                   term);
  GameObject* pic =
      UiFactory::Panel(frame, "Pic", TA::UpperCenter, {0, 34}, {108, 108}, Color{0, 0, 0, 0.25f});
  // The picture lies over the frame that carries the button, so it must let clicks through to it.
  pic->GetComponent<Image>()->raycastTarget = false;
  return pic;
}

}  // namespace

PlaygroundSetting* PlaygroundPanel::Build(CampaignGame& game) {
  GameObject* host = GameObject::Create("PlaygroundSetting");
  host->SetActive(false);  // wired first, then woken
  auto* setting = host->AddComponent<PlaygroundSetting>();
  Ref<PlaygroundSetting> self(setting);
  setting->player = game.player;

  GameObject* canvas = UiFactory::Canvas("PlaygroundSettingCanvas", kSortingOrder);
  canvas->SetParent(host, false);
  canvas->AddComponent<ModalPanel>()->onCancel = [self] {
    if (self) self->Close();
  };
  // This is the object that Open and Close switch and IsOpen tests. The host above it stays
  // active, so the component keeps receiving updates while the panel is hidden.
  setting->canvas = Ref<GameObject>(canvas);
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.6f});
  GameObject* box = UiFactory::Panel(canvas, "Box", TA::MiddleCenter, {0, 0}, {1220, 680},
                                     Color{0.05f, 0.06f, 0.09f, 0.97f});
  UiFactory::Label(box, "Title", "", 34, UiFactory::kAccent, TA::MiddleCenter, TA::UpperCenter, {0, 10},
                   {700, 46}, "PlaygroundSettings")
      ->bold = true;

  // ---- left: the loadout and the training ----
  Header(box, "LoadoutHeader", "PlaygroundLoadout", {30, 44}, 560);
  // The four slots step by 142 units, a 128 wide frame and a gap of 14. The last one ends at 456 +
  // 128 = 584, short of the right half, which starts at 630.
  setting->primaryWeaponSlot = Ref<GameObject>(Slot(box, "Primary", "PrimaryWeapon", 30, self, "Primary"));
  setting->secondaryWeaponSlot =
      Ref<GameObject>(Slot(box, "Secondary", "SecondaryWeapon", 172, self, "Secondary"));
  setting->meleeWeaponSlot = Ref<GameObject>(Slot(box, "Melee", "MeleeWeapon", 314, self, "Melee"));
  setting->suitSlot = Ref<GameObject>(Slot(box, "Suit", "CombatSuit", 456, self, "Suit"));

  Header(box, "TrainingHeader", "PlaygroundTraining", {30, 252}, 560);
  // The ranges of these three sliders, and of the total below, are set again by
  // PlaygroundSetting::Init from Config. To change a limit for good, change it there.
  Row speed = SliderRow(box, "Speed", {30, 290}, 2, 5, false);
  Row strength = SliderRow(box, "Strength", {30, 340}, 2, 5, false);
  Row kick = SliderRow(box, "Kick", {30, 390}, 1, 5, true);
  setting->speedText = Ref<Text>(speed.text);
  setting->speedSlider = Ref<Slider>(speed.slider);
  setting->strengthText = Ref<Text>(strength.text);
  setting->strengthSlider = Ref<Slider>(strength.slider);
  setting->kickText = Ref<Text>(kick.text);
  setting->kickSlider = Ref<Slider>(kick.slider);
  setting->unlimitedAmmoToggle =
      Ref<Toggle>(UiFactory::MakeToggle(box, "UnlimitedAmmo", "UnlimitedAmmo", {30, 446}, {520, 40}));
  UiFactory::Label(box, "Hint", "", 18, kMuted, TA::UpperLeft, TA::UpperLeft, {30, 500}, {560, 60},
                   "PlaygroundHint");

  // ---- right: the waves and the zombie mix ----
  Header(box, "WavesHeader", "PlaygroundWaves", {630, 44}, 560);
  Row total = SliderRow(box, "TotalZombie", {630, 80}, 0, 100, true);
  // The distance and interval sliders keep the ranges given here, since Init passes a maximum of
  // -1 for them, below the minimum, and so leaves their limits alone.
  Row distance =
      SliderRow(box, "ZombieDistance", {630, 130}, 0, float(RecordLimits::kMaxZombieDistance), true);
  Row interval = SliderRow(box, "WaveInterval", {630, 180}, 0, float(RecordLimits::kMaxWaveInterval), true);
  setting->totalZombieText = Ref<Text>(total.text);
  setting->totalZombieSlider = Ref<Slider>(total.slider);
  setting->zombieDistanceText = Ref<Text>(distance.text);
  setting->zombieDistanceSlider = Ref<Slider>(distance.slider);
  setting->waveIntervalText = Ref<Text>(interval.text);
  setting->waveIntervalSlider = Ref<Slider>(interval.slider);
  Text* tooMany = UiFactory::Label(box, "TooManyWarning", "", 18, kWarning, TA::MiddleLeft, TA::UpperLeft,
                                   {630, 220}, {560, 26}, "TooManyZombies");
  setting->tooManyWarning = Ref<GameObject>(tooMany->gameObject());
  tooMany->gameObject()->SetActive(false);

  Header(box, "MixHeader", "PlaygroundMix", {630, 250}, 560);
  GameObject* viewport = GameObject::Create("ZombieList", box);
  viewport->AddComponent<RectTransform>()->Place(TA::UpperLeft, {630, 286}, {560, 290});
  auto* column = UiFactory::ScrollContent<VerticalLayoutGroup>(viewport);
  column->spacing = 4;
  column->childAlignment = TA::UpperLeft;
  // The list is the scrolled column, not the viewport. SetZombieList destroys all children of this
  // object before it fills it, so nothing lasting may be placed in it.
  setting->zombieList = Ref<GameObject>(column->gameObject());

  // ---- along the bottom: the ways out ----
  struct Way {
    const char* name;
    const char* term;
    // A pointer to the member function the button runs. One loop below can then build the whole
    // row, with each call made through the checked Ref.
    void (PlaygroundSetting::*call)();
    Color color;
  };
  const Way ways[] = {
      {"Apply", "PlaygroundApply", &PlaygroundSetting::Apply, Color{0.15f, 0.55f, 0.2f, 0.95f}},
      {"RefreshWave", "PlaygroundRefreshWave", &PlaygroundSetting::RefreshWave, UiFactory::kButton},
      {"RefreshMap", "PlaygroundRefreshMap", &PlaygroundSetting::RefreshMap, UiFactory::kButton},
      {"ClearMap", "PlaygroundClearMap", &PlaygroundSetting::ClearMap, UiFactory::kDanger},
      {"GotoCampaign", "PlaygroundCampaign", &PlaygroundSetting::GotoCampaign, UiFactory::kButton},
      {"Exit", "MainMenu", &PlaygroundSetting::Exit, UiFactory::kButton},
  };
  // Centres the row: six buttons have five steps of 194, so x runs from -485 to 485, with gaps of
  // 12 between buttons 182 wide. The 6 is the number of entries in ways and has to change with it.
  float x = -((6 - 1) * 194.0f) / 2;
  for (const Way& w : ways) {
    // The member pointer is copied into the handler, because ways is a local array that is gone
    // once Build returns, long before a click.
    UiFactory::MakeButton(
        box, w.name, w.term, TA::LowerCenter, {x, -22}, {182, 56},
        [self, call = w.call] {
          if (self) (self.get()->*call)();
        },
        w.color);
    x += 194;
  }
  // Under the hint (the box is centred: 1220 × 680), clear of the zombie mix: no zombie
  // can come with these settings.
  Text* warning = UiFactory::Label(canvas, "Warning", "", 18, kWarning, TA::MiddleLeft, TA::MiddleCenter,
                                   {-610 + 30 + 280, -340 + 560 + 22}, {560, 44}, "PlaygroundNoZombies");
  // SettingCheck looks this label up as the canvas's own child "Warning", so it hangs there and
  // not in the box. Its place is therefore counted from the centre: x is -610 + 30 + 280 = -300
  // and y is -340 + 560 + 22 = 242, where 280 and 22 are half the label's size.
  warning->gameObject()->SetActive(false);

  // ---- the item list of the slot being chosen ----
  GameObject* overlay = UiFactory::Cover(canvas, "ItemListPanel", Color{0, 0, 0, 0.6f});
  // While the list is up, a cancel closes just the list and leaves the settings panel open behind
  // it.
  overlay->AddComponent<ModalPanel>()->onCancel = [self] {
    if (self) self->CloseItemList();
  };
  GameObject* listBox = UiFactory::Panel(overlay, "Panel", TA::MiddleCenter, {0, 0}, {1120, 620}, kBox);
  UiFactory::Label(listBox, "Title", "", 30, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft, {28, 18},
                   {600, 44}, "ChooseItem");
  UiFactory::MakeButton(listBox, "Close", "Close", TA::UpperRight, {-18, 16}, {180, 48}, [self] {
    if (self) self->CloseItemList();
  });
  setting->itemList = Ref<GameObject>(
      UiFactory::ScrollGrid(listBox, "List", TA::UpperCenter, {0, 80}, {1080, 520}, {200, 200}, 5));
  setting->itemListPanel = Ref<GameObject>(overlay);
  overlay->SetActive(false);

  // ---- the templates the lists copy ----
  GameObject* templates = UiFactory::TemplateHolder(canvas);
  // SetItemList finds the parts of each copy as "Text", "Button", "Locked" and "Locked/Text". A
  // renamed part would be passed over there without an error.
  GameObject* entry =
      UiFactory::Panel(templates, "ItemView", TA::UpperLeft, {0, 0}, {200, 200}, Color{1, 1, 1, 0.06f});
  UiFactory::Label(entry, "Text", "", 18, Color::White, TA::MiddleCenter, TA::LowerCenter, {0, -8}, {190, 48})
      ->bold = true;
  GameObject* pick =
      UiFactory::Panel(entry, "Button", TA::UpperCenter, {0, 12}, {130, 130}, Color{0, 0, 0, 0.25f});
  // The button has no listener yet; each copy gets its own, which carries the name of the item it
  // stands for.
  pick->AddComponent<Button>();
  // A band over the foot of the dimmed picture that says what opens the item.
  GameObject* locked = UiFactory::Panel(entry, "Locked", TA::UpperCenter, {0, 94}, {192, 48},
                                        Color{0.35f, 0.08f, 0.06f, 0.95f});
  UiFactory::Label(locked, "Text", "", 14, Color::White, TA::MiddleCenter, TA::MiddleCenter, {0, 0},
                   {186, 46}, "Locked");
  locked->SetActive(false);
  setting->itemViewPrefab = Ref<GameObject>(entry);

  GameObject* zombieRow =
      UiFactory::Panel(templates, "ZombieView", TA::UpperLeft, {0, 0}, {540, 52}, Color{1, 1, 1, 0.05f});
  UiFactory::Label(zombieRow, "Text", "", 20, Color::White, TA::MiddleLeft, TA::MiddleLeft, {12, 0},
                   {220, 50});
  // Whole steps from 0 to kMaxWeight, the same ceiling ParseWeight puts on stored weights, so a
  // stored weight fits the slider.
  UiFactory::MakeSlider(zombieRow, "Slider", {236, 6}, 0, PlaygroundSetting::kMaxWeight, true);
  setting->zombieViewPrefab = Ref<GameObject>(zombieRow);

  // On a nearly empty item bar: where more tools come from.
  GameObject* tip = GameObject::Create("ToolsTips", templates);
  tip->AddComponent<RectTransform>()->Place(TA::UpperLeft, {0, 0}, {190, 84});
  // No action is given here because Init adds one to the copy. It takes the tip's child 0 as the
  // button, so this must remain the first child.
  Button* more = UiFactory::MakeButton(tip, "Button", "PlaygroundMoreTools", TA::MiddleCenter, {0, 0},
                                       {190, 84}, nullptr, Color{0, 0, 0, 0.75f});
  if (Text* label = more->gameObject()->Find("Text")->GetComponent<Text>()) {
    label->fontSize = 18;
    label->color = UiFactory::kAccent;
  }
  setting->toolsTipsPrefab = Ref<GameObject>(tip);

  // Waking the host lets Awake and Start run, and Init reads the fields filled above; wiring added
  // to this method belongs before this line.
  host->SetActive(true);
  return setting;
}
