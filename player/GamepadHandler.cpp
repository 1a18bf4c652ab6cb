/*
 * Polls the pad and turns its buttons into calls on the game and the player. Checks run from
 * general to specific: no game or pad, then pause and panels, then the next-wave button, which
 * needs no living player, then aiming and actions. Aiming comes before the attack, so a shot
 * starts with the fresh aim point.
 */
#include "player/GamepadHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "world/GameContext.h"

using namespace engine;

void GamepadHandler::Update() {
  GameContext* game = GameContext::Find();
  if (!game || !Input::gamepadConnected()) return;
  // The pad's menu button arrives as the Escape key, which the controller answers itself.
  // A press that went to a panel's button (Resume) is not a kick as well.
  if (game->isPaused() || UiSystem::ModalOpen() || UiSystem::NavigationTaken()) return;
  if (Input::GetGamepadActionDown(GamepadAction::NextWave)) game->NextWave();
  Player* p = Player::Find();
  if (!p || p->isDead) return;

  Vec2 aim = Input::GetAimStick();
  PlayerBody* body = p->body.get();
  Camera* cam = Camera::main();
  // Compared with the squared length, so the stick must move beyond 0.2. Normalizing then makes
  // the aim distance independent of how far it is pushed.
  if (aim.LengthSquared() > 0.04f && body && body->gunPivot && cam) {
    Vec2 at = body->gunPivot->transform().position().xy() + aim.Normalized() * aimDistance;
    Vec3 s = cam->WorldToScreen(Vec3{at.x, at.y, 0});
    p->UpdatePointerPos(Vec2{s.x, s.y});
  }
  if (Input::GetGamepadActionDown(GamepadAction::Attack)) {
    attacking_ = true;
    p->StartAttack();
  } else if (attacking_ && !Input::GetGamepadAction(GamepadAction::Attack)) {
    // attacking_ limits StopAttack to attacks started here.
    attacking_ = false;
    p->StopAttack();
  }
  if (Input::GetGamepadActionDown(GamepadAction::Kick)) p->Kick();
  if (Input::GetGamepadActionDown(GamepadAction::Reload)) p->ReloadWeapon();
  if (Input::GetGamepadActionDown(GamepadAction::SwitchWeapon)) p->SwapWeapon();
  if (Input::GetGamepadActionDown(GamepadAction::SwitchMeleeWeapon)) p->SwapMeleeWeapon();
}
