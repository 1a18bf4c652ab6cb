#pragma once
// What zombies and limbs read from and do to the player, in one place: the
// player's health and death, its suit's bonuses, its contact and kick counters.
// Every call takes a possibly missing player and answers with a sound fallback.
namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class Player;

class PlayerLink {
 public:
  static bool IsDead(const Player* p);
  /// Takes `damage` from the player (the player applies its own armour).
  static void Hurt(Player* p, float damage);
  /// Adds `delta` to the number of zombies touching the player.
  static void AddZombieContact(Player* p, int delta);
  /// Armour of the player's suit; 0 without a suit.
  static float Armor(const Player* p);
  /// Chance (0..1) that vomit particles do not hurt the player.
  static float VomitResistance(const Player* p);
  /// Chance (0..1) and damage of the suit's backlash on a biting zombie.
  static float BacklashChance(const Player* p);
  static float BacklashDamage(const Player* p);
  /// The object of the player's ragdoll (the backlash pushes away from it); the player itself without one.
  static engine::GameObject* BodyObject(Player* p);
  /// The first collider of the player's suit on an object named "ChestRb"; none without.
  static engine::Collider* ChestCollider(Player* p);
  /// The player's trained strength (kicks); 1 without training.
  static float Strength(const Player* p);
  /// Counts one limb contact of the current kick; false once the kick has used up `kickTotal`.
  static bool CountKickContact(Player* p);
  /// The punch sound of a landed kick.
  static void PlayPunch(Player* p);
};
