#pragma once
// The running game as the objects on the street see it: which mode and day it
// is, the live zombies, the day's kills and income, and the operations that
// flow back up to the game (a kill's bounty, game over, the item bar's
// placing). The game screen's controller (CampaignGame) derives from it and
// offers itself to its world; everything below finds it with Find() and never
// names the controller. Outside a game screen Find() answers null, and callers
// skip what needs a game.
#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Zombie;
namespace engine {
class GameObject;
}

class GameContext : public engine::Component {
 public:
  /// The game of the current world, or null (menus, tests without a game screen).
  static GameContext* Find();

  bool isPlayground = false;  // the sandbox screen (true) or a campaign day
  int day = 0;                // the campaign day (campaign only)
  int storyState = 0;         // above 0 while the story sequence runs (the player's input waits)
  std::vector<engine::Ref<Zombie>> zombies;  // alive; zombies add and remove themselves
  int zombieKillCount = 0;                   // zombies killed in this game
  int dayIncome = 0;                         // money earned in this game, before the day-end formula
  bool exited = false;                       // the player left for the main menu
  float framerate = 60;                      // smoothed frames per second; effects thin out when low
  int waveTotal = 3;                         // waves of this day
  bool isWaveCleared = false;                // the current wave is killed; the rest before the next runs
  engine::Action<> onWaveStart;              // invoked as each wave starts (wild hens, animal traps listen)

  /// Pays a kill's bounty into the day's income.
  virtual void Income(int money) = 0;
  /// The player died: the game-over panel, or a retry.
  virtual void Gameover() = 0;
  /// Calls the next wave now (the hot key), when one may come.
  virtual void NextWave() = 0;
  /// The game is paused (time stopped by the pause panel).
  virtual bool isPaused() const = 0;
  /// Shows the help panel (the help key).
  virtual void ShowIntro() = 0;

  // ---- the item bar's placing ----
  /// The bar's buttons, in bar order (children named by item); null without a bar.
  virtual engine::GameObject* ItemBarView() const = 0;
  /// Starts placing or throwing the item of a bar button.
  virtual void ChoosePlaceTools(engine::GameObject* itemButton) = 0;
  /// Places or throws the tool being placed; refused with the fail sound when blocked.
  virtual void ConfirmPlaceTools() = 0;
  /// Drops the tool being placed, if any.
  virtual void CancelPlaceTools() = 0;
  /// A thrown item that can be picked up came back: its bar button is usable again, one left.
  virtual void ItemPickedUp(const std::string& itemName) = 0;
};
