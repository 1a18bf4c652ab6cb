/*
 * Mounts a gun on a stand and lets it fire by itself. Without a gun, Start opens a picker listing
 * guns the player owns; a click there makes the gun and hands it to AddWeapon, and FixedUpdate
 * drives it from then on. Trigger events fill and thin the target list, FaceTarget aims at its
 * front entry, and the heat decides between firing and resting. Opening the picker stops the game
 * clock, so each way out of it (AddWeapon with a gun, PutAway, OnDestroy) has to set the scale
 * back to 1.
 */
#include "tools/Turret.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/Tool.h"
#include "weapons/BulletShell.h"
#include "weapons/Weapon.h"
#include "world/GameContext.h"
#include "world/Ground.h"
#include "world/UiFactory.h"

using namespace engine;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kTurretGunVolume = 0.5f;
constexpr int kPickerOrder = 60;  // over the HUD, the bar and the help offer
const Vec2 kPickerSize{560, 520}, kEntrySize{480, 56};
constexpr float kListTop = 112, kEntryGap = 8;

float AngleTo(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  return std::atan2(d.y, d.x) * kRadToDeg;
}
}  // namespace

// A clone's references must lead to its own parts instead of the template's, so a new Ref field
// has to be added here too.
void Turret::RemapRefs(const CloneMap& map) {
  map.Remap(tool);
  map.Remap(weapon);
  map.Remap(joint);
  map.Remap(ammoBox);
  map.Remap(fireTrigger);
  map.Remap(overheatPs);
  map.Remap(itemListCanvas);
  map.Remap(itemListView);
  map.Remap(itemViewPrefab);
  map.Remap(targets);
}

void Turret::Start() {
  if (!weapon) ShowWeaponList();
}

void Turret::OnDestroy() {
  if (GameObject* picker = itemListCanvas.get()) {
    // A turret that goes while its picker is open must not leave the clock stopped.
    if (picker->activeSelf()) Time::SetTimeScale(1);
    // The canvas is built on its own and not as a child of the turret, so it would outlive the
    // turret if it were not destroyed here.
    Destroy(picker);
  }
}

// ---- the gun picker ----

std::vector<std::string> Turret::MountableGuns(bool playground) {
  const std::vector<std::string>& owned =
      playground ? DO::Player().reachedItems : DO::Campaign().availableItems;
  std::vector<std::string> out;
  for (const auto& [name, itemRef] : ItemCache::itemCache()) {
    const Item* item = itemRef.get();
    if (!item || !item->turretUsable || item->type != ItemType::Weapon) continue;
    if (std::find(owned.begin(), owned.end(), name) == owned.end()) continue;
    if (!playground && (name == DO::Campaign().primaryWeapon || name == DO::Campaign().secondaryWeapon))
      continue;
    out.push_back(name);
  }
  return out;
}

void Turret::BuildPicker() {
  GameObject* canvas = UiFactory::Canvas("TurretWeaponList", kPickerOrder);
  UiFactory::Cover(canvas, "Shade", Color{0, 0, 0, 0.6f});
  // Escape and the pad's East put the turret away, as its Close button does.
  Ref<Turret> self(this);
  auto* modal = canvas->AddComponent<ModalPanel>();
  modal->dim = Color{0, 0, 0, 0};  // the shade is its own
  // The handlers hold a Ref and look the turret up when pressed: one that is gone gives null, and
  // the press does nothing.
  modal->onCancel = [self] {
    if (Turret* t = self.get()) t->PutAway();
  };
  GameObject* panel = UiFactory::Panel(canvas, "Panel", TextAnchor::MiddleCenter, {0, 0}, kPickerSize,
                                       Color{0.05f, 0.06f, 0.09f, 0.97f});
  UiFactory::Label(panel, "Title", "", 30, UiFactory::kAccent, TextAnchor::MiddleCenter,
                   TextAnchor::UpperCenter, {0, 14}, {kPickerSize.x, 44}, "TurretPickTitle");
  UiFactory::Label(panel, "Hint", "", 20, Color{0.67f, 0.67f, 0.67f, 1}, TextAnchor::MiddleCenter,
                   TextAnchor::UpperCenter, {0, 66}, {kPickerSize.x - 40, 30}, "TurretPickHint");
  GameObject* list = UiFactory::Panel(panel, "ItemListView", TextAnchor::UpperCenter, {0, kListTop},
                                      {kEntrySize.x, kPickerSize.y - kListTop}, Color{0, 0, 0, 0});
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->spacing = kEntryGap;
  column->childAlignment = TextAnchor::UpperCenter;
  UiFactory::Label(panel, "None", "", 22, Color::White, TextAnchor::MiddleCenter, TextAnchor::UpperCenter,
                   {0, kListTop}, {kEntrySize.x, kEntrySize.y}, "TurretPickNone");
  // Without a spare gun the player must be able to go on: the turret is put away.
  UiFactory::MakeButton(
      panel, "Close", "TurretPickClose", TextAnchor::LowerCenter, {0, -16}, {220, 48},
      [self] {
        if (Turret* t = self.get()) t->PutAway();
      },
      UiFactory::kDanger);
  Button* entry = UiFactory::MakeButton(canvas, "ItemView", "", TextAnchor::MiddleCenter, {0, 0}, kEntrySize,
                                        nullptr, UiFactory::kButton);
  entry->gameObject()->Find("Text")->SetName("Title");
  entry->gameObject()->SetActive(false);
  itemListCanvas = Ref<GameObject>(canvas);
  itemListView = Ref<GameObject>(list);
  itemViewPrefab = Ref<GameObject>(entry->gameObject());
}

void Turret::ShowWeaponList() {
  const GameContext* game = GameContext::Find();
  isPlayground = game && game->isPlayground;
  if (!itemListCanvas) BuildPicker();
  Time::SetTimeScale(0);
  itemListCanvas->SetActive(true);
  GameObject* list = itemListView.get();
  const GameObject* entryTemplate = itemViewPrefab.get();
  if (!list || !entryTemplate) return;
  for (GameObject* old : list->children()) Destroy(old);
  const std::vector<std::string> guns = MountableGuns(isPlayground);
  if (guns.empty()) Log::Info("Turret: no spare turret-usable gun owned; the picker offers none");
  if (GameObject* none = list->parent()->Find("None")) none->SetActive(guns.empty());
  // The panel fits its entries (one line at least) and the close button.
  const float rows = static_cast<float>(std::max<size_t>(guns.size(), 1));
  // Three guns give 112 + 3 * 64 + 80 = 384; with none, one row is kept for the "None" label,
  // which gives 256.
  if (RectTransform* frame = list->parent()->GetComponent<RectTransform>())
    frame->sizeDelta.y = kListTop + rows * (kEntrySize.y + kEntryGap) + 80;
  for (const std::string& name : guns) {
    const Item* item = ItemCache::FindItem(name);
    GameObject* button = Templates::Instantiate(*entryTemplate, list);
    button->SetName(name);
    button->SetActive(true);
    if (GameObject* title = button->Find("Title"))
      if (Text* text = title->GetComponent<Text>()) text->text = item->title;  // as it stands
    Ref<Turret> self(this);
    const std::string prefab = item->prefab;
    button->GetComponent<Button>()->onClick.AddListener([self, prefab] {
      Turret* turret = self.get();
      const GameObject* t = Templates::Has(prefab) ? Templates::Get(prefab) : nullptr;
      if (!turret || !t) return;
      // Made with rotation 0: AddWeapon measures the magazine well's offset in world space and
      // relies on an unrotated gun.
      GameObject* gun = Templates::Instantiate(*t, turret->transform().position(), 0);
      turret->AddWeapon(gun ? gun->GetComponent<Weapon>() : nullptr);
    });
  }
}

void Turret::PutAway() {
  Time::SetTimeScale(1);
  if (GameObject* picker = itemListCanvas.get()) picker->SetActive(false);
  Tool* t = tool.get();
  // A turret being placed goes back to the bar; one standing on the street stays, unarmed.
  if (t && !t->placed) t->Cancel();
}

// ---- mounting ----

void Turret::AddWeapon(Weapon* gun) {
  if (!gun) {
    Log::Info("Turret: no gun to mount");
    return;
  }
  weapon = Ref<Weapon>(gun);
  GameObject* gunObject = gun->gameObject();
  // Both positions are read before the gun is hung under the mount, since reparenting moves it.
  const Vec3 gunAt = gunObject->transform().position();
  const GameObject* well = gun->magazineWell.get();
  const Vec3 wellAt = well ? well->transform().position() : gunAt;
  if (GameObject* mount = ammoBox.get()) {
    gunObject->SetParent(mount, false);
    // Shifting the gun by the reverse of the well's offset brings the well to the mount's origin:
    // gun at (10, 4) and well at (10.3, 3.8) give (-0.3, 0.2). A gun without a well sits there
    // with its own origin.
    gunObject->transform().SetLocalPosition(gunAt - wellAt);
    gunObject->transform().SetLocalRotation(0);
  }
  if (AudioSource* source = gun->audioSource.get()) source->volume = kTurretGunVolume;
  gun->hitBy = "Turret";
  Time::SetTimeScale(1);
  if (GameObject* picker = itemListCanvas.get()) picker->SetActive(false);
  if (Tool* t = tool.get()) t->usedItemName = StripClone(gunObject->name());
  SetWeaponLayer();
}

// With a lane on layer 10, 5 lanes in all and offset 2, the cases go to layer 17; a lane on 24
// would give 31, and larger sums are held at 31.
int Turret::ShellLayer(float y, int shellOffset) {
  const GameObject* lane = Ground::LaneAtOrBelow(y);
  if (!lane) return 31;
  const int layer = lane->layer() + Ground::groundTotal + shellOffset;
  return layer > 30 ? 31 : layer;
}

void Turret::SetWeaponLayer() {
  Weapon* gun = weapon.get();
  BulletShell* shell = gun ? gun->bulletShell.get() : nullptr;
  if (!shell) return;
  const float y = (tool ? tool->transform() : transform()).position().y;
  shell->gameObject()->SetLayer(ShellLayer(y, shell->colliderLayer));
}

// ---- targets ----

void Turret::OnTriggerEnter(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return;
  Zombie* z = o->GetComponent<Zombie>();
  if (z && z->body) targets.emplace_back(z);
}

void Turret::OnTriggerExit(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return;
  const Zombie* z = o->GetComponent<Zombie>();
  auto it = std::find(targets.begin(), targets.end(), z);
  if (it != targets.end()) targets.erase(it);
}

bool Turret::DropGoneHead() {
  if (targets.empty()) return false;
  const Zombie* head = targets.front().get();
  const Body* body = head ? head->body.get() : nullptr;
  // A dead zombie stays in the area as a corpse for a while: it is gone as a target.
  if (body && !head->dead && !body->isDead) return false;
  targets.erase(targets.begin());
  return true;
}

void Turret::FaceTarget() {
  // One gone head is dropped per call, and the swivel keeps its angle for that step. Past this
  // line a non-empty list has a living front zombie with a body, which the chest lookup relies on.
  if (DropGoneHead()) return;
  Weapon* gun = weapon.get();
  GameObject* swivel = joint.get();
  // The barrel is not turned until onFire is set; FixedUpdate calls this before OpenFire, so the
  // opening step still uses the old angle.
  if (!gun || !gun->onFire || !swivel || targets.empty()) return;
  const GameObject* chest = targets.front()->body->chest.get();
  const Vec2 aimAt =
      chest ? chest->transform().position().xy() : targets.front()->transform().position().xy();
  // Recoil 10 gives a spread of 2 degrees either way, rolled anew at each call, so the barrel
  // trembles while firing.
  const float spread = gun->recoil / 5;
  swivel->transform().SetRotation(AngleTo(swivel->transform().position().xy(), aimAt) +
                                  Random::Global().Range(-spread, spread));
}

// ---- every physics step ----

void Turret::FixedUpdate() {
  const Tool* t = tool.get();
  if (!t || !t->placed) return;
  // Cooling comes before the rest test, so the turret also cools while it rests. A firing step
  // nets +0.001, so about a thousand steps of steady fire lead from cold to full heat.
  if (overheat > 0) overheat -= kCoolPerStep;
  const double now = Time::time();
  if (now < restUntil) return;
  // The area is switched on at the first step after placing. The cases' layer is worked out again
  // here because a gun mounted earlier got it from the height the turret had then.
  if (Collider* area = fireTrigger.get(); area && !area->enabled()) {
    area->SetEnabled(true);
    SetWeaponLayer();
  }
  Weapon* gun = weapon.get();
  if (overheat > 1) {
    // A gun with damage 20 gives a 20 second rest. If the heat is still above 1 afterwards,
    // another rest starts.
    restUntil = now + (gun ? gun->damage : 0);
    if (GameObject* swivel = joint.get()) swivel->transform().SetLocalRotation(kRestAngle);
  } else {
    // At heat 0.62 the rate is ceil(6.2) = 7. While resting the rate is not touched, so the smoke
    // goes on as it was near full heat.
    if (ParticleEmitter* smoke = overheatPs.get())
      smoke->rateOverTime = overheat > 0.5f ? std::ceil(overheat * 10) : 0;
    if (gun && !targets.empty()) {
      FaceTarget();
      if (!gun->onFire) gun->OpenFire();
      gun->Fire();
      overheat += kHeatPerShotStep;
      return;
    }
  }
  // Reached with no target or when a rest begins; the firing branch has returned above. During the
  // rest itself the step ends earlier, so this one call has to stop the gun.
  if (gun) gun->Stop();
}
