/*
 * Lays the on-screen controls over the play field and connects them to the live player. Build
 * makes the canvas from the bottom up: the hurt flash, the aiming area, the joystick and buttons,
 * then the heart and health text. Pointer callbacks call the player directly through a Ref, while
 * the joystick and the flash's animator are handed to the player to use. Update then shows or
 * hides the finger controls according to the last input device, and hides the whole canvas once
 * the player is dead or gone.
 */
#include "screens/TouchControls.h"

#include <cmath>
#include <functional>
#include <string>

#include "campaign/LastInput.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "player/Heartbeat.h"
#include "player/Player.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {

// A round button that acts on press. `act` runs against the live player.
GameObject* PressButton(GameObject* canvas, const char* name, const char* term, Vec2 offset, float size,
                        Ref<Player> player, std::function<void(Player&)> act) {
  GameObject* o = GameObject::Create(name, canvas);
  o->AddComponent<RectTransform>()->Place(TA::LowerRight, offset, {size, size});
  auto* area = o->AddComponent<PointerArea>();
  // Fully transparent: this area takes the press, while the disc and label below are only its
  // looks.
  area->color = Color{0, 0, 0, 0};
  GameObject* disc = GameObject::Create("Disc", o);
  disc->AddComponent<RectTransform>()->Stretch();
  Image* img = disc->AddComponent<Image>();
  img->sprite = "Player/UiDisc";
  img->color = Color{0.1f, 0.12f, 0.16f, 0.62f};
  // The disc covers the whole button, so it must let the pointer through to the area beneath.
  img->raycastTarget = false;
  Text* label = UiFactory::Label(o, "Text", "", size * 0.2f, Color{1, 1, 1, 0.9f}, TA::MiddleCenter,
                                 TA::MiddleCenter, {0, 0}, {size, size}, term);
  label->bold = true;
  // Bound to the press rather than the release, so the action comes at once. The player is looked
  // up at each press, and a dead or vanished one is ignored.
  area->onDown.AddListener([player, act](const PointerEventData&) {
    if (Player* p = player.get(); p && !p->isDead) act(*p);
  });
  return o;
}

// The heart left of the pause button: it beats faster as health drops.
void BuildHeart(GameObject* canvas) {
  GameObject* heart = GameObject::Create("Heart", canvas);
  heart->SetActive(false);  // wired first, then woken
  heart->AddComponent<RectTransform>()->Place(TA::UpperRight, {-250, 20}, {48, 44});
  for (auto [name, inset] : {std::pair{"Small", 5.0f}, std::pair{"Big", 0.0f}}) {
    GameObject* o = GameObject::Create(name, heart);
    // The inset trims all four sides: 5 makes the small heart 38 by 34 inside the 48 by 44 frame,
    // and 0 lets the big one fill it.
    o->AddComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
    Image* img = o->AddComponent<Image>();
    img->sprite = "Player/Heart";
    img->color = Color::FromHex("#D8262E");
    img->raycastTarget = false;
  }
  auto* beat = heart->AddComponent<Heartbeat>();
  auto* animator = heart->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("player_heart"));
  auto* sound = heart->AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->volume = 0.7f;
  beat->animator = Ref<Animator>(animator);
  beat->audioSource = Ref<AudioSource>(sound);
  beat->heartbeatAudio = AudioLibrary::Get("Player/Heartbeat");
  // A child of the canvas, not of the heart, so the heart's animator does not have the number
  // among its children.
  beat->healthText = Ref<Text>(UiFactory::Label(canvas, "Health", "100", 28, Color::White, TA::MiddleLeft,
                                                TA::UpperRight, {-150, 20}, {90, 44}));
  heart->SetActive(true);
}

}  // namespace

// Works without a player too: the direct uses are guarded and the callbacks test the reference.
// Creation order matters, since later children lie over earlier ones and get the pointer first.
GameObject* TouchControls::Build(Player* player, bool playground) {
  GameObject* canvas = UiFactory::Canvas("TouchControls", kSortingOrder);
  canvas->GetComponent<Canvas>()->focusNavigation = false;   // the pad plays without them
  canvas->GetComponent<Canvas>()->minimumSize = {960, 540};  // thumbs' controls in the corners
  Ref<Player> ref(player);

  // The red flash of a bite ("HurtPlayer"), over the play field, never in the way of a finger.
  GameObject* overlay = GameObject::Create("HurtOverlay", canvas);
  overlay->AddComponent<RectTransform>()->Stretch();
  GameObject* flash = GameObject::Create("Flash", overlay);
  flash->AddComponent<RectTransform>()->Stretch();
  Image* red = flash->AddComponent<Image>();
  red->color = Color{0.85f, 0.05f, 0.05f, 0.28f};
  // The flash covers the whole screen, so it would swallow touches if it were a target.
  red->raycastTarget = false;
  flash->SetActive(false);
  auto* flasher = overlay->AddComponent<Animator>();
  flasher->SetController(AnimatorController::Get("player_hurt"));
  if (player) player->gameAnimator = Ref<Animator>(flasher);

  // The aiming area lies under everything else on this canvas.
  GameObject* aim = GameObject::Create("AimArea", canvas);
  aim->AddComponent<RectTransform>()->Stretch();
  auto* area = aim->AddComponent<PointerArea>();
  area->color = Color{0, 0, 0, 0};
  area->onDown.AddListener([ref](const PointerEventData& e) {
    if (Player* p = ref.get()) {
      // The position goes in before the attack starts, so the first shot is aimed at this touch
      // and not at the previous one.
      p->UpdatePointerPos(e);
      p->StartAttack();
    }
  });
  area->onMove.AddListener([ref](const PointerEventData& e) {
    if (Player* p = ref.get()) p->UpdatePointerPos(e);
  });
  area->onUp.AddListener([ref](const PointerEventData&) {
    if (Player* p = ref.get()) p->StopAttack();
  });

  GameObject* stickObject = GameObject::Create("Joystick", canvas);
  stickObject->AddComponent<RectTransform>()->Place(TA::LowerLeft, {50, -120}, {210, 210});
  auto* stick = stickObject->AddComponent<VirtualJoystick>();
  stick->color = Color{0.1f, 0.12f, 0.16f, 0.45f};
  stick->knobColor = Color{1, 1, 1, 0.55f};
  stick->knobRadius = 0.32f;
  stick->deadZone = 0.12f;
  if (player) player->joystick = Ref<VirtualJoystick>(stick);

  PressButton(canvas, "KickButton", "ControlKick", {-60, -50}, 140, ref, [](Player& p) { p.Kick(); });
  PressButton(canvas, "ReloadButton", "ControlReload", {-215, -40}, 96, ref,
              [](Player& p) { p.ReloadWeapon(); });
  PressButton(canvas, "SwitchButton", "ControlSwitchWeapon", {-70, -205}, 96, ref,
              [](Player& p) { p.SwapWeapon(); });
  PressButton(canvas, "MeleeButton", "ControlSwitchMelee", {-195, -160}, 84, ref,
              [](Player& p) { p.SwapMeleeWeapon(); });
  // The playground gets neither heart nor health text, as BuildHeart makes both.
  if (!playground) BuildHeart(canvas);
  auto* controls = canvas->AddComponent<TouchControls>();
  controls->player = ref;
  // These names must match the ones given above. A control that is not found is skipped and would
  // then stay visible for mouse and pad players. The aiming area is left out on purpose, because
  // it stays active for every device.
  for (const char* name : {"Joystick", "KickButton", "ReloadButton", "SwitchButton", "MeleeButton"})
    if (GameObject* o = canvas->Find(name)) controls->fingerOnly.emplace_back(o);
  // Applied here as well as in Update, so the controls do not appear for a moment when the last
  // input was not a touch.
  const bool shown = touchOnlyDevice || lastInputWasTouch;
  for (const Ref<GameObject>& o : controls->fingerOnly) o->SetActive(shown);
  return canvas;
}

// Refreshes the last-input record before reading it, then keeps the answer in a flag that Build
// also uses for a canvas made later.
void TouchControls::NoteInput() {
  LastInput::Note();
  lastInputWasTouch = LastInput::device() == LastInput::Device::Touch;
}

void TouchControls::Update() {
  Player* p = player.get();
  // Hiding the canvas also removes the flash, heart and health text; nothing in this class shows
  // it again.
  if (!p || p->isDead) {
    gameObject()->SetActive(false);
    return;
  }
  NoteInput();
  const bool shown = touchOnlyDevice || lastInputWasTouch;
  // SetActive is called only when the state differs, so controls are not switched again on every
  // frame. Entries whose object is gone are passed over.
  for (const Ref<GameObject>& r : fingerOnly)
    if (GameObject* o = r.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// A cloned canvas must steer by its own references, so both the player and the list of finger
// controls are remapped.
void TouchControls::RemapRefs(const CloneMap& map) {
  map.Remap(player);
  map.Remap(fingerOnly);
}
