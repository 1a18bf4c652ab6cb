/*
 * Runs the game from the keyboard using a table of action names and keys. The default table here
 * also feeds KeyBindings, whose Load returns it merged with the player's choices. Each Update
 * refreshes that table if it changed, handles the held attack key, then sends newly pressed keys
 * to RunAction in table order.
 */
#include "player/KeyboardHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyBindings.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "weapons/Weapon.h"
#include "world/GameContext.h"

using namespace engine;

namespace {
struct Binding {
  const char* action;
  Key key;
};
// The default table, in the order the actions are checked.
constexpr Binding kDefaults[] = {
    {"Menu", Key::Escape},        {"Kick", Key::Space},   {"Kick2", Key::Ctrl},    {"SwitchWeapon", Key::Q},
    {"SwitchMeleWeapon", Key::E}, {"Reload", Key::R},     {"WaveStart", Key::Tab}, {"Intro", Key::F1},
    {"Item1", Key::Digit1},       {"Item2", Key::Digit2}, {"Item3", Key::Digit3},  {"Item4", Key::Digit4},
    {"Item5", Key::Digit5},       {"Item6", Key::Digit6}, {"Item7", Key::Digit7},  {"Item8", Key::Digit8},
    {"Item9", Key::Digit9},       {"Attack", Key::F},
};
}  // namespace

// Gives the handler a usable table from construction on; Awake replaces it with the stored
// bindings.
KeyboardHandler::KeyboardHandler() {
  for (const Binding& b : kDefaults) keyBindings[b.action] = b.key;
}

// Built once on first use and returned by reference, so the per-frame loop in Update copies
// nothing.
const std::vector<std::string>& KeyboardHandler::ActionOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> v;
    for (const Binding& b : kDefaults) v.emplace_back(b.action);
    return v;
  }();
  return order;
}

// Key::None marks an unknown action.
Key KeyboardHandler::DefaultKey(std::string_view action) {
  for (const Binding& b : kDefaults)
    if (action == b.action) return b.key;
  return Key::None;
}

// Also called by Update after a rebinding, so it must stay repeatable. Recording the generation
// here stops Update from reloading every frame.
void KeyboardHandler::Awake() {
  keyBindings = KeyBindings::Load();
  bindingsGeneration_ = KeyBindings::generation();
}

void KeyboardHandler::Update() {
  if (bindingsGeneration_ != KeyBindings::generation()) Awake();  // rebound in the settings
  // Runs before the early returns below, because a held or released key need not come with a new
  // key press, and an attack must also end when a panel opens.
  UpdateAttack();
  if (!GameContext::Find() || !Input::anyKeyDown()) return;
  // An open panel (pause, help, game over ...) has the keys; the street waits.
  if (UiSystem::ModalOpen() || UiSystem::NavigationTaken()) return;
  for (const std::string& action : ActionOrder()) {
    auto it = keyBindings.find(action);
    if (it == keyBindings.end() || it->second == Key::None) continue;
    // The Escape that just closed a panel does not open the next one.
    if (action == "Menu" && it->second == Key::Escape && UiSystem::EscapeTaken()) continue;
    if (Input::GetKeyDown(it->second)) RunAction(action);
  }
}

// Compares whether the attack should be on with attacking_, so StartAttack and StopAttack are
// called only on a change. Pausing, an open panel, or the player's death ends the attack just as
// letting go of the key does.
void KeyboardHandler::UpdateAttack() {
  GameContext* game = GameContext::Find();
  Player* p = Player::Find();
  auto it = keyBindings.find("Attack");
  const Key key = it == keyBindings.end() ? Key::None : it->second;
  const float walk = Input::GetAxis("Horizontal");
  // Updated even when not attacking, and left alone at 0, so a standing player aims the way they
  // last walked.
  if (walk != 0) facing_ = walk > 0 ? 1.0f : -1.0f;
  const bool held = key != Key::None && Input::GetKey(key) && game && p && !p->isDead && !game->isPaused() &&
                    !UiSystem::ModalOpen();
  if (held) {
    // Straight ahead of the gun, at its height.
    PlayerBody* body = p->body.get();
    Camera* cam = Camera::main();
    if (body && body->gunPivot && cam) {
      // Recomputed each frame while held, so the aim follows the moving player. Facing left with
      // the pivot at (10, 2), the point is (6, 2).
      const Vec2 at = body->gunPivot->transform().position().xy() + Vec2{4 * facing_, 0};
      const Vec3 s = cam->WorldToScreen(Vec3{at.x, at.y, 0});
      p->UpdatePointerPos(Vec2{s.x, s.y});
    }
    if (!attacking_) p->StartAttack();
    attacking_ = true;
  } else if (attacking_) {
    attacking_ = false;
    if (p) p->StopAttack();
  }
}

// Menu, WaveStart and Intro are handled before the player check because they need only the game;
// the remaining actions call the player.
void KeyboardHandler::RunAction(std::string_view action) {
  GameContext* game = GameContext::Find();
  if (!game) return;
  Player* player = Player::Find();
  if (action == "Menu") {
    // The controller answers its pause key itself (pause and resume); the
    // playground opens its settings panel instead when it offers one.
    if (game->isPlayground && openPlaygroundSettings) openPlaygroundSettings();
    return;
  }
  if (action == "WaveStart") {
    game->NextWave();
    return;
  }
  if (action == "Intro") {
    game->ShowIntro();
    return;
  }
  if (action == "Attack") return;  // held, not pressed: UpdateAttack
  if (!player) return;
  if (action == "Kick" || action == "Kick2") {
    player->Kick();
  } else if (action == "SwitchWeapon") {
    player->SwapWeapon();
  } else if (action == "SwitchMeleWeapon") {
    player->SwapMeleeWeapon();
  } else if (action == "Reload") {
    player->ReloadWeapon();
  } else if (action.size() == 5 && action.substr(0, 4) == "Item") {
    // The digit counts from 1 and the slot from 0: "Item3" throws slot 2. The range check drops
    // any other last character.
    int n = action[4] - '0';
    if (n >= 1 && n <= 9) player->ThrownItem(n - 1);
  }
}
