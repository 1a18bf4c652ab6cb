#pragma once
// The tiger: roams around the player and mauls the zombies it touches (see
// MaulingPet). It also looks for a placed milk bowl every 3 s, walks to it
// while the player stays less than 2 units right of it, and sits beside it
// when it has not attacked for a while. Its clips may call Sit.
#include <string_view>

#include "creatures/MaulingPet.h"
#include "engine/scene/GameObject.h"

class Tiger : public engine::ComponentT<Tiger, MaulingPet> {
 public:
  using State = MaulingPet::State;  // idle, attack, move
  /// Closer than this to its move point it stands, world units.
  static constexpr float kArrival = 0.3f;
  /// It walks to the bowl only while the player's x minus the bowl's x is below this.
  static constexpr float kMilkReach = 2;
  /// Within this of the bowl, and this long after the last attack, it sits. World units, seconds.
  static constexpr float kMilkSitDistance = 0.5f, kMilkSitRest = 5;

  engine::Ref<engine::GameObject> milk;  // the placed milk bowl it found, or none

  void Start() override;
  /// The operations it answers by name.
  static const engine::MessageTable<Tiger>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Takes the first placed milk bowl on the street, while none is known.
  void FindMilk();
  /// Clip event: sits down or gets up, equally likely.
  void Sit();

 protected:
  const char* PetName() const override { return "Tiger"; }
  float ArrivalDistance() const override { return kArrival; }
  float HurtDelay() const override { return 0.4f; }
  float DoneDelay() const override { return 0.5f; }
  void ChooseMovePos() override;
  void Walking() override;
  void Arrived() override;
  void AttackStarted() override;

 private:
  void SetSit(bool sit);
};
