#pragma once
// The project's physics layers and their collision matrix, set in one place.
//
//   0  Default            scenery, UI-less props
//   6  PlayerParts        the player's limb triggers and ground sensor
//   7  Kick               the player's kick collider
//   8  Player             the player's root: the area zombies touch and bite
//   9  Zombie             zombie roots that can move
//   10 Tool               placed tools and their blocking areas
//   11 VomitGround        extra layer vomit particles also land on
//   12 ZombieStill        zombie roots that cannot move (trapped, knocked down)
//   13 Pet                pets' roots
//   14 Projectile         arrows, thrown items, launcher shells in flight
//   15 Scenery            the street's trigger areas (a lamp that flickers); meet the player and walkers
//   16-23 Ground1..Ground8 lane ground strips
//   24-31 Body1..Body8     limbs, weapons and shells of things on lane k
//
// The matrix is the table kMatrix in ProjectLayers.cpp: one row per pair of
// layer groups, each with what the pair is for (or why it is cut).
//
// Collision classes, within a lane's body layer: a living creature's animated
// limbs (kPosedLimb) pass through a corpse's limbs (kLimpLimb), which would
// otherwise pair with every living limb of the crowd they lie in; its feet keep
// class 0, so walkers still trample and shove corpses. Corpses meet everything
// else: the ground, each other, projectiles, blasts, tools and the kick.
struct ProjectLayers {
  static constexpr int kDefault = 0;
  static constexpr int kPlayerParts = 6;
  static constexpr int kKick = 7;
  static constexpr int kPlayer = 8;
  static constexpr int kZombie = 9;
  static constexpr int kTool = 10;
  static constexpr int kVomitGround = 11;
  static constexpr int kZombieStill = 12;
  static constexpr int kPet = 13;
  static constexpr int kProjectile = 14;
  static constexpr int kScenery = 15;
  static constexpr int kFirstGround = 16;
  static constexpr int kFirstBody = 24;

  static constexpr int kPosedLimb = 1;
  static constexpr int kLimpLimb = 2;

  /// Names the layers and fills the collision matrix. Safe to call again.
  static void Install();
};
