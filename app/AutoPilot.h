#pragma once
// The built-in player's hands in a fight. Once a frame it looks at the living
// zombies and plays the way a decent human does, through the same paths a
// person uses: it holds the movement keys (fed to the input system like a
// keyboard) to stay on the lane of the nearest threat and back away from a
// crowd, points the aiming pointer at the target's head (its chest when the
// head is gone or the target is close), taps or holds the attack as the gun
// wants, reloads before the magazine runs dry when nothing is close, kicks a
// zombie that reaches it, swaps guns and goes to the melee weapon when the gun
// in hand is empty with a zombie upon it, and throws a throwable from the item
// bar into a crowd. With `switchByRange` it also draws the shotgun for a zombie
// close by and the other gun for the far ones. Given an errand (a point to walk
// to, set by the KitHands), it walks there while no zombie is near. It never
// touches the zombies itself.
//
// The caller (Autoplay) runs Frame at the end of every engine frame while a
// game screen is shown, and Release when the fight ends or the screen changes.
#include <set>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Key.h"

class CampaignGame;
class Player;
class Weapon;
class Zombie;

class AutoPilot {
 public:
  /// How the pilot fights. Distances in world units, times in game seconds.
  struct Tuning {
    /// Farthest target worth shooting at (a shot ray is 13 long). Default 11.
    float shootRange = 11;
    /// A zombie this close on the player's lane is kicked. Default 1.1.
    float kickRange = 1.1f;
    /// Closer than this the pilot backs away (half as far again while reloading). Default 3.
    float backOffRange = 3;
    /// The melee weapon is swung at zombies this close. Default 1.3.
    float meleeRange = 1.3f;
    /// Nothing this close: a half-empty magazine is reloaded. Default 4.
    float safeReloadRange = 4;
    /// Reload when no more than this share of the magazine is left and it is safe. Default 0.34.
    float reloadShare = 0.34f;
    /// Lane keys are held while the player is farther than this from the target lane's height. Default 0.09.
    float laneTolerance = 0.09f;
    /// Zombies within [throwMin, throwMax] ahead that make a crowd worth a throw. Default 3, 2..7.
    int throwCrowd = 3;
    float throwMin = 2, throwMax = 7;
    /// Seconds between two throws. Default 4.
    float throwCooldown = 4;
    /// Seconds between two melee swings. Default 0.45.
    float swingInterval = 0.45f;
    /// The player backs off no closer than this to the left end of the street. Default 1.5.
    float retreatLimit = 1.5f;
    /// Draw the gun that suits the range: a shotgun (pellets) once the nearest zombie ahead
    /// is closer than `closeRange`, the other gun when it is beyond `farRange`; never with a
    /// zombie within twice the kick range, nor more often than every 4 s. Default false, 5.5, 8.
    bool switchByRange = false;
    float closeRange = 5.5f, farRange = 8;
    /// An errand is walked to only while no zombie is closer than this. Default 6.
    float errandSafeRange = 6;
    /// An errand point counts as reached within this, horizontally. Default 0.2.
    float errandReach = 0.2f;
  };

  /// What the pilot did, for the day line and the tests.
  struct Stats {
    int presses = 0;  // attack presses
    int shots = 0;    // shots the guns in hand went off with
    int reloads = 0;  // reloads it asked for
    int kicks = 0;
    int swaps = 0;  // weapon switches (guns and melee)
    int throws = 0;
    std::vector<std::string> used;  // the items thrown, by name
  };

  AutoPilot() = default;
  explicit AutoPilot(Tuning tuning) : tuning_(tuning) {}

  /// One look and one set of actions for this frame.
  void Frame(CampaignGame& game, Player& player);
  /// Lets go of every held key and of the attack (the fight is over or the screen changes).
  void Release(Player* player);
  /// Walk to `at` (x, and the lane at height y) while it is safe; ClearErrand stops it.
  void SetErrand(engine::Vec2 at) { errand_ = at, hasErrand_ = true; }
  void ClearErrand() { hasErrand_ = false; }
  /// The errand point is reached (within errandReach and the lane tolerance).
  bool ErrandReached(const Player& player) const;
  /// No zombie is within errandSafeRange (horizontally).
  bool Safe() const;
  /// The keys held and the errand, for the log ("keys W D, errand at (x, y)").
  std::string Describe() const;

  const Stats& stats() const { return stats_; }
  const Tuning& tuning() const { return tuning_; }

  /// The world point the pilot aims at on `zombie`: its head, or its chest when
  /// the head is gone or `preferChest`; the root when it has neither.
  static engine::Vec2 AimPoint(const Zombie& zombie, bool preferChest);
  /// The height of the lane `zombie` walks on (its root height when its lane is unknown).
  static float LaneHeight(const Zombie& zombie);
  /// The zombie is alive and still in the world.
  static bool Alive(const Zombie* zombie);
  /// The gun wants a fresh press for its next shot (semi-automatic, manual, not charging).
  static bool TapFire(const Weapon& gun);

 private:
  struct Target {
    Zombie* zombie = nullptr;
    float dx = 0;  // target x − player x
    float dy = 0;  // target lane height − player height
    bool sameLane = false;
  };
  void Look(CampaignGame& game, Player& player);
  void Steer(Player& player);
  void Fight(CampaignGame& game, Player& player);
  void Shoot(Player& player, Weapon& gun);
  void Melee(Player& player);
  bool TryThrow(CampaignGame& game, Player& player);
  void Hold(engine::Key key, bool down);
  void StopShooting(Player& player);
  void PickGunForRange(Player& player);
  bool SteerErrand(Player& player);

  Tuning tuning_;
  Stats stats_;
  std::set<engine::Key> held_;
  std::vector<Target> targets_;  // living zombies, nearest first
  Target nearest_;
  float homeX_ = 0;
  bool homeSet_ = false;
  bool shooting_ = false;   // the attack is held by us
  double chargeSince_ = 0;  // when the current charge started
  double lastSwing_ = -1e9;
  double lastThrow_ = -1e9;
  double lastSwap_ = -1e9;
  engine::Vec2 errand_;
  bool hasErrand_ = false;
  const Weapon* seenGun_ = nullptr;  // the gun whose last shot time is in seenShotAt_
  double seenShotAt_ = 0;
};
