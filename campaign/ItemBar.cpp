/*
 * Runs the in-game item bar, from making its panels and buttons to placing, throwing or putting
 * back a chosen tool. Build needs the list and the button template that BuildHud stores, and stops
 * at the first button without them. Choose creates the tool object and stores it in the player's
 * placingTool, FollowPlayer keeps it beside the player, and Confirm or Cancel ends the placing.
 * These steps share placingTool, the player's isPlacingItem flag and placingToolItemButtonView.
 * Owned items and stage records live in DO, apart for campaign and playground, so many steps
 * branch on isPlayground.
 */
#include "campaign/ItemBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "campaign/CampaignGame.h"
#include "creatures/Chicken.h"
#include "creatures/Pet.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/Tool.h"
#include "tools/Turret.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {
constexpr Vec2 kButtonSize{84, 84};
// The full key is this prefix plus the pet object's name, holding 1 for shown and 0 for hidden.
// With another prefix the states already stored would no longer be found.
const char* const kPetStatePrefix = "PlaygroundPetState_";

// Compares by distance over the four channels, so tiny float differences still count as equal.
// kUsable and kEmpty lie a full 1 apart in red, far above the tolerance; SwitchPetState relies on
// that to read a button's state from its colour.
bool SameColor(Color a, Color b) {
  const float d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                            (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a));
  return d < 0.00001f;
}

// A null object, a missing child and a child without a Text all give nullptr, so callers need a
// single check.
Text* TextOf(GameObject* o, std::string_view path) {
  GameObject* child = o ? o->Find(path) : nullptr;
  return child ? child->GetComponent<Text>() : nullptr;
}

// Removes the first entry equal to `name`; false when there is none.
bool RemoveOnce(std::vector<std::string>& list, const std::string& name) {
  // The list holds one entry per unit, so erasing a single match spends one unit: {"A", "A", "B"}
  // without one "A" leaves {"A", "B"}.
  auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Stored names may have no template; that is logged and answered with nullptr, so callers must
// check the result before using it.
GameObject* InstantiateItem(const std::string& name, Vec3 at) {
  const GameObject* prefab = ItemBar::PrefabOf(name);
  if (!prefab) {
    Log::Info("item bar: \"" + name + "\" has no template to build; skipped");
    return nullptr;
  }
  return Templates::Instantiate(*prefab, at, 0);
}

// A rebuilt turret gets back the gun it carried: a new one made from the catalogue.
void MountStoredGun(GameObject& turretObject, const std::string& gunName) {
  Turret* turret = turretObject.GetComponentInChildren<Turret>(true);
  GameObject* gun = turret ? InstantiateItem(gunName, turretObject.transform().position()) : nullptr;
  Weapon* weapon = gun ? gun->GetComponent<Weapon>() : nullptr;
  if (!weapon) {
    Log::Info("item bar: the stored turret has no gun \"" + gunName + "\" to mount");
    // The object was already created at the turret's position and would stay there if it were not
    // destroyed.
    if (gun) Destroy(gun);
    return;
  }
  turret->AddWeapon(weapon);
  // The firing area is switched on only after a gun is mounted; the early return above leaves it
  // as the template set it.
  if (Collider* area = turret->fireTrigger.get()) area->SetEnabled(true);
}
}  // namespace

const GameObject* ItemBar::PrefabOf(const std::string& itemName) {
  const Item* item = ItemCache::FindItem(itemName);
  // Has is asked before Get, so Get is called only with a template name that is registered.
  if (!item || item->prefab.empty() || !Templates::Has(item->prefab)) return nullptr;
  return Templates::Get(item->prefab);
}

std::string ItemBar::IconOf(const GameObject* prefab) {
  if (!prefab) return {};
  // The order decides the icon: the first child whose sprite has a name wins, and one with an
  // unnamed sprite falls through to the next path.
  for (const char* path : {"Sprite", "Mask/Sprite", "Body"}) {
    const GameObject* holder = prefab->Find(path);
    const SpriteRenderer* look = holder ? holder->GetComponent<SpriteRenderer>() : nullptr;
    if (look && !look->sprite.name().empty()) return look->sprite.name();
  }
  return {};
}

bool ItemBar::IsThrowable(const std::string& itemName) {
  const GameObject* prefab = PrefabOf(itemName);
  const Tool* tool = prefab ? prefab->GetComponent<Tool>() : nullptr;
  return tool && tool->isThrowable();
}

// Looks at a tool instance where IsThrowable looks up an item name. A null tool, or one whose
// thrown object has no ThownObject, counts as not pickupable.
bool ItemBar::IsPickupable(const Tool* tool) {
  const GameObject* thrown = tool ? tool->thrownObject.get() : nullptr;
  const ThownObject* t = thrown ? thrown->GetComponentInChildren<ThownObject>(true) : nullptr;
  return t && t->pickupable;
}

int ItemBar::CountOf(const std::vector<std::string>& owned, const std::string& name) {
  return static_cast<int>(std::count(owned.begin(), owned.end(), name));
}

// Returns the stored list itself and not a copy, so a change made through it changes the player's
// or the campaign's record.
std::vector<std::string>& ItemBar::Owned(const CampaignGame& game) {
  return game.isPlayground ? DO::Player().reachedItems : DO::Campaign().availableItems;
}

// After cloning, these references must point at the clone's own objects. A Ref field added to the
// class needs a line here as well, or a copied bar would go on using the other bar's object.
void ItemBar::RemapRefs(const CloneMap& map) {
  map.Remap(controller);
  map.Remap(itemListView);
  map.Remap(itemButtonView);
  map.Remap(smartwatch);
  map.Remap(toolsView);
  map.Remap(toolsConfirmView);
  map.Remap(placingToolItemButtonView);
  map.Remap(pets);
}

void ItemBar::BuildHud(GameObject* canvas) {
  if (!canvas) return;
  // The bar runs under the day's title, clear of the stick and the fight buttons below.
  GameObject* tools = GameObject::Create("ToolsView", canvas);
  // With 84 wide buttons and gaps of 8, nine buttons take 9 * 84 + 8 * 8 = 820 of the 900 units; a
  // tenth would need 912.
  tools->AddComponent<RectTransform>()->Place(TA::UpperLeft, {24, 100}, {900, kButtonSize.y});
  GameObject* list = GameObject::Create("ItemListView", tools);
  list->AddComponent<RectTransform>()->Stretch();
  auto* row = list->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childAlignment = TA::UpperLeft;

  // The button template: a black square with the icon, the units left and the hot-key number.
  GameObject* button =
      UiFactory::Panel(canvas, "ItemButtonView", TA::LowerLeft, {0, 0}, kButtonSize, kUsable);
  button->AddComponent<Button>();
  GameObject* icon = UiFactory::Panel(button, "Image", TA::MiddleCenter, {0, -4}, {64, 64}, Color::White);
  // The icon lies over the button, so it must not catch the press meant for the button itself; the
  // hot-key square below is set the same way.
  icon->GetComponent<Image>()->raycastTarget = false;
  Text* count = UiFactory::Label(button, "Count", "", 24, Color::White, TA::LowerRight, TA::LowerRight,
                                 {-6, -2}, {60, 30});
  count->bold = true;
  GameObject* hotKey =
      UiFactory::Panel(button, "HotKey", TA::UpperLeft, {4, 4}, {24, 24}, UiFactory::kAccent);
  hotKey->GetComponent<Image>()->raycastTarget = false;
  UiFactory::Label(hotKey, "Text", "", 18, Color::Black, TA::MiddleCenter, TA::MiddleCenter, {0, 0}, {24, 24})
      ->bold = true;
  // The template stays inactive so that it is not seen on the canvas; MakeButton activates each
  // copy.
  button->SetActive(false);

  // Shown while a tool is being placed, over its button.
  GameObject* confirm = GameObject::Create("ToolsConfirmView", canvas);
  // The width holds the two 110 wide buttons with 8 between them. The position is only a start,
  // since Choose moves the panel onto the pressed button.
  confirm->AddComponent<RectTransform>()->Place(TA::UpperLeft, {24, 100}, {228, 56});
  UiFactory::MakeButton(
      confirm, "Confirm", "PlaceConfirm", TA::MiddleLeft, {0, 0}, {110, 56},
      [] {
        // The game is looked up at the moment of the press, so the listener keeps no pointer to a
        // game that may have ended.
        if (CampaignGame::Find()) CampaignGame::Find()->ConfirmPlaceTools();
      },
      Color{0.15f, 0.55f, 0.2f, 0.95f});
  UiFactory::MakeButton(
      confirm, "Cancel", "PlaceCancel", TA::MiddleRight, {0, 0}, {110, 56},
      [] {
        if (CampaignGame* g = CampaignGame::Find()) {
          Player* p = g->player.get();
          // While a tool is being placed the press goes to that tool's own Cancel; the game's
          // operation serves when the player has none.
          if (Tool* tool = p ? p->placingTool.get() : nullptr) {
            tool->Cancel();
          } else {
            g->CancelPlaceTools();
          }
        }
      },
      UiFactory::kDanger);
  confirm->SetActive(false);

  toolsView = Ref<GameObject>(tools);
  itemListView = Ref<GameObject>(list);
  itemButtonView = Ref<GameObject>(button);
  toolsConfirmView = Ref<GameObject>(confirm);
}

GameObject* ItemBar::MakeButton(const std::string& name) {
  GameObject* list = itemListView.get();
  GameObject* templ = itemButtonView.get();
  if (!list || !templ) return nullptr;
  GameObject* button = Templates::Instantiate(*templ, list);
  // The name is the link back to the item: Choose, Confirm and PickedUp read or compare it, so it
  // must stay the catalogue name.
  button->SetName(name);
  button->SetActive(true);
  if (GameObject* icon = button->Find("Image"))
    if (Image* image = icon->GetComponent<Image>()) {
      image->sprite = IconOf(PrefabOf(name));
      // An image without a sprite would show as a plain white square, so it is made fully
      // transparent.
      if (image->sprite.empty()) image->color = Color{1, 1, 1, 0};
    }
  return button;
}

void ItemBar::SetCount(GameObject* button, const std::string& text) {
  if (Text* t = TextOf(button, "Count")) t->text = text;
}

void ItemBar::SetUp() {
  Build();
  RebuildStageItems();
}

void ItemBar::Build() {
  if (!controller) return;
  CampaignGame& game = *controller;
  const std::vector<std::string>& owned = Owned(game);
  const bool playground = game.isPlayground;
  int hotKey = 1;
  // Walking the catalogue and not the owned list gives one button per name, however many units are
  // owned.
  for (auto& [name, itemRef] : ItemCache::itemCache()) {
    const Item* item = itemRef.get();
    if (!item || std::find(owned.begin(), owned.end(), name) == owned.end()) continue;
    if (item->type != ItemType::Tool && item->type != ItemType::Pet) continue;
    if (playground && name == "Smartwatch") continue;
    // In a campaign day only the pet selected in the campaign record comes along, even when more
    // are owned.
    if (!playground && item->type == ItemType::Pet && name != DO::Campaign().pet) continue;
    GameObject* pet = nullptr;
    if (item->type == ItemType::Pet) {
      // The chicken only runs about: no button, and none at all in the playground.
      const GameObject* prefab = PrefabOf(name);
      const bool chicken = prefab && prefab->GetComponentInChildren<Chicken>(true);
      if (playground && chicken) continue;
      Vec3 at = game.player ? game.player->transform().position() : Vec3{};
      pet = InstantiateItem(name, at);
      // Without a template the pet is null. A pet other than the chicken would still get its
      // button, and SwitchPetState returns at once for a null pet.
      if (pet) pets.emplace_back(pet);
      if (chicken) continue;
    }
    GameObject* button = MakeButton(name);
    // The button is missing only when the list or the template is, and that would hold for the
    // later items too, so the loop ends here.
    if (!button) return;
    Button* click = button->GetComponent<Button>();
    Image* background = button->GetComponent<Image>();
    if (item->type == ItemType::Tool) {
      // Choose reads this label back as the number of units left, so it has to be a plain number
      // in a campaign. The playground and the smartwatch skip that check and show nothing.
      SetCount(button, playground || name == "Smartwatch" ? "" : std::to_string(CountOf(owned, name)));
      if (!playground && name != "Smartwatch" && CountOf(owned, name) == 0 && background)
        background->color = kEmpty;
      // The listener holds a Ref, which turns empty once the button is destroyed, and then ignores
      // the press.
      Ref<GameObject> self(button);
      click->onClick.AddListener([self] {
        CampaignGame* g = CampaignGame::Find();
        if (!g || !self) return;
        // While a placing or throw is still running, a new choice would replace placingTool under
        // it.
        if (Player* p = g->player.get(); p && p->isPlacingItem) return;
        g->ChoosePlaceTools(self.get());
      });
    } else {
      SetCount(button, "");
      Ref<GameObject> petRef(pet);
      Ref<Image> imageRef(background);
      click->onClick.AddListener([petRef, imageRef] {
        if (CampaignGame* g = CampaignGame::Find()) g->SwitchPetState(petRef.get(), imageRef.get());
      });
      if (playground && pet) {
        // A pet with no stored state counts as shown.
        const bool shown = Prefs::Global().GetInt(kPetStatePrefix + pet->name(), 1) == 1;
        // SwitchPetState is a toggle, so it runs only when the stored state differs from the new
        // pet's: with 0 stored and the pet active it runs once and hides it.
        if (shown != pet->activeSelf()) SwitchPetState(pet, background);
      }
    }
    GameObject* label = button->Find("HotKey");
    // Numbers go to throwables only and in bar order: throwables at the second and fifth place get
    // 1 and 2. From the tenth on, the hot-key square is hidden, as it is for other items.
    if (itemShowHotKey && item->type == ItemType::Tool && IsThrowable(name) && hotKey <= 9) {
      if (Text* t = TextOf(button, "HotKey/Text")) t->text = std::to_string(hotKey);
      ++hotKey;
    } else if (label) {
      label->SetActive(false);
    }
  }
}

void ItemBar::RebuildStageItems() {
  if (!controller) return;
  CampaignGame& game = *controller;
  const std::vector<StageItem>& stage =
      game.isPlayground ? DO::Playground().stageItems : DO::Campaign().stageItems;
  float checkpointX = 0;
  // Copy: a tool that dies while it is built must not shorten the list under us.
  const std::vector<StageItem> entries = stage;
  for (const StageItem& entry : entries) {
    GameObject* object = InstantiateItem(entry.name, Vec3{entry.pos.x, entry.pos.y, 0});
    if (!object) continue;
    // Keeps the furthest checkpoint: records at 3 and 8 give 8. The start value 0 means that
    // checkpoints left of the origin have no effect.
    if (entry.name == "CheckPoint") checkpointX = std::max(checkpointX, entry.pos.x);
    // For a turret, usedItemName holds the name of the gun it carried.
    if (entry.name == "Turret") MountStoredGun(*object, entry.usedItemName);
    if (Tool* tool = object->GetComponent<Tool>()) {
      // Restored before Placed runs, so that the tool already has it by then.
      tool->usedItemName = entry.usedItemName;
      tool->Placed();
    }
  }
  if (Player* p = game.player.get()) {
    Vec3 at = p->transform().position();
    // The player is only ever moved forward: a checkpoint at 8 moves a player at 2 to 8 and leaves
    // one at 10 alone. Height and depth are kept.
    if (checkpointX > at.x) {
      at.x = checkpointX;
      p->transform().SetPosition(at);
    }
  }
}

// The two panels take turns: showing one hides the other, and a missing one is skipped.
void ItemBar::ShowBar(bool bar) {
  if (GameObject* v = toolsView.get()) v->SetActive(bar);
  if (GameObject* v = toolsConfirmView.get()) v->SetActive(!bar);
}

void ItemBar::PlayFail() {
  if (!controller) return;
  CampaignGame& game = *controller;
  if (AudioSource* src = game.audioSource.get()) src->PlayOneShot(AudioLibrary::Get(placeToolFailAudio));
}

void ItemBar::Choose(GameObject* button) {
  if (!controller) return;
  CampaignGame& game = *controller;
  if (!button) return;
  // The watch is opened and not placed, so it returns before the placing state is touched.
  if (button->name() == "Smartwatch") {
    if (GameObject* watch = smartwatch.get()) watch->SetActive(true);
    return;
  }
  Player* player = game.player.get();
  placingToolItemButtonView = Ref<GameObject>(button);
  bool available = game.isPlayground;
  if (!available) {
    const Text* count = TextOf(button, "Count");
    const std::string text = count ? count->text : std::string();
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole label must be a number other than zero: "3" passes, while "0", an empty label and
    // "2x" are refused, the last because parsing stops before its end.
    available = ec == std::errc() && end == text.data() + text.size() && n != 0;
  }
  GameObject* ghost = available ? InstantiateItem(button->name(), kGhostParking) : nullptr;
  Tool* tool = ghost ? ghost->GetComponent<Tool>() : nullptr;
  if (ghost && !tool) {
    Log::Info("item bar: \"" + button->name() + "\" builds no tool; nothing to place");
    Destroy(ghost);
  }
  // Both placing references are cleared on a refusal, so that a later Confirm finds no tool and
  // refuses too.
  if (!tool || !player) {
    PlayFail();
    if (player) player->placingTool = nullptr;
    placingToolItemButtonView = nullptr;
    return;
  }
  player->placingTool = Ref<Tool>(tool);
  tool->OnPlace();
  ShowBar(false);
  if (GameObject* confirm = toolsConfirmView.get()) {
    RectTransform* crt = confirm->GetComponent<RectTransform>();
    RectTransform* brt = button->GetComponent<RectTransform>();
    RectTransform* canvas = crt ? crt->parentRectTransform() : nullptr;
    if (crt && brt) {
      const UiRect b = brt->rect();
      const UiRect c = canvas ? canvas->rect() : UiRect{};
      // Place takes an offset from the parent's corner, so the parent's own origin is subtracted:
      // a button at x 300 in a parent at x 20 puts the panel at 280. Passing sizeDelta keeps its
      // size.
      crt->Place(TA::UpperLeft, {b.x - c.x, b.y - c.y}, crt->sizeDelta);
    }
  }
}

void ItemBar::FollowPlayer() {
  if (!controller) return;
  CampaignGame& game = *controller;
  Player* player = game.player.get();
  Tool* tool = player ? player->placingTool.get() : nullptr;
  // With no tool to follow, or with the placing already under way, the blocked time starts afresh.
  if (!tool || !tool->onPlace || player->isPlacingItem) {
    blockedSince_ = -1;
    return;
  }
  const double now = Time::time();
  // Only an unbroken block counts: blocked at 10.0 and still blocked at 13.0 gives up, but one
  // placeable step in between restarts the three seconds.
  if (tool->placeable) {
    blockedSince_ = -1;
  } else if (blockedSince_ < 0) {
    blockedSince_ = now;
  } else if (now - blockedSince_ >= kBlockedGiveUpSeconds) {
    blockedSince_ = -1;
    PlayFail();
    Cancel();
    // Cancel has destroyed the tool, so it must not be moved below.
    return;
  }
  // A tool held in the hand follows the hand instead (Tool::FixedUpdate).
  if (tool->holdOnHand) return;
  const Vec3 p = player->transform().position();
  tool->transform().SetPosition(Vec3{p.x + kGhostOffsetX, p.y + kGhostOffsetY, 0});
}

// Ends the placing in one of two ways: a throwable is handed to the throw, and any other tool gets
// a stage record and is set down. Lists and labels change at once, while an animation may still be
// running. isPlacingItem is set for that time and keeps the bar's buttons from choosing another
// tool and FollowPlayer from moving this one.
void ItemBar::Confirm() {
  if (!controller) return;
  CampaignGame& game = *controller;
  Player* player = game.player.get();
  // Returns without a sound and leaves the tool in placing, so the player can confirm again after
  // the reload.
  if (player && player->IsReloading()) return;
  const bool playground = game.isPlayground;
  Tool* tool = player ? player->placingTool.get() : nullptr;
  GameObject* button = placingToolItemButtonView.get();
  // A refusal keeps the placing open: the player can walk on and try another spot.
  if (!tool || !tool->placeable || !button) {
    PlayFail();
    if (playground) DO::SavePlayground();
    return;
  }
  const std::string name = button->name();
  // This is the campaign's list in either mode, so it is changed only behind a check that the game
  // is not a playground.
  std::vector<std::string>& owned = DO::Campaign().availableItems;
  PlayerBody* body = player->body.get();
  Animator* animator = body ? body->animator.get() : nullptr;
  // Read now because the steps below may finish or destroy the tool, and the label still needs the
  // answer afterwards.
  const bool pickupable = IsPickupable(tool);
  if (tool->isThrowable()) {
    // A pickupable throwable keeps its entry in the owned list, since the thrown object can come
    // back.
    if (!playground && !pickupable) RemoveOnce(owned, name);
    player->isPlacingItem = true;
    if (animator) {
      animator->SetTrigger(name == "Banana" ? "banana" : "thrownItem");
    } else if (body) {
      body->ThownObject();  // no throwing animation on this suit: the throw frame at once
      body->EndPlaceItem();
    } else {
      Cancel();  // nobody to throw it
      player->isPlacingItem = false;
    }
  } else {
    std::vector<StageItem>& stage = playground ? DO::Playground().stageItems : DO::Campaign().stageItems;
    StageItem record{name, tool->transform().position().xy(), tool->usedItemName};
    if (name == "Turret") {
      // Only one turret stands at a time, so earlier records and objects go. The new one bears the
      // same object name and is spared by the comparison with the tool's own object. Neither
      // Turret nor Milk reaches RemoveOnce below, so placing them leaves the owned list unchanged.
      std::erase_if(stage, [](const StageItem& s) { return s.name == "Turret"; });
      for (GameObject* o : GameObject::FindAllWithTag("Player"))
        if (o->name() == "Turret(Clone)" && o != tool->gameObject()) Destroy(o);
    } else if (name == "Milk") {
      // One earlier Milk is replaced, record and object alike, so a list that starts with at most
      // one never holds two.
      auto it = std::find_if(stage.begin(), stage.end(), [](const StageItem& s) { return s.name == "Milk"; });
      if (it != stage.end()) stage.erase(it);
      for (GameObject* o : GameObject::FindAllWithTag("Player"))
        if (o->name() == "Milk(Clone)" && o != tool->gameObject()) {
          Destroy(o);
          break;
        }
    } else if (!playground) {
      RemoveOnce(owned, name);
    }
    // Added after the removals above, which would otherwise take out the new record with the old
    // ones.
    stage.push_back(record);
    player->isPlacingItem = true;
    if (playground || !animator) {
      if (body) {
        body->StartPlaceItem();
        body->EndPlaceItem();
      } else {
        // With no body to carry out the placing, the tool is marked placed here and the player's
        // placing state is cleared by hand.
        tool->Placed();
        player->placingTool = nullptr;
        player->isPlacingItem = false;
      }
    } else {
      player->releaseLeftHand = true;
      player->releaseRightHand = true;
      animator->SetTrigger("placeItem");
    }
  }
  if (!playground && name != "Turret") {
    // A pickupable tool is still owned but out in the world, so its label shows 0 and Choose
    // refuses it until PickedUp writes "1". For others the list was already shortened: three
    // entries before the throw show "2" now.
    const int left = pickupable ? 0 : CountOf(owned, name);
    SetCount(button, std::to_string(left));
    if (left == 0)
      if (Image* background = button->GetComponent<Image>()) background->color = kEmpty;
  }
  // The bar returns at once, even if the animation is still running; isPlacingItem refuses new
  // choices until then.
  ShowBar(true);
  if (playground) DO::SavePlayground();
}

void ItemBar::PickedUp(const std::string& itemName) {
  if (!controller) return;
  CampaignGame& game = *controller;
  // Playground buttons carry no counts, so there is nothing to restore.
  if (game.isPlayground) return;
  GameObject* bar = itemListView.get();
  if (!bar) return;
  for (GameObject* button : bar->children())
    if (button->name() == itemName) {
      if (Image* background = button->GetComponent<Image>()) background->color = kUsable;
      SetCount(button, "1");
    }
}

void ItemBar::Cancel() {
  if (!controller) return;
  CampaignGame& game = *controller;
  Player* player = game.player.get();
  Tool* tool = player ? player->placingTool.get() : nullptr;
  // Without a tool the panels stay as they are. With one, nothing has to be given back, because
  // units are spent only in Confirm.
  if (!tool) return;
  Destroy(tool->gameObject());
  player->placingTool = nullptr;
  placingToolItemButtonView = nullptr;
  ShowBar(true);
}

// In a campaign day this only flips whether the pet may attack, and it stays in sight. In the
// playground it also shows or hides the body, switches its sound and stores the state that Build
// reads at the next start.
void ItemBar::SwitchPetState(GameObject* pet, Image* buttonImage) {
  if (!controller) return;
  CampaignGame& game = *controller;
  if (!pet) return;
  // Any pet behaviour: the dog, the tiger, the bear, the drone.
  if (Pet* behaviour = pet->GetComponentInChildren<Pet>(true)) {
    behaviour->canAttack = !behaviour->canAttack;
    // In the playground a shown pet attacks and a hidden one does not, whatever came before
    // (a pet put away before it first came up would otherwise come back unwilling).
    if (game.isPlayground) {
      behaviour->SetEnabled(!behaviour->enabled());
      behaviour->canAttack = behaviour->enabled();
    }
  }
  if (game.isPlayground) {
    if (GameObject* petBody = pet->Find("Body")) {
      const bool shown = !petBody->activeSelf();
      petBody->SetActive(shown);
      if (AudioSource* src = pet->GetComponent<AudioSource>()) src->SetEnabled(shown);
      Prefs::Global().SetInt(kPetStatePrefix + pet->name(), shown ? 1 : 0);
    }
  }
  // The colour is the button's only record of on or off: red turns black, and anything else turns
  // red. A new button is black, so the first press marks the pet as off.
  if (buttonImage) buttonImage->color = SameColor(buttonImage->color, kEmpty) ? kUsable : kEmpty;
}
