#pragma once
// The shop between days: lists the whole catalogue with its money and gold
// prices, sells a fixed number of items a day (`buyMax`), applies each
// purchase to the records and saves them at once, shows item details, and,
// when the purchases are used up or the player leaves, advances the campaign
// to the next day and fades to the preparation screen.
//
// Lifecycle: Awake collects what the player owns; Start asks for the rating
// once and builds the list; FixedUpdate shows the purchases left and closes
// the shop when none is left (a moment after the last purchase, so its
// "Bought!" is seen).
//
// A padlocked price says the day the item is sold for money from, and a tool
// still held names how many are left instead of "Owned".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Alert;
class Item;
namespace engine {
class Text;
class AudioSource;
}  // namespace engine

class CampaignShop : public engine::ComponentT<CampaignShop> {
 public:
  /// One listed item and what its buttons need.
  struct Entry {
    engine::Ref<Item> _item;                   // the catalogue item
    engine::Ref<Item> item;                    // its displayed copy
    engine::Ref<engine::GameObject> itemView;  // the entry
    int goldCost = 0;                          // the entry's gold price
  };

  engine::Ref<engine::GameObject> itemListView;  // parent of the entries
  /// One entry (itself a button) with "Pic", "New", "Name", "Action/OutOfStockText",
  /// "Action/BoughtText", "Action/MoneyButton" ("Text", "Image", "Lock") and "Action/GoldButton" ("Text").
  engine::Ref<engine::GameObject> itemViewTemplate;
  engine::Ref<Alert> alert;                            // refusals
  engine::Ref<engine::GameObject> messageCanvas;       // the details box (a canvas with a child "Text")
  engine::Ref<engine::GameObject> detailsBuyButton;    // in the details box: buys the item shown, for money
  engine::Ref<engine::GameObject> detailsGoldButton;   // in the details box: buys it for gold (child "Text")
  engine::Ref<engine::GameObject> detailsCloseButton;  // in the details box: closes it
  /// "Done shopping": the keys' focus starts there only when nothing on the list is affordable.
  engine::Ref<engine::GameObject> finishButton;
  std::string detailsItem;  // the item name the details box shows
  /// Items are locked for money before their buyableAfterDay and cost extra gold. Default true.
  bool dayCheck = true;
  bool isFinished = false;                      // the day's shopping is closed
  std::vector<std::string> playerItemNameList;  // what the player owns on opening
  engine::ClipPtr buyAudio;                     // played on every purchase
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Text> itemNumberTextView;          // how many purchases are left
  engine::Ref<engine::GameObject> itemNumberTextDialog;  // the row holding it (laid out anew each step)
  /// Purchases allowed per day. Default 2.
  int buyMax = 2;
  /// Gold packs are listed. Default true.
  bool allowGoldItem = true;
  std::vector<Entry> entries;  // the listed items, in list order

  bool AllowGoldItem() const { return allowGoldItem; }
  void SetAllowGoldItem(bool v) { allowGoldItem = v; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<CampaignShop>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Buys `item` (the catalogue item) for `cost` in gold or money; `itemView` is its entry.
  void Choose(engine::GameObject* itemView, Item* item, int cost, bool useGold);
  void ShowItemDetails(Item* item);
  /// The details box's buy button: buys the item it shows, for money.
  void BuyShownItem();
  /// The details box's gold button: buys the item it shows, for gold.
  void BuyShownItemForGold();
  void ShowMessage(const std::string& text);
  void Finish();
  void Next();
  /// Opens an http or https link in the browser; anything else is refused with a log line.
  void OpenURL(const std::string& url);

  /// The entry of an item name (nullptr when it is not listed).
  Entry* FindEntry(const std::string& itemName);
  /// Why an item cannot be bought now: "Owned", "Held" (a tool still on hand), "FullHealth", "Max",
  /// "OutOfStock"; "" when it can.
  std::string OutOfStockReason(const Item& item) const;
  /// That reason as the player reads it ("Held" with the count on hand).
  std::string ReasonText(const std::string& why, const Item& item) const;
  /// Seconds the last purchase's "Bought!" shows before the shop closes.
  static constexpr float kBoughtSeconds = 1.2f;
  /// The gold price: cost / goldExRate, plus half of it per day early when locked.
  static int GoldCost(int cost, int day, int buyableAfterDay, bool dayCheck);

 private:
  void BuildList();
  /// The keys' focus starts on the first entry the player can pay for now (else on "Done shopping").
  void FocusFirstAffordable();
  /// Centres the details box's shown buttons in one row.
  void LayOutDetailsButtons();
  void BuyShown(bool useGold);
  double lastPurchaseAt_ = -1;  // game time of this visit's last purchase; -1 before any
  bool OutOfStock(const Item& item) const { return !OutOfStockReason(item).empty(); }
};
