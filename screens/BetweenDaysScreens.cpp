/*
 * Builds the screens between two days in code: results, shop, preparation and loading, plus a
 * ranking table that goes under a parent the caller gives. Each screen builder takes an inactive
 * root and canvas from Begin, adds widgets and a controller component, stores references to the
 * widgets in the controller's fields, and activates the root as its last step. Button callbacks
 * hold Refs to the controller and test them before calling it. Object names matter too, since some
 * children are looked up by name.
 */
#include "screens/BetweenDaysScreens.h"

#include <functional>
#include <memory>

#include "campaign/Alert.h"
#include "campaign/CampaignFinish.h"
#include "campaign/Counter.h"
#include "campaign/DeviceTerm.h"
#include "campaign/LoadCampaignGame.h"
#include "campaign/Ranking.h"
#include "campaign/StatusBar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/BetweenArt.h"
#include "screens/CampaignPrepare.h"
#include "screens/CampaignShop.h"
#include "screens/CrazyBoxManager.h"
#include "screens/GameScreens.h"
#include "screens/MenuSettings.h"
#include "screens/NineBoxCanvas.h"
#include "screens/RewardPanels.h"
#include "world/BackgroundMusic.h"
#include "world/StreetScene.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {
const Color kWhite = Color::White;
const Color kMuted{1, 1, 1, 0.6f};
const Color kCard{0.1f, 0.12f, 0.16f, 0.94f};
const Color kCardEdge{1, 1, 1, 0.07f};
const Color kMoney = Color::FromHex("#2E8B57");
const Color kGoldButton = Color::FromHex("#C98A00");
const Color kGood = Color::FromHex("#7ED67E");

// The street behind, a shade over it, and an inactive root that holds the screen until it is wired.
struct Frame {
  GameObject* root;
  GameObject* canvas;
};

// Shared start of the four screen builders. The root is switched off before the canvas goes under
// it, so components added later stay dormant while their fields are still null; each builder must
// end with SetActive(true) on the root or its screen never appears. The shade value is the opacity
// laid over the street: 0.55 for results, 0.85 for loading.
Frame Begin(const std::string& rootName, float shade) {
  GameScreens::CommonObjects();
  StreetScene::Build(-20, 20, false);
  GameObject* root = GameObject::Create(rootName);
  root->SetActive(false);
  GameObject* canvas = UiFactory::Canvas("Canvas", 5);
  canvas->SetParent(root, false);
  UiFactory::Cover(canvas, "Shade", Color{0.02f, 0.02f, 0.05f, shade});
  return {root, canvas};
}

GameObject* Box(GameObject* parent, const std::string& name, TA where, Vec2 offset, Vec2 size,
                Color color = kCard) {
  GameObject* edge = UiFactory::Panel(parent, name, where, offset, size, kCardEdge);
  // The fill is inset by 2 on each side, so a 292 by 150 box shows a 288 by 146 face inside a thin
  // edge. The edge is returned, not the fill, and callers hang their content on it after the fill,
  // which keeps the content in front.
  UiFactory::Cover(edge, "Fill", color)->GetComponent<RectTransform>()->Stretch(2, 2, 2, 2);
  return edge;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, TA where, Vec2 offset,
               Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place(where, offset, size);
  auto* image = o->AddComponent<Image>();
  image->sprite = sprite;
  // Pictures sit on buttons and cards, so they must not take the pointer: a click on the icon has
  // to reach the button beneath.
  image->raycastTarget = false;
  return image;
}

// A nested canvas over the screen, hidden or shown by enabling it: a modal
// panel that Escape and the pad's East close as its `close` does.
GameObject* Overlay(GameObject* parent, const std::string& name, float shade, std::function<void()> close) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  // The canvas starts enabled, so a caller that wants the overlay closed at first must disable it
  // once it is filled, as BuildShop and BuildPrepare do. Switching the canvas rather than the
  // object leaves the children active while they are hidden.
  o->AddComponent<Canvas>();
  UiFactory::Cover(o, "Shade", Color{0, 0, 0, shade});
  auto* modal = o->AddComponent<ModalPanel>();
  modal->dim = Color{0, 0, 0, 0};  // the shade is its own
  modal->onCancel = std::move(close);
  return o;
}

// Hides an overlay.
void CloseOverlay(const Ref<GameObject>& overlay) {
  if (overlay)
    if (auto* c = overlay->GetComponent<Canvas>()) c->SetEnabled(false);
}

Alert* MakeAlert(GameObject* canvas, GameObject* host) {
  auto* alert = host->AddComponent<Alert>();
  Ref<Alert> ref(alert);
  GameObject* box = Overlay(canvas, "Alert", 0.5f, [ref] {
    if (ref) ref->Close();
  });
  GameObject* panel = Box(box, "Box", TA::MiddleCenter, {0, 0}, {560, 240}, Color{0.16f, 0.08f, 0.08f, 1});
  Text* message = UiFactory::Label(panel, "Message", "", 28, kWhite, TA::MiddleCenter, TA::UpperCenter,
                                   {0, 30}, {500, 110});
  UiFactory::MakeButton(panel, "OK", "OK", TA::LowerCenter, {0, -24}, {200, 54}, [ref] {
    if (ref) ref->Close();
  });
  auto* src = box->AddComponent<AudioSource>();
  src->playOnAwake = false;
  src->ignoreListenerPause = true;
  alert->message = Ref<Text>(message);
  alert->canvas = Ref<Canvas>(box->GetComponent<Canvas>());
  alert->audioSource = Ref<AudioSource>(src);
  alert->badAudio = AudioLibrary::Get("UI/Refuse");
  alert->goodAudio = AudioLibrary::Get("UI/Success");
  return alert;
}

// The bar along the top: day, health, money, gold, the two reward videos and the way home.
void MakeStatusBar(GameObject* canvas, GameObject* host) {
  GameObject* bar =
      UiFactory::Panel(canvas, "StatusBar", TA::UpperCenter, {0, 0}, {1280, 64}, UiFactory::kPanel);
  // These three lines replace the fixed 1280 width given above. Anchors from x 0 to x 1 tie the
  // bar to both sides of its parent, y 0 being the top, and a size delta of 0 by 64 adds nothing
  // to that width and sets the height to 64.
  bar->GetComponent<RectTransform>()->anchorMin = {0, 0};
  bar->GetComponent<RectTransform>()->anchorMax = {1, 0};
  bar->GetComponent<RectTransform>()->sizeDelta = {0, 64};
  auto* status = host->AddComponent<StatusBar>();
  Ref<StatusBar> s(status);
  Text* day = UiFactory::Label(bar, "Day", "", 30, UiFactory::kAccent, TA::MiddleLeft, TA::MiddleLeft,
                               {24, 0}, {200, 50}, "DayTitle");
  day->bold = true;
  // Places an icon 34 wide at x and its value 42 further right: health at 200 has its icon from
  // 200 to 234 and its text from 242, a gap of 8. The icon object is named after the value plus
  // "Icon", which the lookup of BalanceIcon below relies on.
  auto stat = [&](const char* name, const char* icon, float x, Color c) {
    Picture(bar, std::string(name) + "Icon", icon, TA::MiddleLeft, {x, 0}, {34, 34});
    return UiFactory::Label(bar, name, "", 26, c, TA::MiddleLeft, TA::MiddleLeft, {x + 42, 0}, {150, 50});
  };
  status->healthView = Ref<Text>(stat("Health", "ItemIcon/Service", 200, kWhite));
  status->balanceView = Ref<Text>(stat("Balance", "", 360, kGood));
  status->goldView = Ref<Text>(stat("Gold", "ItemIcon/Gold", 520, UiFactory::kAccent));
  if (GameObject* icon = bar->Find("BalanceIcon")) icon->SetActive(false);
  status->dayView = Ref<Text>(day);
  // The three buttons are placed from the right edge: the way home covers 16 to 186, the gold
  // video 198 to 388 and the balance video 398 to 588. Widening one means moving those to its
  // left.
  UiFactory::MakeButton(
      bar, "VideoBalance", "VideoBalance", TA::MiddleRight, {-398, 0}, {190, 44},
      [s] {
        if (s) s->WatchVidoBalance();
      },
      kMoney);
  UiFactory::MakeButton(
      bar, "VideoGold", "VideoGold", TA::MiddleRight, {-198, 0}, {190, 44},
      [s] {
        if (s) s->WatchVidoGold();
      },
      kGoldButton);
  UiFactory::MakeButton(bar, "Home", "MainMenu", TA::MiddleRight, {-16, 0}, {170, 44}, [s] {
    if (s) s->GoToMainMenu();
  });
}

// ---- results ----
void MakeCounterAnimator(GameObject* counterObject) {
  if (auto controller = AnimatorController::Get("between_results"))
    counterObject->AddComponent<Animator>()->SetController(controller);
}
}  // namespace

// The end of the count-up drives what follows: Counter's callback tells CampaignFinish first, then
// offers the reward panels. The counter object carries the text, tick sound, badges and Animator
// together, so counting and animation work on one object.
void BetweenDaysScreens::BuildFinish() {
  Frame f = Begin("Finish", 0.55f);
  MakeStatusBar(f.canvas, f.root);
  Text* title = UiFactory::Label(f.canvas, "Title", "", 64, UiFactory::kAccent, TA::MiddleCenter,
                                 TA::UpperCenter, {0, 96}, {1100, 80}, "DayComplete");
  title->bold = true;
  UiFactory::Label(f.canvas, "Subtitle", "", 26, kMuted, TA::MiddleCenter, TA::UpperCenter, {0, 172},
                   {1000, 40}, "DaySurvived");
  GameObject* card = Box(f.canvas, "Card", TA::MiddleCenter, {0, 70}, {640, 420});
  UiFactory::Label(card, "IncomeLabel", "", 26, kMuted, TA::MiddleCenter, TA::UpperCenter, {0, 26}, {600, 36},
                   "DayIncome");
  Text* number = UiFactory::Label(card, "Counter", "", 88, kGood, TA::MiddleCenter, TA::UpperCenter, {0, 66},
                                  {600, 110});
  number->bold = true;
  GameObject* counterObject = number->gameObject();
  Text* done = UiFactory::Label(counterObject, "DoneBadge", "", 22, kGood, TA::MiddleCenter, TA::LowerCenter,
                                {0, 34}, {600, 30}, "IncomeBanked");
  done->gameObject()->SetActive(false);
  Text* super = UiFactory::Label(counterObject, "SuperBadge", "", 24, UiFactory::kAccent, TA::MiddleCenter,
                                 TA::LowerCenter, {0, 34}, {600, 30}, "SuperRewardDone");
  super->bold = true;
  super->gameObject()->SetActive(false);
  auto* audio = counterObject->AddComponent<AudioSource>();
  audio->clip = AudioLibrary::Get("UI/Tick");
  audio->loop = true;
  audio->playOnAwake = false;
  audio->volume = 0.5f;
  auto* counter = counterObject->AddComponent<Counter>();
  counter->format = "n0";
  counter->prefix = "$";
  counter->countInSecond = 1.6f;
  MakeCounterAnimator(counterObject);

  auto* finish = f.root->AddComponent<CampaignFinish>();
  Ref<CampaignFinish> fin(finish);
  Button* reward = UiFactory::MakeButton(
      card, "RewardButton", "", TA::LowerCenter, {0, -118}, {440, 70},
      [fin] {
        if (fin) fin->WatchVideo();
      },
      kGoldButton);
  Picture(reward->gameObject(), "Play", "ItemIcon/Gold", TA::MiddleLeft, {16, 0}, {40, 40});
  Text* adFree = UiFactory::Label(card, "AdFree", "", 20, kMuted, TA::MiddleCenter, TA::LowerCenter, {0, -96},
                                  {600, 30}, "AdFreeNote");
  adFree->gameObject()->SetActive(false);
  UiFactory::MakeButton(
      card, "Continue", "Continue", TA::LowerCenter, {0, -24}, {300, 62},
      [fin] {
        if (fin) fin->Continue();
      },
      UiFactory::kDanger)
      ->startFocus = true;
  // The reward panels wait for the count-up; they come once per results screen.
  Ref<NineBoxCanvas> nineBox(RewardPanels::BuildNineBox(f.root));
  Ref<CrazyBoxManager> crazyBox(RewardPanels::BuildCrazyBox(f.root));
  // The flag is shared through a pointer because the callback may be copied and the lambda cannot
  // change its own captures; each copy then sees the same value. If the counter finishes twice,
  // CounterDone runs twice but the panels are offered only the first time.
  auto offered = std::make_shared<bool>(false);
  counter->customCallback.Add([fin, nineBox, crazyBox, offered](GameObject*) {
    if (fin) fin->CounterDone();
    if (*offered) return;
    *offered = true;
    RewardPanels::OfferAfterResults(nineBox.get(), crazyBox.get());
  });
  finish->counter = Ref<Counter>(counter);
  finish->rewardButton = Ref<Button>(reward);
  finish->rewardButtonText = Ref<Text>(reward->gameObject()->Find("Text")->GetComponent<Text>());
  finish->adFree = Ref<GameObject>(adFree->gameObject());
  finish->adFreeTextView = Ref<Text>(adFree);
  f.root->SetActive(true);
}

// ---- shop ----
namespace {
// Template of one shop card. Its picture covers x 12 to 122, and the name begins at 132, in line
// with the action area (292 - 10 - 150 = 132). The states of that area, sold out, bought, money
// price and gold price, are all built here and hidden, so whoever fills a copy must switch on what
// it needs.
GameObject* ShopEntryTemplate(GameObject* holder) {
  GameObject* entry = Box(holder, "ItemView", TA::UpperLeft, {0, 0}, {292, 150});
  entry->AddComponent<Button>();
  GameObject* pic =
      UiFactory::Panel(entry, "Pic", TA::MiddleLeft, {12, 0}, {110, 110}, Color{1, 1, 1, 0.05f});
  UiFactory::Cover(pic, "Placeholder", Color{1, 1, 1, 0.05f});
  GameObject* badge = UiFactory::Panel(entry, "New", TA::UpperLeft, {6, 6}, {64, 26}, UiFactory::kDanger);
  UiFactory::Label(badge, "Text", "", 16, kWhite, TA::MiddleCenter, TA::MiddleCenter, {0, 0}, {64, 26}, "New")
      ->bold = true;
  badge->SetActive(false);
  Text* name =
      UiFactory::Label(entry, "Name", "", 21, kWhite, TA::UpperLeft, TA::UpperLeft, {132, 14}, {150, 70});
  name->bold = true;
  GameObject* action = GameObject::Create("Action", entry);
  action->AddComponent<RectTransform>()->Place(TA::LowerRight, {-10, -10}, {150, 44});
  Text* out = UiFactory::Label(action, "OutOfStockText", "", 20, kMuted, TA::MiddleCenter, TA::MiddleCenter,
                               {0, 0}, {150, 44}, "OutOfStock");
  out->gameObject()->SetActive(false);
  Text* bought = UiFactory::Label(action, "BoughtText", "", 22, kGood, TA::MiddleCenter, TA::MiddleCenter,
                                  {0, 0}, {150, 44}, "Bought");
  bought->bold = true;
  bought->gameObject()->SetActive(false);
  // Money takes 86 at the left and gold 60 at the right of the 150 wide area, so both prices fit
  // side by side with 4 to spare. Their click handlers are null because a template stands for no
  // item.
  Button* money =
      UiFactory::MakeButton(action, "MoneyButton", "", TA::MiddleLeft, {0, 0}, {86, 44}, nullptr, kMoney);
  Text* moneyText = money->gameObject()->Find("Text")->GetComponent<Text>();
  moneyText->fontSize = 17;
  moneyText->bold = true;
  Picture(money->gameObject(), "Image", "", TA::MiddleLeft, {0, 0}, {0, 0});
  // A locked price: the padlock at the left, the day it opens beside it.
  Image* lock = Picture(money->gameObject(), "Lock", "Between/Lock", TA::MiddleLeft, {3, 0}, {24, 24});
  lock->gameObject()->SetActive(false);
  money->gameObject()->SetActive(false);
  Button* gold = UiFactory::MakeButton(action, "GoldButton", "", TA::MiddleRight, {0, 0}, {60, 44}, nullptr,
                                       kGoldButton);
  Text* goldText = gold->gameObject()->Find("Text")->GetComponent<Text>();
  goldText->fontSize = 17;
  goldText->bold = true;
  gold->gameObject()->SetActive(false);
  return entry;
}
}  // namespace

void BetweenDaysScreens::BuildShop() {
  Frame f = Begin("Shop", 0.7f);
  MakeStatusBar(f.canvas, f.root);
  Text* title = UiFactory::Label(f.canvas, "ShopTitle", "", 40, UiFactory::kAccent, TA::MiddleLeft,
                                 TA::UpperLeft, {38, 78}, {400, 50}, "ShopTitle");
  title->bold = true;
  GameObject* row = GameObject::Create("ItemNumberDialog", f.canvas);
  row->AddComponent<RectTransform>()->Place(TA::UpperLeft, {300, 82}, {560, 44});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = TA::MiddleLeft;
  Text* left =
      UiFactory::Label(row, "ItemNumber", "", 24, kWhite, TA::MiddleLeft, TA::MiddleLeft, {0, 0}, {560, 44});

  auto* shop = f.root->AddComponent<CampaignShop>();
  Ref<CampaignShop> s(shop);
  Button* finishShopping = UiFactory::MakeButton(
      f.canvas, "FinishShopping", "FinishShopping", TA::UpperRight, {-38, 78}, {260, 52},
      [s] {
        if (s) s->Finish();
      },
      UiFactory::kDanger);
  finishShopping->startFocus = true;
  shop->finishButton = Ref<GameObject>(finishShopping->gameObject());
  // The cell size must equal the 292 by 150 of ShopEntryTemplate. Four columns take 1168 of the
  // 1236 width, which leaves 68 for gaps and margins.
  GameObject* list =
      UiFactory::ScrollGrid(f.canvas, "ItemList", TA::UpperCenter, {0, 140}, {1236, 568}, {292, 150}, 4);
  GameObject* templates = UiFactory::TemplateHolder(f.canvas);

  // The close callback is needed before the overlay it closes exists. Capturing a plain Ref here
  // would copy it while still empty, so the lambda holds a shared slot that is filled as soon as
  // Overlay returns; the Close button uses the same slot.
  auto detailsRef = std::make_shared<Ref<GameObject>>();
  GameObject* details = Overlay(f.canvas, "Details", 0.55f, [detailsRef] { CloseOverlay(*detailsRef); });
  *detailsRef = Ref<GameObject>(details);
  // Tall enough for a firearm's whole sheet with its price and when it is sold.
  GameObject* box = Box(details, "Box", TA::MiddleCenter, {0, 0}, {640, 650}, Color{0.1f, 0.12f, 0.16f, 1});
  // The details text is the box canvas's child "Text".
  Text* text = UiFactory::Label(details, "Text", "", 22, kWhite, TA::UpperLeft, TA::MiddleCenter, {0, -38},
                                {580, 540});
  // With y growing downwards from the middle, the text runs from -308 to 232 and the box ends at
  // 325. The buttons, 54 high and 22 above that edge, begin at 249, so a full sheet stops 17 short
  // of them.
  text->lineSpacing = 1.1f;
  // The shop lays the shown buttons out in a centred row.
  Button* buy = UiFactory::MakeButton(
      box, "Buy", "Buy", TA::LowerCenter, {-130, -22}, {220, 54},
      [s] {
        if (s) s->BuyShownItem();
      },
      kMoney);
  buy->startFocus = true;
  Button* buyGold = UiFactory::MakeButton(
      box, "BuyGold", "", TA::LowerCenter, {0, -22}, {240, 54},
      [s] {
        if (s) s->BuyShownItemForGold();
      },
      kGoldButton);
  // Buy and Close are first placed as a pair, each 220 wide and 130 either side of the middle,
  // which leaves 40 between them. The gold button lies across that middle and so starts hidden.
  buyGold->gameObject()->SetActive(false);
  Button* close = UiFactory::MakeButton(box, "Close", "Close", TA::LowerCenter, {130, -22}, {220, 54},
                                        [detailsRef] { CloseOverlay(*detailsRef); });
  details->GetComponent<Canvas>()->SetEnabled(false);

  shop->itemListView = Ref<GameObject>(list);
  shop->itemViewTemplate = Ref<GameObject>(ShopEntryTemplate(templates));
  shop->messageCanvas = Ref<GameObject>(details);
  shop->detailsBuyButton = Ref<GameObject>(buy->gameObject());
  shop->detailsGoldButton = Ref<GameObject>(buyGold->gameObject());
  shop->detailsCloseButton = Ref<GameObject>(close->gameObject());
  shop->itemNumberTextView = Ref<Text>(left);
  shop->itemNumberTextDialog = Ref<GameObject>(row);
  shop->buyAudio = AudioLibrary::Get("UI/CashRegister");
  auto* src = f.root->AddComponent<AudioSource>();
  src->playOnAwake = false;
  shop->audioSource = Ref<AudioSource>(src);
  shop->buyMax = 2;
  shop->dayCheck = true;
  // The alert is built last, which puts it after the details sheet among the canvas's children, so
  // a message raised from the open sheet is not drawn beneath it.
  shop->alert = Ref<Alert>(MakeAlert(f.canvas, f.root));
  f.root->SetActive(true);
}

// ---- preparation ----
namespace {
// One equipment slot. The name serves both as object name and as the localised term of its label,
// so renaming a slot changes both. The click hands the slot object itself to OpenItemList, so the
// controller can tell which of its five views was pressed. At 210 wide and 230 apart, the five
// slots leave 20 between neighbours and span -565 to 565.
GameObject* Slot(GameObject* parent, const char* name, float x, const Ref<CampaignPrepare>& prepare) {
  GameObject* slot = Box(parent, name, TA::UpperCenter, {x, 270}, {210, 250});
  GameObject* slotRef = slot;
  Ref<GameObject> ref(slotRef);
  slot->AddComponent<Button>()->onClick.AddListener([prepare, ref] {
    if (prepare && ref) prepare->OpenItemList(ref.get());
  });
  UiFactory::Label(slot, "Label", "", 18, kMuted, TA::MiddleCenter, TA::UpperCenter, {0, 10}, {200, 26},
                   name);
  UiFactory::Panel(slot, "Pic", TA::UpperCenter, {0, 42}, {140, 140}, Color{1, 1, 1, 0.05f});
  UiFactory::Label(slot, "Name", "", 20, kWhite, TA::MiddleCenter, TA::LowerCenter, {0, -12}, {196, 52})
      ->bold = true;
  return slot;
}
}  // namespace

const std::vector<std::string>& BetweenDaysScreens::TipTerms() {
  // Read and checked on the first call only; the static keeps the result for the life of the
  // process, so an edited file, or one that failed to read, is not tried again.
  static std::vector<std::string> terms = [] {
    std::vector<std::string> out;
    std::optional<std::string> text = Assets::ReadText("tips/tips.json");
    Json doc;
    std::string error;
    // The order of tests matters: the text is dereferenced only once it is known to be there, and
    // "tips" is indexed only once the document is known to be an object that contains it. Any
    // failure yields an empty list, and the screen is built without tips.
    if (!text || !ParseJson(*text, doc, &error) || !doc.is_object() || !doc.contains("tips") ||
        !doc["tips"].is_array()) {
      Log::Info("tips: tips/tips.json does not read" + (error.empty() ? std::string() : " (" + error + ")") +
                "; the preparation screen shows no tip");
      return out;
    }
    int skipped = 0;
    // File order is kept, and entries that are not strings, or are empty strings, are dropped.
    // Only the first of them is quoted in the log. For ["A", 5, "", "B"] the result is A and B, 5
    // is quoted, and the line after the loop reports 2 left out; with one bad entry that line is
    // not written.
    for (const Json& t : doc["tips"]) {
      if (t.is_string() && !t.get<std::string>().empty()) {
        out.push_back(t.get<std::string>());
      } else if (skipped++ == 0) {
        Log::Info("tips: tips/tips.json: a tip is " + JsonExcerpt(t) + ", not a term; left out");
      }
    }
    if (skipped > 1)
      Log::Info("tips: tips/tips.json: " + std::to_string(skipped) + " tips in all were left out");
    return out;
  }();
  return terms;
}

// Lays out the tip, the five slots and the start button, then two layers above them: the list of
// owned items, hidden at first, and the day cover. Creation order gives the layering, so a new
// widget for the base screen belongs before the list overlay.
void BetweenDaysScreens::BuildPrepare() {
  Frame f = Begin("Prepare", 0.6f);
  MakeStatusBar(f.canvas, f.root);
  Text* title = UiFactory::Label(f.canvas, "PrepareTitle", "", 44, UiFactory::kAccent, TA::MiddleCenter,
                                 TA::UpperCenter, {0, 80}, {1000, 56}, "PrepareTitle");
  title->bold = true;
  GameObject* tipBox =
      Box(f.canvas, "TipBox", TA::UpperCenter, {0, 146}, {1100, 100}, Color{0.14f, 0.12f, 0.06f, 0.92f});
  UiFactory::Label(tipBox, "Header", "", 20, UiFactory::kAccent, TA::UpperLeft, TA::UpperLeft, {22, 10},
                   {400, 28}, "TipOfTheDay");
  GameObject* tips = GameObject::Create("Tips", tipBox);
  tips->AddComponent<RectTransform>()->Stretch(22, 38, 22, 8);
  // Each tip becomes a hidden label named after its term and stretched over the same area, so they
  // lie on top of each other and only one should be active at a time.
  for (const std::string& term : TipTerms()) {
    Text* t =
        UiFactory::Label(tips, term, "", 22, kWhite, TA::UpperLeft, TA::UpperLeft, {0, 0}, {1056, 56}, term);
    t->gameObject()->GetComponent<RectTransform>()->Stretch();
    t->gameObject()->SetActive(false);
  }

  auto* prepare = f.root->AddComponent<CampaignPrepare>();
  Ref<CampaignPrepare> p(prepare);
  prepare->primaryWeaponItemView = Ref<GameObject>(Slot(f.canvas, "PrimaryWeapon", -460, p));
  prepare->secondaryWeaponItemView = Ref<GameObject>(Slot(f.canvas, "SecondaryWeapon", -230, p));
  prepare->meleeWeaponItemView = Ref<GameObject>(Slot(f.canvas, "MeleeWeapon", 0, p));
  prepare->suitItemView = Ref<GameObject>(Slot(f.canvas, "CombatSuit", 230, p));
  prepare->petItemView = Ref<GameObject>(Slot(f.canvas, "Pet", 460, p));
  Text* hint = UiFactory::Label(f.canvas, "Hint", "", 20, kMuted, TA::MiddleCenter, TA::UpperCenter, {0, 530},
                                {1000, 30}, "PrepareHint");
  DeviceTerm::Add(hint->gameObject(), "PrepareHint");  // click, tap or press, by the device in hand
  UiFactory::MakeButton(
      f.canvas, "StartDay", "StartDay", TA::LowerCenter, {0, -40}, {340, 70},
      [p] {
        if (p) p->Finish();
      },
      UiFactory::kDanger)
      ->startFocus = true;

  // The list of owned items for the open slot.
  GameObject* listCanvas = Overlay(f.canvas, "ItemListCanvas", 0.6f, [p] {
    if (p) p->CloseItemList();
  });
  GameObject* panel =
      Box(listCanvas, "Panel", TA::MiddleCenter, {0, 10}, {1120, 600}, Color{0.1f, 0.12f, 0.16f, 1});
  UiFactory::Label(panel, "Title", "", 30, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft, {28, 18},
                   {600, 44}, "ChooseItem");
  UiFactory::MakeButton(
      panel, "Unequip", "Unequip", TA::UpperRight, {-210, 16}, {180, 48},
      [p] {
        if (p) p->Unequip();
      },
      UiFactory::kDanger);
  UiFactory::MakeButton(panel, "Close", "Close", TA::UpperRight, {-18, 16}, {180, 48}, [p] {
    if (p) p->CloseItemList();
  });
  GameObject* list =
      UiFactory::ScrollGrid(panel, "List", TA::UpperCenter, {0, 80}, {1080, 500}, {200, 200}, 5);
  listCanvas->GetComponent<Canvas>()->SetEnabled(false);
  GameObject* templates = UiFactory::TemplateHolder(f.canvas);
  GameObject* entry = Box(templates, "ItemView", TA::UpperLeft, {0, 0}, {200, 200});
  UiFactory::Panel(entry, "Pic", TA::UpperCenter, {0, 14}, {120, 120}, Color{1, 1, 1, 0.05f});
  UiFactory::Label(entry, "Name", "", 19, kWhite, TA::MiddleCenter, TA::LowerCenter, {0, -10}, {190, 50})
      ->bold = true;
  // A nearly transparent image over the whole card gives the Button something to hit wherever the
  // pointer lands. It is created after the picture and name so that it lies in front of them.
  GameObject* button = GameObject::Create("Button", entry);
  button->AddComponent<RectTransform>()->Stretch();
  button->AddComponent<Image>()->color = Color{1, 1, 1, 0.001f};
  button->AddComponent<Button>();

  GameObject* dayCanvas = UiFactory::Cover(f.canvas, "DayCanvas", Color{0, 0, 0, 0.92f});
  UiFactory::Label(dayCanvas, "Day", "", 96, UiFactory::kAccent, TA::MiddleCenter, TA::MiddleCenter, {0, 0},
                   {1000, 140}, "DayTitle")
      ->bold = true;

  prepare->itemListView = Ref<GameObject>(list);
  prepare->itemViewTemplate = Ref<GameObject>(entry);
  prepare->itemListCanvas = Ref<GameObject>(listCanvas);
  prepare->dayCanvasGameObject = Ref<GameObject>(dayCanvas);
  prepare->tips = Ref<GameObject>(tips);
  prepare->alert = Ref<Alert>(MakeAlert(f.canvas, f.root));
  f.root->SetActive(true);
}

// ---- loading ----
void BetweenDaysScreens::BuildLoading() {
  Frame f = Begin("Loading", 0.85f);
  Text* day = UiFactory::Label(f.canvas, "Day", "", 96, UiFactory::kAccent, TA::MiddleCenter,
                               TA::MiddleCenter, {0, -20}, {1000, 140});
  day->bold = true;
  UiFactory::Label(f.canvas, "Loading", "", 26, kMuted, TA::MiddleCenter, TA::MiddleCenter, {0, 80},
                   {1000, 40}, "Loading");
  // The day label must be set before the next line wakes the component. This screen has no status
  // bar, so it offers no button to leave by while loading runs.
  f.root->AddComponent<LoadCampaignGame>()->dayTextView = Ref<Text>(day);
  f.root->SetActive(true);
}

// ---- ranking ----
Ranking* BetweenDaysScreens::BuildRankingView(GameObject* parent, float x, float y, float width, float height,
                                              const std::string& type) {
  GameObject* view = Box(parent, "RankingView", TA::MiddleCenter, {x, y}, {width, height});
  // Leaves a margin of 8 on both sides for the columns. For a width of 600, inner is 584: the day
  // column runs from about 362 to 422 and the income from 434 to 574. Below an inner width of
  // about 552 the two columns meet, since 0.62 * 552 + 60 and 552 - 150 both come to about 402.
  const float inner = width - 16;
  auto column = [&](GameObject* row, const char* name, const std::string& text, float at, float w, TA align,
                    Color c, const std::string& term = "") {
    return UiFactory::Label(row, name, text, 18, c, align, TA::MiddleLeft, {at, 0}, {w, 32}, term);
  };
  GameObject* head = GameObject::Create("Head", view);
  head->AddComponent<RectTransform>()->Place(TA::UpperCenter, {0, 8}, {inner, 32});
  column(head, "Ranking", "#", 8, 40, TA::MiddleLeft, kMuted);
  column(head, "Name", "", 110, inner * 0.4f, TA::MiddleLeft, kMuted, "RankName");
  column(head, "Day", "", inner * 0.62f, 60, TA::MiddleCenter, kMuted, "RankDay");
  column(head, "Income", "", inner - 150, 140, TA::MiddleRight, kMuted, "RankIncome");

  GameObject* viewport = GameObject::Create("Rows", view);
  viewport->AddComponent<RectTransform>()->Stretch(8, 44, 8, 8);
  auto* vertical = UiFactory::ScrollContent<VerticalLayoutGroup>(viewport);
  vertical->spacing = 2;
  vertical->childControlWidth = true;
  vertical->childForceExpandWidth = true;
  GameObject* content = vertical->gameObject();

  GameObject* templates = UiFactory::TemplateHolder(view);
  // Ranking gets this row as a pattern in the template holder, outside the scrolled content, so
  // the pattern does not count as an entry. Rows are 34 high with a spacing of 2, so one starts
  // every 36.
  GameObject* row =
      UiFactory::Panel(templates, "Row", TA::UpperLeft, {0, 0}, {inner, 34}, Color{1, 1, 1, 0.1f});
  column(row, "Ranking", "", 8, 40, TA::MiddleLeft, kWhite);
  GameObject* flag = GameObject::Create("Flag", row);
  flag->AddComponent<RectTransform>()->Place(TA::MiddleLeft, {48, 0}, {60, 32});
  Picture(flag, "Image", "Flags/Default", TA::MiddleLeft, {0, 0}, {30, 20});
  UiFactory::Label(flag, "Code", "", 13, kMuted, TA::MiddleLeft, TA::MiddleLeft, {33, 0}, {28, 30});
  column(row, "Name", "", 110, inner * 0.45f, TA::MiddleLeft, kWhite);
  column(row, "Day", "", inner * 0.62f, 60, TA::MiddleCenter, kWhite);
  column(row, "Income", "", inner - 150, 140, TA::MiddleRight, kGood);

  Text* loading = UiFactory::Label(view, "Loading", "", 20, kMuted, TA::MiddleCenter, TA::MiddleCenter,
                                   {0, 10}, {inner, 40}, "RankingLoading");
  // Unlike the full screens, the view is not switched off and on here; it follows the state of the
  // caller's parent. The references are therefore set right after the component is added, before
  // loadOnStart asks for the load.
  auto* ranking = view->AddComponent<Ranking>();
  ranking->listView = Ref<GameObject>(content);
  ranking->rowView = Ref<GameObject>(row);
  ranking->loadingView = Ref<GameObject>(loading->gameObject());
  ranking->countryFlags = CountryFlags::Standard();
  ranking->type = type;
  ranking->loadOnStart = true;
  return ranking;
}

// The art is registered along with the screens because they name its sprites, such as the padlock.
// Number 6 is taken only if no other screen holds it, so a loading screen registered earlier stays
// in place, and the order of registration decides which one is used.
void BetweenDaysScreens::Register(Screens& screens) {
  BetweenArt::Register();
  screens.Register("CampaignPrepare", 3, BuildPrepare);
  screens.Register("CampaignShop", 4, BuildShop);
  screens.Register("CampaignFinish", 5, BuildFinish);
  if (screens.NameOf(6).empty()) screens.Register("LoadCampaignGame", 6, BuildLoading);
}
