/*
 * Builds the two reward panels in code and decides which of them, if either, follows a day's
 * results. Register ties sprite names to painting functions; the builders refer to their pictures
 * by those names, so the strings on both sides must match. Each builder assembles its widgets
 * under an inactive canvas, hands them to the panel's component through its fields, hides the
 * panel and only then activates the canvas. OfferAfterResults takes the components the builders
 * return and opens at most one of the panels. Gold from the crazy box is paid into the player
 * record through a callback.
 */
#include "screens/RewardPanels.h"

#include <functional>
#include <string>
#include <utility>

#include "campaign/DeviceTerm.h"
#include "campaign/WaveRules.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/BoxUI.h"
#include "screens/CrazyBox.h"
#include "screens/CrazyBoxManager.h"
#include "screens/NineBoxCanvas.h"
#include "screens/NineBoxPanel.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {

// Shared by the painters, so the closed chest, the open chest and the key keep the same wood and
// brass.
const Color kWood = Color::FromHex("#8A5A2B"), kWoodDark = Color::FromHex("#5A3816");
const Color kBrass = Color::FromHex("#E8B83A"), kBrassDark = Color::FromHex("#9C7414");
const Color kShadow{0, 0, 0, 0.45f};

// Runs one painter on a square canvas. The painters use absolute pixel coordinates, so the size
// must be the one a painter was drawn for: AdMark's disc is centred at 32, 32 and sits in the
// middle only at 64.
SpriteImage Painted(const char* name, int size, void (*draw)(SpriteCanvas&)) {
  SpriteCanvas c(size, size);
  draw(c);
  return c.Finish(name);
}

// A wooden chest with brass bands and a lock (128 × 128).
void Chest(SpriteCanvas& c) {
  // Y grows downwards here: the lid covers 26 to 56 and is filled after the body, which starts at
  // 46, so it hides the body's top 10 pixels and the joint between them.
  Shape body = Shape::Rect(16, 46, 96, 64, 8);
  c.Shadow(body, {3, 5}, 6, kShadow);
  c.Fill(body, Paint::Linear({0, 46}, kWood, {0, 110}, kWoodDark));
  Shape lid = Shape::Rect(12, 26, 104, 30, 12);
  c.Fill(lid, Paint::Linear({0, 26}, Color::FromHex("#A06A34"), {0, 56}, kWood));
  // The bands come after body and lid because they cross both: 84 pixels from y 26 end at 110, the
  // body's lower edge.
  for (float x : {30.0f, 90.0f})
    c.Fill(Shape::Rect(x, 26, 10, 84, 2), Paint::Linear({0, 26}, kBrass, {0, 110}, kBrassDark));
  c.Fill(Shape::Rect(54, 48, 20, 24, 4), Paint::Solid(kBrass));
  c.Fill(Shape::Circle({64, 58}, 4), Paint::Solid(kWoodDark));
}

// The chest thrown open, gold glinting inside.
void OpenChest(SpriteCanvas& c) {
  Shape body = Shape::Rect(16, 58, 96, 52, 8);
  c.Shadow(body, {3, 5}, 6, kShadow);
  c.Fill(Shape::Rect(14, 14, 100, 26, 10), Paint::Linear({0, 14}, kWoodDark, {0, 40}, kWood));
  // The gold spans y 46 to 74. The body, filled after it from y 58 down, hides the lower part, so
  // the gold seems to lie inside the chest; the other order would lay it over the front.
  c.Fill(Shape::Ellipse({64, 60}, 44, 14),
         Paint::Radial({64, 56}, 46, Color::FromHex("#FFE27A"), kBrassDark));
  c.Fill(body, Paint::Linear({0, 58}, kWood, {0, 110}, kWoodDark));
  for (float x : {30.0f, 90.0f}) c.Fill(Shape::Rect(x, 58, 10, 52, 2), Paint::Solid(kBrass));
}

// The flash behind a tapped chest (128 × 128).
void Glow(SpriteCanvas& c) {
  // The gradient reaches zero alpha at radius 62, the circle's own edge, so the flash fades out
  // without a visible rim.
  c.Fill(Shape::Circle({64, 64}, 62),
         Paint::Radial({64, 64}, 62, Color::FromHex("#FFE27A"), {1, 0.8f, 0.3f, 0}));
}

// A brass key (96 × 96).
void KeyArt(SpriteCanvas& c) {
  Shape ring = Shape::Circle({30, 48}, 18);
  c.Shadow(ring, {2, 3}, 4, kShadow);
  c.Fill(ring, Paint::Linear({12, 30}, Color::FromHex("#FFE08A"), {48, 66}, kBrassDark));
  c.Fill(Shape::Circle({30, 48}, 8), Paint::Solid({0, 0, 0, 0}));
  // The shaft starts at x 44, inside the ring that reaches x 48, so the two join without a gap.
  // Its lower edge is y 53, where both teeth begin.
  c.Fill(Shape::Rect(44, 43, 42, 10, 3), Paint::Solid(kBrass));
  c.Fill(Shape::Rect(70, 53, 8, 14, 2), Paint::Solid(kBrass));
  c.Fill(Shape::Rect(80, 53, 6, 10, 2), Paint::Solid(kBrass));
}

// The advert marker: a play triangle on a dark disc (64 × 64).
void AdMark(SpriteCanvas& c) {
  c.Fill(Shape::Circle({32, 32}, 28), Paint::Solid({0.1f, 0.1f, 0.12f, 0.9f}));
  c.Fill(Shape::Polygon({{25, 18}, {48, 32}, {25, 46}}), Paint::Solid(Color::White));
}

// Adds a picture that is decoration only: it keeps its proportions within the given size and is no
// raycast target, so it doesn't take taps from the box or button that holds it.
GameObject* Picture(GameObject* parent, const std::string& name, const char* sprite, TA where, Vec2 offset,
                    Vec2 size) {
  GameObject* o = UiFactory::Panel(parent, name, where, offset, size, Color::White);
  auto* image = o->GetComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return o;
}

// A panel's close mark in its upper right corner.
Button* CornerClose(GameObject* panel, std::function<void()> onClick) {
  return UiFactory::MakeButton(panel, "CloseButton", "CloseMark", TA::UpperRight, {-30, 30}, {56, 56},
                               std::move(onClick), UiFactory::kDanger);
}

// One box: 0 closed chest, 1 advert marker, 2 the reward (open chest with its count as child 1).
BoxUI* MakeBox(GameObject* grid, int index) {
  // Fills the grid row by row, three to a row. Index 5 gives column 2, row 1, hence the offset
  // 300, 130.
  const int col = index % 3, row = index / 3;
  GameObject* box = UiFactory::Panel(grid, "Box" + std::to_string(index), TA::UpperLeft,
                                     {static_cast<float>(col) * 150, static_cast<float>(row) * 130},
                                     {136, 118}, Color{1, 1, 1, 0.06f});
  Picture(box, "Closed", "Rewards/Chest", TA::MiddleCenter, {0, 0}, {110, 110});
  Picture(box, "Ad", "Rewards/AdMark", TA::UpperRight, {-6, 6}, {34, 34});
  // The coin and the count are children of the reward picture, so switching that one object shows
  // or hides all three. The coin must be added before the count to keep the count second.
  GameObject* reward = Picture(box, "Reward", "Rewards/OpenChest", TA::MiddleCenter, {0, -8}, {96, 96});
  Picture(reward, "Coin", "ItemIcon/Gold", TA::LowerLeft, {-6, 6}, {30, 30});
  Text* count =
      UiFactory::Label(reward, "Count", "", 30, UiFactory::kAccent, TA::MiddleCenter, TA::LowerCenter,
                       {0, 14}, {120, 36});  // the reward's second child, as BoxUI expects
  count->bold = true;
  auto* ui = box->AddComponent<BoxUI>();
  return ui;
}

}  // namespace

// Each painter is paired with its canvas size here, and each name appears twice, as the key and as
// the name of the finished image; change both together.
void RewardPanels::Register() {
  SpriteLibrary::Register("Rewards/Chest", [] { return Painted("Rewards/Chest", 128, Chest); });
  SpriteLibrary::Register("Rewards/OpenChest", [] { return Painted("Rewards/OpenChest", 128, OpenChest); });
  SpriteLibrary::Register("Rewards/Glow", [] { return Painted("Rewards/Glow", 128, Glow); });
  SpriteLibrary::Register("Rewards/Key", [] { return Painted("Rewards/Key", 96, KeyArt); });
  SpriteLibrary::Register("Rewards/AdMark", [] { return Painted("Rewards/AdMark", 64, AdMark); });
  // The advert object: the host it talks to is code; the object marks that it was made.
  Templates::Register("ADManager", [] { return GameObject::CreateDetached("ADManager"); });
}

// The returned component sits on the canvas object, so the pointer is good only while that object
// lives. With a null parent the canvas is left where UiFactory put it.
NineBoxCanvas* RewardPanels::BuildNineBox(GameObject* parent) {
  GameObject* canvas = UiFactory::Canvas("NineBoxCanvas", 90);
  if (parent) canvas->SetParent(parent, false);
  canvas->SetActive(false);  // woken with its panel wired
  GameObject* panel = UiFactory::Cover(canvas, "NineBoxPanel", Color{0.02f, 0.02f, 0.04f, 0.94f});
  UiFactory::Label(panel, "Title", "", 44, UiFactory::kAccent, TA::MiddleCenter, TA::UpperCenter, {0, 36},
                   {1000, 60}, "NineBoxTitle")
      ->bold = true;
  UiFactory::Label(panel, "Hint", "", 24, Color{1, 1, 1, 0.7f}, TA::MiddleCenter, TA::UpperCenter, {0, 96},
                   {1000, 36}, "NineBoxHint");
  GameObject* grid = GameObject::Create("Boxes", panel);
  // The size fits nine boxes exactly: the last column starts at 300 and is 136 wide, giving 436;
  // the last row starts at 260 and is 118 high, giving 378. Change it together with the steps in
  // MakeBox.
  grid->AddComponent<RectTransform>()->Place(TA::UpperCenter, {0, 150}, {436, 378});

  GameObject* keys = GameObject::Create("Keys", panel);
  // A width of 240 holds three slots at the step of 80 used below. The row spans y 540 to 610, and
  // the two buttons start at 552 in the same band, so keys and buttons overlap if shown together.
  keys->AddComponent<RectTransform>()->Place(TA::UpperCenter, {0, 540}, {240, 70});
  auto* nine = panel->AddComponent<NineBoxPanel>();
  // A box's position in boxs equals its grid index, counted from the upper left.
  for (int i = 0; i < 9; ++i) nine->boxs.emplace_back(MakeBox(grid, i));
  for (int k = 0; k < kKeys; ++k) {
    GameObject* slot = UiFactory::Panel(keys, "Key" + std::to_string(k), TA::MiddleLeft,
                                        {static_cast<float>(k) * 80, 0}, {70, 70}, Color{1, 1, 1, 0.06f});
    Picture(slot, "Icon", "Rewards/Key", TA::MiddleCenter, {0, 0}, {62, 62});
    nine->keyList.emplace_back(slot);
  }
  nine->keyPanel = Ref<GameObject>(keys);

  // The button and toggle callbacks capture this Ref instead of the raw pointer and test it before
  // each call, so a null Ref turns a click into nothing.
  Ref<NineBoxPanel> self(nine);
  Button* more = UiFactory::MakeButton(
      panel, "RewardButton", "NineBoxMoreKeys", TA::UpperCenter, {-170, 552}, {320, 62},
      [self] {
        if (self) self->WatchForKeys();
      },
      Color::FromHex("#C98A00"));
  Button* next = UiFactory::MakeButton(
      panel, "NextButton", "NineBoxWatch", TA::UpperCenter, {170, 552}, {260, 62},
      [self] {
        if (self) self->OnNextBtnClick();
      },
      UiFactory::kButton);
  GameObject* toggleObject =
      UiFactory::Panel(panel, "VideoToggle", TA::UpperCenter, {0, 626}, {420, 40}, Color{0, 0, 0, 0});
  GameObject* tick =
      UiFactory::Panel(toggleObject, "Box", TA::MiddleLeft, {0, 0}, {32, 32}, Color{1, 1, 1, 0.2f});
  GameObject* check = UiFactory::Panel(tick, "Check", TA::MiddleCenter, {0, 0}, {20, 20}, UiFactory::kAccent);
  check->GetComponent<Image>()->raycastTarget = false;
  UiFactory::Label(toggleObject, "Label", "", 20, Color{1, 1, 1, 0.8f}, TA::MiddleLeft, TA::MiddleLeft,
                   {44, 0}, {380, 36}, "NineBoxUseVideo");
  auto* toggle = toggleObject->AddComponent<Toggle>();
  toggle->checkmark = Ref<Graphic>(check->GetComponent<Image>());
  // The toggle's new value is dropped here; OnClickIsVideo takes no argument and has to find the
  // state itself.
  toggle->onValueChanged.AddListener([self](bool) {
    if (self) self->OnClickIsVideo();
  });
  Button* close = CornerClose(panel, [self] {
    if (self) self->CloseNineBoxPanel();
  });
  nine->rewardButton = Ref<GameObject>(more->gameObject());
  nine->nextButton = Ref<GameObject>(next->gameObject());
  nine->videoToggleGameObj = Ref<GameObject>(toggleObject);
  nine->closeButton = Ref<GameObject>(close->gameObject());
  // Hidden before the canvas is activated below, so waking the canvas doesn't bring the panel up;
  // it stays hidden until something shows it.
  panel->SetActive(false);
  auto* holder = canvas->AddComponent<NineBoxCanvas>();
  holder->nineBoxPanel = Ref<GameObject>(panel);
  canvas->SetActive(true);
  return holder;
}

// Follows the same order as BuildNineBox: canvas off, panel built and wired, panel hidden, manager
// given its panel, canvas on. The manager sits on the canvas and not on the panel, so hiding the
// panel leaves the manager's object active.
CrazyBoxManager* RewardPanels::BuildCrazyBox(GameObject* parent) {
  GameObject* canvas = UiFactory::Canvas("CrazyBoxCanvas", 90);
  if (parent) canvas->SetParent(parent, false);
  canvas->SetActive(false);
  GameObject* panel = UiFactory::Cover(canvas, "CrazyBoxPanel", Color{0.02f, 0.02f, 0.04f, 0.92f});
  UiFactory::Label(panel, "Title", "", 44, UiFactory::kAccent, TA::MiddleCenter, TA::UpperCenter, {0, 70},
                   {1000, 60}, "CrazyBoxTitle")
      ->bold = true;
  auto* box = panel->AddComponent<CrazyBox>();
  Ref<CrazyBox> self(box);
  Button* tap = UiFactory::MakeButton(
      panel, "TapArea", "", TA::MiddleCenter, {0, -10}, {280, 260},
      [self] {
        if (self) self->OnClickBox();
      },
      Color{1, 1, 1, 0.04f});
  // Each tap pops the chest bigger over a flash for a moment ("Tap" of reward_tap).
  GameObject* icon = GameObject::Create("Icon", tap->gameObject());
  icon->AddComponent<RectTransform>()->Place(TA::MiddleCenter, {0, 0}, {260, 260});
  // Added first so that it lies behind both chests. Glow and Pop start hidden, which leaves Rest
  // as the picture seen before any tap.
  Picture(icon, "Glow", "Rewards/Glow", TA::MiddleCenter, {0, 0}, {260, 260})->SetActive(false);
  Picture(icon, "Rest", "Rewards/Chest", TA::MiddleCenter, {0, 0}, {220, 220});
  // Larger than Rest, 250 against 220, and 10 units higher, so swapping the two makes the chest
  // jump.
  Picture(icon, "Pop", "Rewards/Chest", TA::MiddleCenter, {0, -10}, {250, 250})->SetActive(false);
  // Without a controller of that name the icon gets no Animator; the panel is still built, and
  // taps still go to OnClickBox.
  if (auto controller = AnimatorController::Get("reward_tap"))
    icon->AddComponent<Animator>()->SetController(controller);
  GameObject* bar =
      UiFactory::Panel(panel, "Bar", TA::MiddleCenter, {0, 160}, {520, 26}, Color{1, 1, 1, 0.15f});
  // Anchored to the bar's left end and as wide as the bar, so as built it covers the bar
  // completely.
  GameObject* fill = UiFactory::Panel(bar, "Fill", TA::MiddleLeft, {0, 0}, {520, 26}, UiFactory::kAccent);
  Text* hint = UiFactory::Label(panel, "Hint", "", 24, Color{1, 1, 1, 0.7f}, TA::MiddleCenter,
                                TA::MiddleCenter, {0, 210}, {1000, 36}, "CrazyBoxHint");
  DeviceTerm::Add(hint->gameObject(), "CrazyBoxHint");
  box->icon = Ref<GameObject>(icon);
  box->btn = Ref<GameObject>(tap->gameObject());
  box->progressBar = Ref<Image>(fill->GetComponent<Image>());
  Button* close = CornerClose(panel, [self] {
    if (self) self->Close();
  });
  box->closeButton = Ref<GameObject>(close->gameObject());
  panel->SetActive(false);
  auto* manager = canvas->AddComponent<CrazyBoxManager>();
  manager->carzyBoxPanel = Ref<GameObject>(panel);
  canvas->SetActive(true);
  return manager;
}

// Either argument may be null, which rules out that panel. A due nine box returns early and so
// takes precedence over the crazy box; if it is due but null, the crazy box still gets its chance.
void RewardPanels::OfferAfterResults(NineBoxCanvas* nineBox, CrazyBoxManager* crazyBox) {
  const CampaignModel& c = DO::Campaign();
  // The test for a day above 0 matters because 0 % n is 0, which would make day 0 count as due.
  // With a step of 5, days 5, 10 and 15 would qualify.
  if (nineBox && c.day > 0 && c.day % kNineBoxEvery == 0) {
    nineBox->ShowNineBoxPanel(nullptr);
    return;
  }
  // The seed comes from the campaign and the day, for example "ab12:crazy:7", so asking again for
  // the same day repeats the same draw instead of rolling anew. Another day or campaign gets its
  // own draw.
  Random chance(std::hash<std::string>{}(c.campaignGuid + ":crazy:" + std::to_string(c.day)));
  // With a chance of 0.2, a draw of 0.19 goes on to the offer, while 0.2 or more ends here.
  if (!crazyBox || chance.Value() >= kCrazyBoxChance) return;
  // The callback captures nothing and fetches the player record when it runs, so it doesn't depend
  // on this function's locals. The sum saturates rather than overflowing. The record is saved
  // before the event goes out, and the event carries the full kCrazyBoxGold even when the cap let
  // less be added.
  crazyBox->ShowCarzyBox([] {
    PlayerModel& p = DO::Player();
    p.gold = WaveRules::SaturatingAdd(p.gold, kCrazyBoxGold);
    DO::SavePlayer();
    GameEvents::Emit("crazyBoxPaid", {{"gold", kCrazyBoxGold}});
  });
}
