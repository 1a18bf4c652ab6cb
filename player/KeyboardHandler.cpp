#include "player/KeyboardHandler.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyBindings.h"
#include "player/Player.h"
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
    {"Item9", Key::Digit9},
};
}  // namespace

KeyboardHandler::KeyboardHandler() {
  for (const Binding& b : kDefaults) keyBindings[b.action] = b.key;
}

const std::vector<std::string>& KeyboardHandler::ActionOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> v;
    for (const Binding& b : kDefaults) v.emplace_back(b.action);
    return v;
  }();
  return order;
}

Key KeyboardHandler::DefaultKey(std::string_view action) {
  for (const Binding& b : kDefaults)
    if (action == b.action) return b.key;
  return Key::None;
}

void KeyboardHandler::Awake() {
  keyBindings = KeyBindings::Load();
  bindingsGeneration_ = KeyBindings::generation();
}

void KeyboardHandler::Update() {
  if (bindingsGeneration_ != KeyBindings::generation()) Awake();  // rebound in the settings
  if (!GameContext::Find() || !Input::anyKeyDown()) return;
  // An open panel (pause, help, game over ...) has the keys; the street waits.
  if (UiSystem::ModalOpen()) return;
  for (const std::string& action : ActionOrder()) {
    auto it = keyBindings.find(action);
    if (it == keyBindings.end() || it->second == Key::None) continue;
    // The Escape that just closed a panel does not open the next one.
    if (action == "Menu" && it->second == Key::Escape && UiSystem::EscapeTaken()) continue;
    if (Input::GetKeyDown(it->second)) RunAction(action);
  }
}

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
    int n = action[4] - '0';
    if (n >= 1 && n <= 9) player->ThrownItem(n - 1);
  }
}
