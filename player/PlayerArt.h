#pragma once
// The player's procedural sprites, "Player/..." in the sprite library: body
// parts drawn in greys for tinting by the suit's colours, and the gear that
// tells the suits apart (caps, helmets, masks, vests, armour plates, a tie).
//
// Limb sprites hang from their pivot along the sprite's +y: the joint end is
// at the pivot, the far end (hand, foot) one of the lengths below away.
class PlayerArt {
 public:
  /// Registers every sprite (once; later calls do nothing).
  static void Register();

  // Lengths of the limb sprites from joint to far end, world units.
  static constexpr float kThigh = 0.44f;
  static constexpr float kCalf = 0.44f;
  static constexpr float kUpperArm = 0.32f;
  static constexpr float kForearm = 0.30f;
  static constexpr float kTorso = 0.72f;  // hip to neck
};
