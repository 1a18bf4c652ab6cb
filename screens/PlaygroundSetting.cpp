/*
 * Runs the playground's settings panel and puts changes to work as they are made. Sliders and the
 * toggle call the Update methods, which write the record in DO::Playground(), refresh a label
 * where there is one and pass the value to the player or the game. The zombie mix is edited in
 * zombiesWeight, stored as "kind,weight" text by SavePlayground and turned into the game's spawn
 * pool by SetZombieSeed. Start runs Init once, which loads both lists before its first save. Open
 * stops game time; the ways out all pass through Close, which saves, refills the pool and starts
 * time again.
 */
#include "screens/PlaygroundSetting.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Prefs.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyboardHandler.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "screens/ItemPicture.h"
#include "state/Config.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "weapons/Weapon.h"
#include "world/OpenAD.h"
#include "world/UiFactory.h"

using namespace engine;

namespace {

constexpr float kFadeSpeed = 5;
constexpr size_t kFewTools = 3;              // a bar of this many buttons or fewer gets the tip
constexpr float kTipStep = 84 + 8;           // an item button and the bar's spacing, canvas units
constexpr float kLockedPictureAlpha = 0.4f;  // an item still to come shows dimmed
constexpr float kLockedTextWidth = 500;      // a locked kind's row text, without its slider
const Color kFadeBlack{0, 0, 0, 1};

void Show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}

// Null at any step, whether the object, the child or its text, gives null, which SetText accepts,
// so callers can chain the two unchecked.
Text* TextIn(GameObject* o, const char* child) {
  GameObject* c = o ? o->Find(child) : nullptr;
  return c ? c->GetComponent<Text>() : nullptr;
}

// The zombie kinds under "Zombies/" with their unlock day, in template order.
struct Kind {
  std::string name;
  std::string path;
  int deployAfterDay = 0;
};
// Templates without a Zombie component are left out. The name is the path without its folder, so
// "Zombies/Runner" gives "Runner"; stored weights go by the name, the spawn pool by the path.
std::vector<Kind> Kinds() {
  std::vector<Kind> out;
  for (const std::string& path : Templates::ListFolder("Zombies/")) {
    const GameObject* t = Templates::Get(path);
    const Zombie* z = t ? t->GetComponent<Zombie>() : nullptr;
    if (z) out.push_back({path.substr(std::string("Zombies/").size()), path, z->deployAfterDay});
  }
  return out;
}

// A stored "kind,weight" entry: the kind and a weight of 0 to kMaxWeight. False
// (logged) for text that is not a name, a comma and a whole number.
bool ParseWeight(const std::string& entry, std::string& kind, int& weight) {
  // The first comma splits the entry: "Runner,12" gives the kind "Runner" and the digits "12". A
  // second comma lands in the number part and makes the entry fail.
  const size_t comma = entry.find(',');
  if (comma == std::string::npos || comma == 0) return false;
  kind = entry.substr(0, comma);
  const char* first = entry.data() + comma + 1;
  const char* last = entry.data() + entry.size();
  long long w = 0;
  auto [end, ec] = std::from_chars(first, last, w);
  // The empty check comes first, so *first is not read when nothing follows the comma. "12x" fails
  // because parsing stops before the end, "-3" by its sign, and a number too large for long long
  // by the error code, so it is refused, not lowered.
  if (first == last || ec != std::errc() || end != last || *first == '-') return false;
  // The limit is applied while the number is still a long long; narrowing to int first could turn
  // a huge weight into an unrelated one.
  weight = static_cast<int>(std::min<long long>(w, PlaygroundSetting::kMaxWeight));
  if (weight != w)
    Log::Info("playground zombie mix: the weight of " + Excerpt(kind) + " is " + std::to_string(w) +
              ", above " + std::to_string(PlaygroundSetting::kMaxWeight) + "; using " +
              std::to_string(weight));
  return true;
}

}  // namespace

// References to objects inside a copied tree are redirected to the copy's own objects. A new Ref
// field of that kind needs a line here, or the copy would keep pointing at the source.
void PlaygroundSetting::RemapRefs(const CloneMap& map) {
  map.Remap(player);
  map.Remap(canvas);
  map.Remap(speedSlider);
  map.Remap(strengthSlider);
  map.Remap(kickSlider);
  map.Remap(speedText);
  map.Remap(strengthText);
  map.Remap(kickText);
  map.Remap(unlimitedAmmoToggle);
  map.Remap(totalZombieSlider);
  map.Remap(zombieDistanceSlider);
  map.Remap(waveIntervalSlider);
  map.Remap(totalZombieText);
  map.Remap(zombieDistanceText);
  map.Remap(waveIntervalText);
  map.Remap(tooManyWarning);
  map.Remap(primaryWeaponSlot);
  map.Remap(secondaryWeaponSlot);
  map.Remap(meleeWeaponSlot);
  map.Remap(suitSlot);
  map.Remap(itemList);
  map.Remap(itemListPanel);
  map.Remap(itemViewPrefab);
  map.Remap(zombieList);
  map.Remap(zombieViewPrefab);
  map.Remap(toolsTipsPrefab);
}

void PlaygroundSetting::Awake() {
  Instance = this;
  zombiesWeight.clear();
  Ref<PlaygroundSetting> self(this);
  // The hook does nothing while the panel is open, as a second Open would send the advert event
  // and stamp the opening frame again.
  KeyboardHandler::openPlaygroundSettings = [self] {
    if (PlaygroundSetting* s = self.get(); s && !s->IsOpen()) s->Open();
  };
}

void PlaygroundSetting::OnDestroy() {
  // Cleared only while it still names this object, so a panel that has since taken its place stays
  // reachable.
  if (Instance == this) Instance = nullptr;
  KeyboardHandler::openPlaygroundSettings = nullptr;
}

void PlaygroundSetting::Start() {
  // Init adds listeners to the sliders and the toggle, so a second run would make each change
  // apply twice.
  if (started_) return;
  started_ = true;
  Init();
}

void PlaygroundSetting::Update() {
  // The Escape press that opened the panel can still read as down in the same frame and would
  // close it again at once.
  if (!IsOpen() || Time::frameCount() == openedFrame_) return;
  if (!Input::GetKeyDown(Key::Escape) || UiSystem::EscapeTaken()) return;
  // One press closes one layer: the item list if it is showing, the whole panel on the next press.
  GameObject* list = ListPanel();
  if (list && list->activeSelf()) {
    CloseItemList();
  } else {
    Close();
  }
}

CampaignGame* PlaygroundSetting::Game() const {
  const Player* p = player.get();
  // The player's own game is preferred. The cast gives null for another kind of game, and then the
  // search decides; that may find nothing, so callers test the result.
  if (auto* g = p ? dynamic_cast<CampaignGame*>(p->campaignGame.get()) : nullptr) return g;
  return CampaignGame::Find();
}

bool PlaygroundSetting::IsOpen() const {
  return canvas && canvas->activeSelf();
}

// For an item with day 5, a player who has reached day 4 gets "UnlockBuyFromDay", and one who has
// reached day 5 or later gets "UnlockBuyOnce".
std::pair<std::string, int> PlaygroundSetting::ItemLock(int buyableAfterDay, int reachedDay) {
  if (reachedDay < buyableAfterDay) return {"UnlockBuyFromDay", buyableAfterDay};
  return {"UnlockBuyOnce", buyableAfterDay};
}

// Opens a colour tag that it does not close: the tail must bring "</color>". That lets a unit
// stand inside the colour, as "m</color>" does for the distance.
std::string PlaygroundSetting::Label(const std::string& term, const std::string& value,
                                     const std::string& tail) {
  return Localization::Global().Get(term) + ": <color=#FFB200>" + value + tail;
}

// ---- the settings and their live effects ----

void PlaygroundSetting::UpdateSpeed(float value) {
  // The record and the label are updated before the player is looked at, so the setting is kept
  // even when there is no body to apply it to.
  DO::Playground().playerSpeed = value;
  SetText(speedText.get(), Label("Speed", FormatNumber(value, "n1"), "</color>"));
  Player* p = player.get();
  PlayerBody* body = p ? p->body.get() : nullptr;
  if (!body) return;
  // The sum is worked out afresh from the slider and the body, so repeated calls do not pile up.
  // With 3 on the slider and 0.5 from the body the player's speed is 3.5, and the weapon's
  // animator gets 3.5 × 0.25 + 0.5 = 1.375.
  p->speed = value + body->speed;
  if (Weapon* w = p->weapon.get())
    if (Animator* a = w->animator.get(); a && a->ParameterId("speed") >= 0)
      a->SetFloat("speed", p->speed * 0.25f + 0.5f);
  // The body's animator takes the speed unscaled. Both animators are asked for the parameter
  // first, as not all of them need have one.
  if (Animator* a = body->animator.get(); a && a->ParameterId("speed") >= 0) a->SetFloat("speed", p->speed);
}

void PlaygroundSetting::UpdateStrength(float value) {
  DO::Playground().playerStrength = value;
  SetText(strengthText.get(), Label("Strength", FormatNumber(value, "n1"), "</color>"));
  Player* p = player.get();
  if (PlayerBody* body = p ? p->body.get() : nullptr) p->strength = value + body->strength;
}

void PlaygroundSetting::UpdateKickTotal(int value) {
  DO::Playground().playerKickTotal = value;
  SetText(kickText.get(), Label("KickLevel", FormatNumber(value, "n0"), "</color>"));
  Player* p = player.get();
  if (PlayerBody* body = p ? p->body.get() : nullptr) p->kickTotal = value + body->kick;
}

void PlaygroundSetting::UpdateUnlimitedAmmo(bool value) {
  DO::Playground().unlimitedAmmo = value;
  if (value) return;
  // Back to counted rounds: the gun in hand starts them with a full magazine.
  Player* p = player.get();
  if (Weapon* w = p ? p->weapon.get() : nullptr) w->ammo = w->capacity;
}

void PlaygroundSetting::UpdateTotalZombie(int value) {
  DO::Playground().totalZombiePreWave = value;
  SetText(totalZombieText.get(), Label("ZombieQty", FormatNumber(value, "n0"), "</color>"));
  // The warning appears above kManyZombies, not at it, and goes away again when the slider comes
  // back down.
  Show(tooManyWarning.get(), value > kManyZombies);
}

void PlaygroundSetting::UpdateZombieDistance(int value) {
  DO::Playground().zombieDistance = value;
  SetText(zombieDistanceText.get(), Label("Distance", FormatNumber(value, "n0"), "m</color>"));
}

void PlaygroundSetting::UpdateWaveInterval(int value) {
  DO::Playground().waveInterval = value;
  SetText(waveIntervalText.get(), Label("Interval", FormatNumber(value, "n0"), " sec</color>"));
  // The game keeps its own copy of the rest time, so the new interval has to be handed over as
  // well as recorded.
  if (CampaignGame* g = Game()) g->restTimePreWave = static_cast<float>(value);
}

// ---- the loadout ----

void PlaygroundSetting::Equip() {
  Player* p = player.get();
  if (!p) return;
  p->EquipAll();
  UpdateSpeed(DO::Playground().playerSpeed);  // the drawn gun's and the body's pace
}

void PlaygroundSetting::ChangePlayerPrimaryWeapon(const std::string& item) {
  // The record is written before Equip, which is given no item name; the other three slots follow
  // the same order.
  DO::Playground().primaryWeapon = item;
  ItemPicture::SetItemToSlot(primaryWeaponSlot.get(), item);
  Equip();
}

void PlaygroundSetting::ChangePlayerSecondaryWeapon(const std::string& item) {
  DO::Playground().secondaryWeapon = item;
  ItemPicture::SetItemToSlot(secondaryWeaponSlot.get(), item);
  Equip();
}

void PlaygroundSetting::ChangePlayerMeleeWeapon(const std::string& item) {
  DO::Playground().meleeWeapon = item;
  ItemPicture::SetItemToSlot(meleeWeaponSlot.get(), item);
  Equip();
}

void PlaygroundSetting::ChangePlayerSuit(const std::string& item) {
  DO::Playground().suit = item;
  ItemPicture::SetItemToSlot(suitSlot.get(), item);
  Equip();
}

// Makes one entry for each cached item of whatever type. OpenItemList later shows or hides these
// entries by slot, so opening a list builds nothing.
void PlaygroundSetting::SetItemList() {
  GameObject* list = itemList.get();
  GameObject* templ = itemViewPrefab.get();
  if (!list || !templ) return;
  for (GameObject* old : list->children()) Destroy(old);
  ItemCache::LoadItemCache();
  std::vector<Item*> items;
  for (const auto& [name, item] : ItemCache::itemCache())
    if (item) items.push_back(item.get());
  // A stable sort keeps items of the same day in the order the cache gives them.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item* a, const Item* b) { return a->buyableAfterDay < b->buyableAfterDay; });
  const std::vector<std::string>& reached = DO::Player().reachedItems;
  for (Item* item : items) {
    const std::string name = item->ItemName();
    GameObject* entry = Templates::Instantiate(*templ, list);
    if (!entry) continue;
    // The object's name is the key back to the item: OpenItemList passes it to ItemCache::FindItem
    // to learn the type.
    entry->SetName(name);
    entry->SetActive(true);
    SetText(TextIn(entry, "Text"), item->Title());
    GameObject* buttonObject = entry->Find("Button");
    ItemPicture::SetItemToSlot(buttonObject, name);
    Button* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
    const bool unlocked = std::find(reached.begin(), reached.end(), name) != reached.end();
    Show(entry->Find("Locked"), !unlocked);
    if (!unlocked) {
      const auto [term, day] = ItemLock(item->buyableAfterDay, DO::Player().reachedDay);
      if (GameObject* why = entry->Find("Locked/Text")) {
        // Written now (the list may be hidden) and kept by its term through a change of language.
        if (auto* live = why->GetComponent<LocalizedText>()) {
          live->SetParameter("UNLOCK_DAY", std::to_string(day));
          live->SetTerm(term);
        }
        SetText(why->GetComponent<Text>(),
                Localization::Global().Localize(term, {{"UNLOCK_DAY", std::to_string(day)}}));
      }
    }
    // The picture is child 0 of the button object, so dimming has to wait until SetItemToSlot has
    // filled that holder.
    if (!unlocked && buttonObject && !buttonObject->children().empty())
      if (auto* picture = buttonObject->children()[0]->GetComponent<Image>())
        picture->color.a = kLockedPictureAlpha;
    if (!button) continue;
    // A locked entry is shown for what is still to come, and cannot be chosen.
    button->interactable = unlocked;
    if (!unlocked) continue;
    // The listener keeps a checked reference and its own copy of the name, as both the loop's
    // variables and possibly the panel are gone by the time of a click.
    Ref<PlaygroundSetting> self(this);
    button->onClick.AddListener([self, name] {
      if (self) self->SelectItem(name);
    });
  }
}

void PlaygroundSetting::OpenItemList(const std::string& slot) {
  // Remembered for SelectItem: the primary and secondary slots show the same weapons, so the
  // item's type alone cannot tell which of them to fill.
  onSelectWeapoSlot = slot;
  const ItemType wanted = slot == "Melee"  ? ItemType::MeleeWeapon
                          : slot == "Suit" ? ItemType::Suit
                                           : ItemType::Weapon;
  GameObject* list = itemList.get();
  if (!list) return;
  for (GameObject* entry : list->children()) {
    const Item* item = ItemCache::FindItem(entry->name());
    // An entry whose name matches no item is shown for every slot.
    Show(entry, !item || item->type == wanted);
  }
  Show(ListPanel(), true);
}

void PlaygroundSetting::CloseItemList() {
  Show(ListPanel(), false);
}

// Without a panel of its own, the list's parent is taken as the thing to show and hide. The result
// is null when neither is set.
GameObject* PlaygroundSetting::ListPanel() const {
  if (itemListPanel) return itemListPanel.get();
  return itemList ? itemList->parent() : nullptr;
}

void PlaygroundSetting::SelectItem(const std::string& itemName) {
  const Item* item = ItemCache::FindItem(itemName);
  // The item's type picks the slot, and the remembered slot matters just for weapons. An unknown
  // name changes nothing, but the list still closes.
  if (item) {
    if (item->type == ItemType::Suit) {
      ChangePlayerSuit(itemName);
    } else if (item->type == ItemType::MeleeWeapon) {
      ChangePlayerMeleeWeapon(itemName);
    } else if (item->type == ItemType::Weapon) {
      if (onSelectWeapoSlot == "Primary") ChangePlayerPrimaryWeapon(itemName);
      if (onSelectWeapoSlot == "Secondary") ChangePlayerSecondaryWeapon(itemName);
    }
  }
  CloseItemList();
}

// ---- the zombie mix ----

int PlaygroundSetting::WeightOf(const std::string& kind) const {
  // A kind that is not in the mix weighs 0, so it adds nothing to the spawn pool.
  for (const auto& [name, weight] : zombiesWeight)
    if (name == kind) return weight;
  return 0;
}

// Overwrites the entry a kind already has and appends only for a new one, which keeps one entry
// per kind and the order of the list.
void PlaygroundSetting::SetWeight(const std::string& kind, int weight) {
  for (auto& [name, w] : zombiesWeight)
    if (name == kind) {
      w = weight;
      return;
    }
  zombiesWeight.emplace_back(kind, weight);
}

void PlaygroundSetting::SetZombieList() {
  std::vector<Kind> kinds = Kinds();
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const Kind& a, const Kind& b) { return a.deployAfterDay < b.deployAfterDay; });
  // Each known kind starts at 0 in order of its day, and the stored weights are laid over that. A
  // stored kind without a template is appended and saved again, but SetZombieSeed passes it over.
  // If a kind is stored twice, the later entry wins.
  zombiesWeight.clear();
  for (const Kind& k : kinds) zombiesWeight.emplace_back(k.name, 0);
  for (const std::string& entry : DO::Playground().zombiesWeight) {
    std::string kind;
    int weight = 0;
    if (!ParseWeight(entry, kind, weight)) {
      Log::Info("playground zombie mix: \"" + Excerpt(entry) + "\" is not a kind and a weight; skipped");
      continue;
    }
    SetWeight(kind, weight);
  }

  GameObject* list = zombieList.get();
  GameObject* templ = zombieViewPrefab.get();
  if (list)
    for (GameObject* old : list->children()) Destroy(old);
  const int reachedDay = DO::Player().reachedDay;
  for (const Kind& k : kinds) {
    const bool locked = reachedDay < k.deployAfterDay;
    // A kind still to come loses any stored weight before its row is made, so it stays out of the
    // pool even when there is no list to show it in.
    if (locked) SetWeight(k.name, 0);
    GameObject* row = list && templ ? Templates::Instantiate(*templ, list) : nullptr;
    if (!row) continue;
    row->SetName(k.name);
    row->SetActive(true);
    Text* text = TextIn(row, "Text");
    std::string title = Localization::Global().Get("Zombie/" + k.name);
    GameObject* sliderObject = row->Find("Slider");
    Slider* slider = sliderObject ? sliderObject->GetComponent<Slider>() : nullptr;
    if (locked) {
      if (slider) slider->SetValueWithoutNotify(0);
      if (sliderObject) {
        // Taken out of the row before it is destroyed, so the row is rid of it whenever the
        // destruction takes effect.
        sliderObject->SetParent(nullptr, false);
        Destroy(sliderObject);
      }
      // The slider's room goes to the line that says where the kind comes from.
      if (text)
        if (auto* rt = text->gameObject()->GetComponent<RectTransform>())
          rt->sizeDelta = {kLockedTextWidth, 50};
      title += "\n<color=\"#FFB200\"><size=16>" +
               Localization::Global().Localize("UnlockReachDay",
                                               {{"UNLOCK_DAY", std::to_string(k.deployAfterDay)}}) +
               "</size></color>";
      SetText(text, title);
      continue;
    }
    SetText(text, title);
    if (!slider) continue;
    // The stored weight goes in silently and before the listener is added, so filling the list
    // does not count as an edit.
    slider->SetValueWithoutNotify(static_cast<float>(WeightOf(k.name)));
    Ref<PlaygroundSetting> self(this);
    const std::string name = k.name;
    slider->onValueChanged.AddListener([self, name](float v) {
      if (self) self->SetWeight(name, static_cast<int>(std::trunc(v)));
    });
  }
}

// A weight becomes that many copies of the path: weights of 2 and 1 give a pool of three places,
// two of them for the first kind. With all weights at 0 the pool is empty.
void PlaygroundSetting::SetZombieSeed() {
  CampaignGame* g = Game();
  if (!g) return;
  g->zombieSeed.clear();
  for (const Kind& k : Kinds()) {
    const int weight = WeightOf(k.name);
    for (int i = 0; i < weight; ++i) g->zombieSeed.push_back(k.path);
  }
}

void PlaygroundSetting::SavePlayground() {
  std::vector<std::string>& stored = DO::Playground().zombiesWeight;
  // The stored list is rebuilt whole, zero weights included, in the "kind,weight" form that
  // ParseWeight reads back.
  stored.clear();
  for (const auto& [name, weight] : zombiesWeight) stored.push_back(name + "," + std::to_string(weight));
  DO::SavePlayground();
  SettingCheck();
}

void PlaygroundSetting::SettingCheck() {
  int sum = 0;
  for (const auto& [name, weight] : zombiesWeight) sum += weight;
  GameObject* warning = canvas ? canvas->Find("Warning") : nullptr;
  // Either cause is enough: no zombies per wave, or no kind with a weight. Weights are not
  // negative, so a sum of 0 means each one is 0.
  Show(warning, DO::Playground().totalZombiePreWave == 0 || sum == 0);
}

// ---- opening, closing and leaving ----

void PlaygroundSetting::Init() {
  PlaygroundModel& m = DO::Playground();
  Ref<PlaygroundSetting> self(this);
  struct FloatRow {
    Slider* slider;
    float min, max;
    void (PlaygroundSetting::*update)(float);
    float value;
  };
  for (FloatRow r : {FloatRow{speedSlider.get(), 2, Config::playerMaxSpeed, &PlaygroundSetting::UpdateSpeed,
                              m.playerSpeed},
                     FloatRow{strengthSlider.get(), 2, Config::playerMaxStrength,
                              &PlaygroundSetting::UpdateStrength, m.playerStrength}}) {
    if (r.slider) {
      // The range is set before the listener is added, so a slider that moves its value to fit new
      // limits cannot write that value into the record.
      r.slider->minValue = r.min;
      r.slider->maxValue = r.max;
      r.slider->onValueChanged.AddListener([self, f = r.update](float v) {
        if (self) (self.get()->*f)(v);
      });
      // Set silently because the update is called directly just after. That call also covers a
      // missing slider, so the stored value still reaches the label and the player.
      r.slider->SetValueWithoutNotify(r.value);
    }
    (this->*r.update)(r.value);
  }
  struct IntRow {
    Slider* slider;
    int min, max;  // max < min: the slider keeps the range it was built with
    void (PlaygroundSetting::*update)(int);
    int value;
  };
  for (IntRow r :
       {IntRow{kickSlider.get(), 1, Config::playerMaxKickTotal, &PlaygroundSetting::UpdateKickTotal,
               m.playerKickTotal},
        IntRow{totalZombieSlider.get(), 0, Config::playgroundMaxTotalZombie,
               &PlaygroundSetting::UpdateTotalZombie, m.totalZombiePreWave},
        IntRow{zombieDistanceSlider.get(), 0, -1, &PlaygroundSetting::UpdateZombieDistance, m.zombieDistance},
        IntRow{waveIntervalSlider.get(), 0, -1, &PlaygroundSetting::UpdateWaveInterval, m.waveInterval}}) {
    if (r.slider) {
      if (r.max >= r.min) {
        r.slider->minValue = static_cast<float>(r.min);
        r.slider->maxValue = static_cast<float>(r.max);
      }
      r.slider->onValueChanged.AddListener([self, f = r.update](float v) {
        // The slider reports a float, while these settings are whole numbers; the fraction is cut
        // off, not rounded.
        if (self) (self.get()->*f)(static_cast<int>(std::trunc(v)));
      });
      r.slider->SetValueWithoutNotify(static_cast<float>(r.value));
    }
    (this->*r.update)(r.value);
  }
  if (Toggle* t = unlimitedAmmoToggle.get()) {
    t->onValueChanged.AddListener([self](bool on) {
      if (self) self->UpdateUnlimitedAmmo(on);
    });
    // No update call follows here, unlike for the sliders: with the setting off,
    // UpdateUnlimitedAmmo would refill the magazine of the gun in hand.
    t->SetIsOnWithoutNotify(m.unlimitedAmmo);
  }
  ItemPicture::SetItemToSlot(primaryWeaponSlot.get(), m.primaryWeapon);
  ItemPicture::SetItemToSlot(secondaryWeaponSlot.get(), m.secondaryWeapon);
  ItemPicture::SetItemToSlot(meleeWeaponSlot.get(), m.meleeWeapon);
  ItemPicture::SetItemToSlot(suitSlot.get(), m.suit);
  SetItemList();
  // Must come before RefreshWave, which ends in a save. Awake left zombiesWeight empty, so saving
  // first would wipe the stored mix.
  SetZombieList();
  // Starts the sandbox on a fresh wave and, through Close, hides the panel that was built showing
  // and lets game time run.
  RefreshWave();
  if (!Prefs::Global().HasKey(kVisitedKey)) FirstVisit();
  // A nearly empty item bar points to where more tools come from: the tip stands
  // on the bar's panel after its buttons (not among them, which are all items).
  CampaignGame* g = Game();
  ItemBar* itemBar = g ? g->Bar() : nullptr;
  GameObject* buttons = itemBar ? itemBar->itemListView.get() : nullptr;
  GameObject* tools = itemBar ? itemBar->toolsView.get() : nullptr;
  if (buttons && tools && toolsTipsPrefab && buttons->children().size() <= kFewTools) {
    GameObject* tip = Templates::Instantiate(*toolsTipsPrefab, tools);
    tip->SetName("ToolsTips");
    tip->SetActive(true);
    // Places the tip just past the last button: with two buttons it stands at 2 × 92 = 184.
    if (auto* rt = tip->GetComponent<RectTransform>())
      rt->anchoredPosition.x = static_cast<float>(buttons->children().size()) * kTipStep;
    GameObject* first = tip->children().empty() ? nullptr : tip->children()[0];
    if (Button* b = first ? first->GetComponent<Button>() : nullptr)
      b->onClick.AddListener([self] {
        if (self) self->GotoCampaign();
      });
  }
}

void PlaygroundSetting::FirstVisit() {
  // The visit is recorded before anything is shown, so the greeting is not given again on a later
  // start.
  Prefs::Global().SetInt(kVisitedKey, 1);
  Prefs::Global().Save();
  // The panel greets with what the sandbox offers, and a line over the street says how to open it.
  if (GameObject* hint = canvas ? canvas->Find("Box/Hint") : nullptr) {
    // The term keeps the line right through a change of language. The text is also written
    // directly below, because the panel is hidden at this point.
    if (auto* live = hint->GetComponent<LocalizedText>()) live->SetTerm("PlaygroundWelcome");
    if (auto* t = hint->GetComponent<Text>()) {
      t->text = Localization::Global().Get("PlaygroundWelcome");
      t->color = UiFactory::kAccent;
    }
  }
  // The line gets a canvas of its own under this object, as the panel's canvas has just been
  // hidden by Close and would hide the line too.
  GameObject* welcome = UiFactory::Canvas("PlaygroundWelcomeCanvas", kWelcomeSortingOrder);
  welcome->SetParent(gameObject(), false);
  GameObject* strip = UiFactory::Panel(welcome, "Welcome", TextAnchor::LowerCenter, {0, -110}, {1040, 84},
                                       Color{0, 0, 0, 0.7f});
  // Neither the strip nor its text takes clicks, so the game beneath can be played while the line
  // is up.
  strip->GetComponent<Image>()->raycastTarget = false;
  Text* line = UiFactory::Label(strip, "Text", "", 24, UiFactory::kAccent, TextAnchor::MiddleCenter,
                                TextAnchor::MiddleCenter, {0, 0}, {1000, 76}, "PlaygroundFirstVisit");
  line->raycastTarget = false;
  Destroy(welcome, kWelcomeSeconds);
}

void PlaygroundSetting::Open() {
  CampaignGame* g = Game();
  if (g) {
    ItemBar* bar = g->Bar();
    // A tool waiting for its placing to be confirmed is cancelled, so that question is not left
    // open behind the panel.
    if (bar && bar->toolsConfirmView && bar->toolsConfirmView->activeSelf()) g->CancelPlaceTools();
  }
  Show(canvas.get(), true);
  // Update compares this with the current frame to ignore the key press that opened the panel.
  openedFrame_ = Time::frameCount();
  OpenAD::AdEvent("OpenPaus");
  Time::SetTimeScale(0);
}

void PlaygroundSetting::Close() {
  // Does not ask whether the panel is open: Init and the tip's button come through here while it
  // is closed or just starting. Saving comes first, so the record and the event below both hold
  // the final mix.
  SavePlayground();
  // The mix chosen is the pool the next zombies come from.
  SetZombieSeed();
  CloseItemList();
  Show(canvas.get(), false);
  // Time goes back to 1, not to whatever scale was in force before Open.
  Time::SetTimeScale(1);
  const PlaygroundModel& m = DO::Playground();
  Json mix = Json::array();
  // The event lists just the kinds that can come, while the saved record also keeps those at 0.
  for (const auto& [name, weight] : zombiesWeight)
    if (weight > 0) mix.push_back(name + "," + std::to_string(weight));
  const Player* p = player.get();
  const Weapon* held = p ? p->weapon.get() : nullptr;
  GameEvents::Emit("playgroundSettings", {{"totalZombiePreWave", m.totalZombiePreWave},
                                          {"zombieDistance", m.zombieDistance},
                                          {"waveInterval", m.waveInterval},
                                          {"mix", mix},
                                          {"primaryWeapon", m.primaryWeapon},
                                          {"held", held ? StripClone(held->gameObject()->name()) : ""}});
}

void PlaygroundSetting::RefreshWave() {
  for (GameObject* z : GameObject::FindAllWithTag("Zombie")) Destroy(z);
  if (CampaignGame* g = Game()) {
    // The zombies cleared count as killed, and the ones planned but not yet on
    // the street are dropped, so the wave is over and the rest begins.
    g->zombieCount = g->zombieTotal;
    g->zombieKillCount = g->zombieTotal;
    // The rest is counted from now: at time 100 with an interval of 10, the next wave is due at
    // 110.
    g->nextWaveTime = Time::time() + DO::Playground().waveInterval;
  }
  SetZombieSeed();
  Close();
}

void PlaygroundSetting::RefreshMap() {
  // Closing first saves the settings before the same screen is loaded again with them.
  Close();
  Screens::Current().FadeTo("PlaygroundGame", kFadeBlack, kFadeSpeed);
}

void PlaygroundSetting::ClearMap() {
  // Emptied before Close, whose save then stores the cleared map; the other settings are kept.
  DO::Playground().stageItems.clear();
  Screens::Current().FadeTo("PlaygroundGame", kFadeBlack, kFadeSpeed);
  Close();
}

void PlaygroundSetting::Exit() {
  Screens::Current().FadeTo("Main", kFadeBlack, kFadeSpeed);
  Close();
}

// A finished day without its shopping leads to the shop, and shopping done with the new day
// unfinished leads to the preparation. When both flags are equal, set or not, the campaign game
// itself opens.
std::string PlaygroundSetting::CampaignScreen(bool dayFinish, bool dayShoppingFinish) {
  if (dayFinish && !dayShoppingFinish) return "CampaignShop";
  if (!dayFinish && dayShoppingFinish) return "CampaignPrepare";
  return "CampaignGame";
}

void PlaygroundSetting::GotoCampaign() {
  // Reloaded before the flags are read, because they choose the screen to fade to.
  DO::ReLoadCampaign();
  const CampaignModel& c = DO::Campaign();
  Screens::Current().FadeTo(CampaignScreen(c.dayFinish, c.dayShoppingFinish), kFadeBlack, kFadeSpeed);
  Close();  // game time runs again there; the sandbox's settings are kept
}
