#pragma once
// The opening of a player's first campaign, on the game screen: the player
// walks in, meets the first zombie, a bus full of them arrives, the driver
// shouts, the player calls in an air strike — then the day starts afresh. The
// game screen's animation ("Story") sets the steps and speaks the lines
// through the controller's story commands (SetStoryState, Dialogue, ...);
// this component does what a step asks every frame. The wave loop waits
// while `storyState` is above 0; Skip ends the story at any time.
//
// Lifecycle: Update runs the step rules; it does nothing once the story ends.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Bus;
class CampaignGame;
class Zombie;

class Story : public engine::ComponentT<Story> {
 public:
  /// The preference value that remembers that the opening was offered once ("IntroShown" alike).
  static constexpr const char* kShownKey = "StoryShown";
  /// The bus stops once it is this close to the player, world units.
  static constexpr float kBusStopDistance = 5;
  /// Driving speed of the arriving bus, world units per second (leftwards).
  static constexpr float kBusSpeed = 9;
  /// From the bus's centre to its back door, world units (its riders climb out there).
  static constexpr float kBusBack = 3;
  /// Ahead of the player during the last line, world units: the bus in view as it leaves.
  static constexpr float kBusLastLineDistance = 5;

  /// The opening plays on day 1 of a campaign whose story is not done, once per player.
  static bool ShouldPlay();

  engine::Ref<CampaignGame> campaignGame;
  engine::Ref<Zombie> startZombie;             // the first zombie of the story
  engine::Ref<Bus> bus;                        // the bus that brings the rest
  engine::Ref<engine::GameObject> busZombies;  // the zombies that come with the bus (hidden until then)
  engine::Ref<engine::GameObject> camTarget;   // "Story/Cam": where the camera looks while the story runs

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool started_ = false;
};
