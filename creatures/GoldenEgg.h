#pragma once
// A golden egg laid by a chicken: the player walking over it pockets its gold
// (into the player's record, saved by the next screen that saves it).
//
// Lifecycle: Update looks for the player; the egg goes when picked up.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class GoldenEgg : public engine::ComponentT<GoldenEgg> {
 public:
  /// Within this of the egg (x and y) the player picks it up, world units.
  static constexpr float kPickupReach = 0.5f;

  /// Gold paid on pick-up. Default 2.
  int gold = 2;
  engine::ClipPtr pickupAudio;  // played on the player's audio source

  void Update() override;

 private:
  bool taken_ = false;
};
