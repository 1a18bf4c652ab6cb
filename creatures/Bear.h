#pragma once
// The bear: roams further ahead of the player than the tiger and mauls the
// zombies it touches (see MaulingPet). At each choice of move point it may
// dash instead: five times its speed at a random zombie, throwing down every
// zombie it runs into (backwards those on its right, forwards those on its
// left), and it does not maul while dashing.
#include <string_view>

#include "creatures/MaulingPet.h"

namespace engine {
class Collider;
}

class Bear : public engine::ComponentT<Bear, MaulingPet> {
 public:
  using State = MaulingPet::State;  // idle, attack, move; dash is the flag isDash in move
  /// Closer than this to its move point it stands, world units.
  static constexpr float kArrival = 0.1f;
  /// A dash runs at this many times the walking speed.
  static constexpr float kDashFactor = 5;
  /// Push of the dash on a zombie at or right of the bear.
  static constexpr float kDashPower = 2000;

  /// The bear's trigger area: switched off for one frame when a dash starts, so that
  /// everything already inside it is met afresh.
  engine::Ref<engine::Collider> bodyCollider;
  /// Chance (0..1) of a dash at each choice of move point. Default 0.2.
  float dashChance = 0.2f;
  bool isDash = false;  // dashing
  float _speed = 2;     // current speed: speed, or kDashFactor × speed while dashing
  float move = 0;       // 0 standing, 1 walking, 2 dashing (also the animation float "Move")

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  const char* PetName() const override { return "Bear"; }
  float ArrivalDistance() const override { return kArrival; }
  float HurtDelay() const override { return 0.5f; }
  float DoneDelay() const override { return 0.6f; }
  float CurrentSpeed() const override { return _speed; }
  void ChooseMovePos() override;
  void BeginFrame() override;
  void Arrived() override;
  void EndFrame() override;
  bool MayAttack() const override { return !isDash; }
  void ZombieEntered(Zombie* zombie) override;
};
