/*
 * Sells items for campaign money or the player's gold and moves the campaign on to its next day.
 * Awake gathers what the player owns, Start builds the list from the item catalogue, and both the
 * list buttons and the details box buy through Choose. Choose takes the payment, applies the
 * effect, records the purchase for the day and saves both the campaign and the player. FixedUpdate
 * watches the number of purchases left and calls Finish when none remain, unless the player
 * finishes earlier. Finish advances the day once, saves and fades to the preparation screen.
 */
#include "screens/CampaignShop.h"

#include <algorithm>
#include <cctype>

#include "campaign/Alert.h"
#include "campaign/ItemDetails.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Analytics.h"
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ItemPicture.h"
#include "state/Config.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCatalogue.h"

using namespace engine;

namespace {
constexpr float kLockWidth = 26;         // the padlock's room at the left of a locked price
constexpr float kDetailsButtonGap = 24;  // between the details box's buttons
template <class List>
bool Contains(const List& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
Text* TextAt(GameObject* root, std::string_view path) {
  GameObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<Text>() : nullptr;
}
std::string L(std::string_view term) {
  return Localization::Global().Get(term);
}

// "Items/Axe" gives "Axe", and a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
// A gold pack's amount: its title as a decimal integer, or -1.
int GoldAmount(const std::string& title) {
  // Nine digits at most keep the value within a 32-bit int, so the conversion below cannot
  // overflow. "500" gives 500, while "-5", "5 00" and an empty title give -1.
  if (title.empty() || title.size() > 9) return -1;
  // The cast matters because isdigit is undefined for a negative char, which a byte of a UTF-8
  // title can be.
  for (char ch : title)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
  return std::stoi(title);
}
}  // namespace

void CampaignShop::RemapRefs(const CloneMap& map) {
  map.Remap(itemListView);
  map.Remap(itemViewTemplate);
  map.Remap(detailsBuyButton);
  map.Remap(finishButton);
  map.Remap(detailsGoldButton);
  map.Remap(detailsCloseButton);
  map.Remap(alert);
  map.Remap(messageCanvas);
  map.Remap(audioSource);
  map.Remap(itemNumberTextView);
  map.Remap(itemNumberTextDialog);
}

// Finish and Next take no argument. OpenURL needs the string carried by the message, so a lambda
// unpacks it.
const MessageTable<CampaignShop>& CampaignShop::Messages() {
  static const MessageTable<CampaignShop> table{
      {"Finish", &CampaignShop::Finish},
      {"Next", &CampaignShop::Next},
      {"OpenURL", [](CampaignShop& x, const MessageArg& a) { x.OpenURL(a.stringValue); }},
  };
  return table;
}

// Builds the list of owned names from three places: the available items, the weapons mounted on
// stage items and the equipped weapons. It is a snapshot that Choose does not extend, so purchases
// made during this visit are recognised through dayShoppingItems instead. Duplicates do no harm,
// since the list is only searched for membership. It must be ready before Start builds the shop
// list.
void CampaignShop::Awake() {
  Config::Init();
  isFinished = false;
  const CampaignModel& c = DO::Campaign();
  playerItemNameList = c.availableItems;
  for (const StageItem& s : c.stageItems)
    if (!s.usedItemName.empty()) playerItemNameList.push_back(s.usedItemName);
  for (const std::string* slot : {&c.primaryWeapon, &c.secondaryWeapon, &c.meleeWeapon})
    if (!slot->empty()) playerItemNameList.push_back(*slot);
}

void CampaignShop::Start() {
  PlayerModel& player = DO::Player();
  // The saved flag makes this happen once per player record, so later visits skip the extra save.
  if (DO::Campaign().day > Config::showAskRatingAfterDay && !player.askRating) {
    player.askRating = true;
    DO::SavePlayer();
  }
  BuildList();
}

// Converts a money price to gold and, with the day check on, adds half the base price for each day
// the item is bought early. A base of 10 gold bought 3 days early costs 10 + (3 * 10) / 2 = 25.
// The product is halved last and rounded down, so a base of 5 one day early costs 5 + 2 = 7.
int CampaignShop::GoldCost(int cost, int day, int buyableAfterDay, bool dayCheck) {
  int gold = cost / Config::goldExRate;
  if (dayCheck && day < buyableAfterDay) gold += ((buyableAfterDay - day) * gold) / 2;
  return gold;
}

// Returns the text term of the first reason that blocks a sale, or an empty string when there is
// none. Price and balance are not looked at, and neither is the early-day lock, which callers test
// for themselves because gold can get past it. A tool still among the available items gives
// "Held", and other owned names give "Owned".
std::string CampaignShop::OutOfStockReason(const Item& item) const {
  const CampaignModel& c = DO::Campaign();
  const std::string name = item.ItemName();
  // The reason a player can act on comes first: what they own, their health, their training.
  if (Contains(playerItemNameList, name))
    return item.type == ItemType::Tool && Contains(c.availableItems, name) ? "Held" : "Owned";
  if (name == "FirstAid" && c.playerHealth >= Config::playerMaxHealth) return "FullHealth";
  if (name == "KickTraining" && c.playerKickTotal >= 5) return "Max";
  if (name == "StrengthTraining" && c.playerStrength >= Config::playerMaxStrength) return "Max";
  if (name == "SpeedTraining" && c.playerSpeed >= Config::playerMaxSpeed) return "Max";
  // Each item sells once a day, and this also catches purchases made after the owned list was
  // taken.
  if (Contains(c.dayShoppingItems, name)) return "OutOfStock";
  // Zero means the sale never ends. With a value of 8 the item still sells on day 8 and is out of
  // stock from day 9.
  if (item.unbuyableAfterDay != 0 && item.unbuyableAfterDay < c.day) return "OutOfStock";
  // Zero means no limit. Only copies placed on the stage are counted, because a name owned when
  // the shop opened has already been answered above.
  if (item.limit != 0) {
    int placed = static_cast<int>(std::count_if(c.stageItems.begin(), c.stageItems.end(),
                                                [&](const StageItem& s) { return s.name == name; }));
    if (placed >= item.limit) return "OutOfStock";
  }
  return "";
}

std::string CampaignShop::ReasonText(const std::string& why, const Item& item) const {
  // Counts in the live campaign and not in the owned snapshot, so the number covers unplaced
  // copies only.
  const std::vector<std::string>& owned = DO::Campaign().availableItems;
  const auto held = std::count(owned.begin(), owned.end(), item.ItemName());
  return Localization::Global().Localize(why, {{"COUNT", std::to_string(held)}});
}

// Creates one view per item on offer and records it in entries, which the details box and the
// focus search use later. Reasons and prices are worked out at this moment; a later purchase
// updates only the view of the item bought.
void CampaignShop::BuildList() {
  entries.clear();
  GameObject* list = itemListView.get();
  GameObject* templ = itemViewTemplate.get();
  if (!list || !templ) return;
  const CampaignModel& c = DO::Campaign();

  std::vector<Item*> items;
  for (const std::string& name : ItemCatalogue::names()) {
    // These pointers lead to the items on the shared templates, not to copies, so the code below
    // reads them without changing them.
    const GameObject* t = Templates::Has("Items/" + name) ? Templates::Get("Items/" + name) : nullptr;
    if (Item* item = t ? t->GetComponent<Item>() : nullptr) items.push_back(item);
  }
  // Sorts by the first day of sale and then by price. The sort is stable, so items equal in both
  // keep their catalogue order.
  std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    if (a->buyableAfterDay != b->buyableAfterDay) return a->buyableAfterDay < b->buyableAfterDay;
    return a->cost < b->cost;
  });

  for (Item* item : items) {
    if (!item->showable || (item->type == ItemType::Gold && !allowGoldItem)) continue;
    const std::string name = item->ItemName();
    // An upgrade is listed while its required item is owned. Buying it removes that item, so the
    // second test looks for the upgrade itself; without it an owned upgrade would disappear from
    // the list instead of showing as owned.
    if (!item->requireItem.empty() && !Contains(playerItemNameList, item->requireItem) &&
        !Contains(playerItemNameList, LastSegment(item->prefab)))
      continue;
    GameObject* view = Templates::Instantiate(*templ, list);
    if (!view) continue;
    view->SetName(name);
    view->SetActive(true);
    // A separate copy serves as the picture and as the source for the details box, while prices
    // and purchases use the template's item.
    GameObject* shown = Templates::Instantiate(*item->gameObject(), nullptr);
    Item* display = shown ? shown->GetComponent<Item>() : nullptr;
    Entry entry{Ref<Item>(item), Ref<Item>(display), Ref<GameObject>(view), 0};

    Ref<CampaignShop> self(this);
    Ref<Item> displayRef(display);
    if (Button* b = view->GetComponent<Button>())
      b->onClick.AddListener([self, displayRef] {
        if (self && displayRef) self->ShowItemDetails(displayRef.get());
      });
    Show(view->Find("New"), item->buyableAfterDay == c.day);

    GameObject* pic = view->Find("Pic");
    // Clears whatever picture the view template brought along before the item's own is placed.
    ItemPicture::Clear(pic);
    if (Text* t = TextAt(view, "Name")) {
      t->text = item->Title();
      if (item->quantity > 1) t->text += " X " + std::to_string(item->quantity);
      const std::string summary = ItemDetails::Summary(*item);
      if (!summary.empty()) t->text += "\n<size=14><color=#AAA>" + summary + "</color></size>";
    }
    if (shown) ItemPicture::Place(pic, shown);

    // All four action widgets start hidden, and the code below turns on just those that apply to
    // this item.
    for (const char* path :
         {"Action/OutOfStockText", "Action/BoughtText", "Action/MoneyButton", "Action/GoldButton"})
      Show(view->Find(path), false);
    if (const std::string why = OutOfStockReason(*item); !why.empty()) {
      if (GameObject* out = view->Find("Action/OutOfStockText")) {
        out->SetActive(true);
        if (auto* text = out->GetComponent<LocalizedText>()) {
          const auto held = std::count(c.availableItems.begin(), c.availableItems.end(), name);
          text->SetParameter("COUNT", std::to_string(held));
          text->SetTerm(why);
        }
      }
      // An item that cannot be bought is recorded too, with a gold cost of 0, so that the details
      // box can find it and explain why.
      entries.push_back(entry);
      continue;
    }

    Ref<GameObject> viewRef(view);
    Ref<Item> itemRef(item);
    if (GameObject* money = view->Find("Action/MoneyButton")) {
      money->SetActive(true);
      Text* label = TextAt(money, "Text");
      if (label) label->text = "$" + FormatNumber(item->cost, "n0");
      Button* b = money->GetComponent<Button>();
      // The price is captured by value, so a click charges the amount calculated when the button
      // was labelled.
      const int cost = item->cost;
      if (b)
        b->onClick.AddListener([self, viewRef, itemRef, cost] {
          if (self && itemRef) self->Choose(viewRef.get(), itemRef.get(), cost, false);
        });
      if (dayCheck && c.day < item->buyableAfterDay) {
        // The padlock says the day the item is sold for money from (gold buys it before).
        if (label) {
          label->text = Localization::Global().Localize(
              "SoldFromDayShort", {{"UNLOCK_DAY", std::to_string(item->buyableAfterDay)}});
          label->fontSize = 16;
          if (auto* rt = label->gameObject()->GetComponent<RectTransform>()) rt->Stretch(kLockWidth, 0, 0, 0);
        }
        Show(money->Find("Image"), false);
        Show(money->Find("Lock"), true);
        // Only the money button is locked. The gold button below stays usable, at the raised price
        // for buying early.
        if (b) b->interactable = false;
      }
    }
    // A gold pack is sold for money alone, so its gold cost stays 0.
    if (item->type != ItemType::Gold) {
      if (GameObject* goldButton = view->Find("Action/GoldButton")) {
        entry.goldCost = GoldCost(item->cost, c.day, item->buyableAfterDay, dayCheck);
        goldButton->SetActive(true);
        if (Text* label = TextAt(goldButton, "Text")) label->text = FormatNumber(entry.goldCost, "n0");
        const int gold = entry.goldCost;
        if (Button* b = goldButton->GetComponent<Button>())
          b->onClick.AddListener([self, viewRef, itemRef, gold] {
            if (self && itemRef) self->Choose(viewRef.get(), itemRef.get(), gold, true);
          });
      }
    }
    // The entry is stored as a copy, so its gold cost has to be filled in before this point.
    entries.push_back(entry);
  }
  FocusFirstAffordable();
}

// Gives the starting focus to the first card that can be bought with the current balance, or to
// the finish button when there is none. Gold prices play no part.
void CampaignShop::FocusFirstAffordable() {
  const CampaignModel& c = DO::Campaign();
  GameObject* first = nullptr;
  for (const Entry& e : entries) {
    GameObject* view = e.itemView.get();
    GameObject* money = view ? view->Find("Action/MoneyButton") : nullptr;
    const Button* buy = money ? money->GetComponent<Button>() : nullptr;
    // An out-of-stock item fails on the hidden money button, and one locked until a later day
    // fails on interactable.
    const bool affordable =
        buy && money->activeSelf() && buy->interactable && e._item && e._item->cost <= c.balance;
    // Set on every card, false included, so that no more than one card holds the starting focus.
    if (Button* card = view ? view->GetComponent<Button>() : nullptr) card->startFocus = affordable && !first;
    if (affordable && !first) first = view;
  }
  if (GameObject* done = finishButton.get())
    if (auto* b = done->GetComponent<Button>()) b->startFocus = first == nullptr;
}

// The pointer leads into entries and must not be kept across a rebuild of the list.
CampaignShop::Entry* CampaignShop::FindEntry(const std::string& itemName) {
  for (Entry& e : entries)
    if (e._item && e._item->ItemName() == itemName) return &e;
  return nullptr;
}

// Carries out a purchase in a fixed order: refuse, pay, apply the effect, record, save. Every
// refusal returns before anything is deducted. The caller supplies the price in the currency that
// useGold selects, and itemView may be null when there is no view to update.
void CampaignShop::Choose(GameObject* itemView, Item* item, int cost, bool useGold) {
  if (!item) return;
  CampaignModel& c = DO::Campaign();
  PlayerModel& player = DO::Player();
  // Reaching the daily limit ends the call without an alert.
  if (static_cast<int>(c.dayShoppingItems.size()) >= buyMax) return;
  const std::string name = item->ItemName();
  Localization& loc = Localization::Global();
  int goldAmount = 0;
  if (item->type == ItemType::Gold) {
    goldAmount = GoldAmount(item->title);
    if (goldAmount < 0) {
      // A data error: refuse before anything is paid.
      Log::Info("shop: gold pack \"" + name + "\" has no amount in its title (\"" + item->title +
                "\"); not sold");
      if (Alert* a = alert.get()) a->Show(loc.Get("ItemUnavailable"));
      return;
    }
  }
  if (useGold) {
    if (player.gold < cost) {
      if (Alert* a = alert.get()) a->Show(loc.Get("NotEnoughGold"));
      return;
    }
    player.gold -= cost;
    // Spent gold is also added up on the campaign, separately from the player's remaining gold.
    c.goldUsed += cost;
  } else {
    if (c.balance < cost) {
      if (Alert* a = alert.get()) a->Show(loc.Get("NotEnoughMoney"));
      return;
    }
    c.balance -= cost;
  }

  // Training and first aid change the campaign's numbers and never enter the available items. Each
  // gain is capped: with a maximum of 100, health 90 plus 30 ends at 100.
  if (name == "FirstAid") {
    c.playerHealth = std::min(c.playerHealth + 30, Config::playerMaxHealth);
  } else if (name == "StrengthTraining") {
    c.playerStrength = std::min(c.playerStrength + 0.25f, Config::playerMaxStrength);
  } else if (name == "SpeedTraining") {
    c.playerSpeed = std::min(c.playerSpeed + 0.25f, Config::playerMaxSpeed);
  } else if (name == "KickTraining") {
    c.playerKickTotal = std::min(c.playerKickTotal + 1, Config::playerMaxKickTotal);
  } else if (item->type == ItemType::Gold) {
    player.gold += goldAmount;
  } else {
    // An upgrade takes the place of the item it requires. One copy leaves the available items, and
    // the first weapon slot holding the old name receives the new one, so the player stays armed.
    if (!item->requireItem.empty()) {
      auto old = std::find(c.availableItems.begin(), c.availableItems.end(), item->requireItem);
      if (old != c.availableItems.end()) c.availableItems.erase(old);
      for (std::string* slot : {&c.primaryWeapon, &c.secondaryWeapon, &c.meleeWeapon}) {
        if (*slot == item->requireItem) {
          *slot = name;
          break;
        }
      }
    }
    // A quantity of 3 adds the name three times, and a quantity of 0 or less still adds one.
    for (int i = 0; i < std::max(1, item->quantity); ++i) c.availableItems.push_back(name);
  }

  if (itemView) {
    Show(itemView->Find("Action/BoughtText"), true);
    Show(itemView->Find("Action/MoneyButton"), false);
    Show(itemView->Find("Action/GoldButton"), false);
  }
  if (AudioSource* s = audioSource.get())
    if (buyAudio) s->PlayOneShot(buyAudio);
  // This entry uses up one of the day's purchases and blocks a second sale of the same item, so it
  // must be added before the campaign is saved.
  c.dayShoppingItems.push_back(name);
  // Starts the short wait that FixedUpdate observes before it closes the shop.
  lastPurchaseAt_ = Time::time();
  DO::SaveCampaign();
  // Each name is recorded once. The save that follows also stores the player's changed gold, so it
  // runs even when the name is already known.
  if (!Contains(player.reachedItems, name)) player.reachedItems.push_back(name);
  DO::SavePlayer();
  Analytics::Event("CampaignBuy", {{"item", name}});
}

// Fills the details box for an item and decides which buy button it offers. The item passed in is
// the display copy, so the listed item and its prices are looked up by name. The stock reason is
// worked out afresh, so a purchase made since the list was built is taken into account.
void CampaignShop::ShowItemDetails(Item* item) {
  if (!item) return;
  const std::string name = item->ItemName();
  std::string text = ItemDetails::Text(*item);
  // The price as the entry offers it, and a buy button while it can be bought for money.
  const Entry* entry = FindEntry(name);
  const Item* listed = entry ? entry->_item.get() : nullptr;
  const std::string why = listed ? OutOfStockReason(*listed) : std::string("OutOfStock");
  // Locked means too early for money, not out of stock.
  const bool locked = listed && dayCheck && DO::Campaign().day < listed->buyableAfterDay;
  if (listed) {
    std::string price = "$" + FormatNumber(listed->cost, "n0");
    if (listed->type != ItemType::Gold)
      price += "  /  " + FormatNumber(entry->goldCost, "n0") + " " + L("Gold");
    text += ItemDetails::Line("Price", price);
  }
  if (!why.empty()) text += "<color=#FFB200>" + ReasonText(why, *listed) + "</color>\n";
  // The sale day is mentioned only when no stronger reason applies; an owned item, for example,
  // shows just that it is owned.
  if (why.empty() && locked)
    text += "<color=#FFB200>" +
            Localization::Global().Localize("SoldFromDay",
                                            {{"UNLOCK_DAY", std::to_string(listed->buyableAfterDay)}}) +
            "</color>\n";
  // BuyShown finds the entry again by this name, so it has to match the item on display.
  detailsItem = name;
  const bool buyable = listed && why.empty() && !isFinished &&
                       static_cast<int>(DO::Campaign().dayShoppingItems.size()) < buyMax;
  // The two buy buttons exclude each other: money when the item is unlocked, gold when it is
  // locked, and neither when it cannot be bought.
  if (GameObject* buy = detailsBuyButton.get()) buy->SetActive(buyable && !locked);
  // Gold buys what money cannot yet, a gold pack excepted (it is paid with money).
  if (GameObject* gold = detailsGoldButton.get()) {
    gold->SetActive(buyable && locked && listed->type != ItemType::Gold);
    if (Text* label = TextAt(gold, "Text"))
      label->text = Localization::Global().Localize(
          "BuyForGold", {{"GOLD", FormatNumber(entry ? entry->goldCost : 0, "n0")}});
  }
  // Runs after both buttons have been switched on or off, since only active ones take part in the
  // layout.
  LayOutDetailsButtons();
  ShowMessage(text);
}

// Centres the visible buttons as one row. Widths of 160 and 100 with the gap of 24 make 284, so
// the row starts at -142; with centred pivots the buttons land at -62 and 92, and the row ends at
// 142.
void CampaignShop::LayOutDetailsButtons() {
  std::vector<RectTransform*> shown;
  for (const Ref<GameObject>& b : {detailsBuyButton, detailsGoldButton, detailsCloseButton})
    if (GameObject* o = b.get(); o && o->activeSelf())
      if (auto* rt = o->GetComponent<RectTransform>()) shown.push_back(rt);
  float width = 0;
  for (RectTransform* rt : shown) width += rt->sizeDelta.x;
  // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number; hence
  // the separate zero.
  width += kDetailsButtonGap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  float left = -width / 2;
  for (RectTransform* rt : shown) {
    // The position refers to the button's pivot, so the pivot's share of the width is added to the
    // left edge.
    rt->anchoredPosition.x = left + rt->sizeDelta.x * (rt->pivot.x);
    left += rt->sizeDelta.x + kDetailsButtonGap;
  }
}

void CampaignShop::BuyShownItem() {
  BuyShown(false);
}

void CampaignShop::BuyShownItemForGold() {
  BuyShown(true);
}

// Buys the item in the details box at the price recorded for its entry. The box closes even when
// Choose refuses, since a lack of money or gold is reported by the alert.
void CampaignShop::BuyShown(bool useGold) {
  Entry* entry = FindEntry(detailsItem);
  if (!entry || !entry->_item) return;
  Choose(entry->itemView.get(), entry->_item.get(), useGold ? entry->goldCost : entry->_item->cost, useGold);
  if (GameObject* box = messageCanvas.get())
    if (Canvas* canvas = box->GetComponent<Canvas>()) canvas->SetEnabled(false);
}

void CampaignShop::ShowMessage(const std::string& text) {
  GameObject* box = messageCanvas.get();
  if (!box) return;
  if (Text* t = TextAt(box, "Text")) t->text = text;
  if (Canvas* canvas = box->GetComponent<Canvas>()) canvas->SetEnabled(true);
}

// Refreshes the count of remaining purchases and closes the shop when it reaches zero. Reading the
// model on each step means Choose has nothing to notify.
void CampaignShop::FixedUpdate() {
  const CampaignModel& c = DO::Campaign();
  // More purchases than allowed (a lowered limit) count as none left.
  const int left = std::max(0, buyMax - static_cast<int>(c.dayShoppingItems.size()));
  const char* term = left == buyMax ? "ShopMessageStart"
                     : left == 0    ? "ShopMessageEnd"
                     : left == 1    ? "ShopMessageLast"
                                    : "ShopMessageLoop";
  if (Text* t = itemNumberTextView.get()) {
    std::string s = Localization::Global().Get(term);
    const std::string number = std::to_string(left);
    // The placeholder is 13 characters long, braces included. The search resumes after the
    // inserted number, so every occurrence is replaced and no inserted text is scanned again.
    for (size_t at = 0; (at = s.find("{ITEM_NUMBER}", at)) != std::string::npos; at += number.size())
      s.replace(at, 13, number);
    t->text = s;
  }
  // The last purchase's "Bought!" shows a moment before the shop closes.
  const bool boughtShowing = lastPurchaseAt_ >= 0 && Time::time() - lastPurchaseAt_ < kBoughtSeconds;
  if (left == 0 && !isFinished && !boughtShowing) Finish();
  if (GameObject* row = itemNumberTextDialog.get()) {
    row->SetActive(false);
    row->SetActive(true);
  }
}

// Can be reached by message and from FixedUpdate. The guard keeps a second call from advancing the
// day twice, and the new day is saved before the screen changes.
void CampaignShop::Finish() {
  if (isFinished) return;
  isFinished = true;
  CampaignModel& c = DO::Campaign();
  c.day += 1;
  c.dayFinish = false;
  c.dayShoppingFinish = true;
  DO::SaveCampaign();
  DO::SavePlayer();
  Next();
}

// Only changes the screen. The day and the saves belong to Finish, so calling this by name leaves
// the campaign as it is.
void CampaignShop::Next() {
  Screens::Current().FadeTo("CampaignPrepare", Color{0, 0, 0, 1}, 5);
}

void CampaignShop::OpenURL(const std::string& url) {
  // A refused link is written to the log only; the player gets no alert.
  if (!AppServices::IsOpenableUrl(url)) {
    Log::Info("shop: refused to open \"" + url + "\" (only http and https links open)");
    return;
  }
  AppServices::OpenUrl(url);
}
