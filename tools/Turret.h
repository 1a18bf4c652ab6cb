#pragma once
// A placed gun stand. The player mounts one of his spare guns on it (a picker
// opens when a turret without a gun first comes up, with the game clock
// stopped); placed, it turns its swivel towards the first zombie that entered
// its detection area, aiming at the chest, and fires the gun at the gun's own
// rate. Firing heats it: past full heat it rests with the barrel down for as
// many seconds as one shot of the gun does damage. Smoke shows the heat above
// half.
//
// The component sits on the detection area's object, so it hears only that
// area; the turret's body (its tool, with the box zombies bite) is the parent.
//
// Lifecycle: Start opens the picker when there is no gun; FixedUpdate runs the
// heat and the firing while the tool stands placed; OnTriggerEnter/Exit keep
// the targets in order of entry; OnDestroy takes the picker away.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Tool;
class Weapon;
class Zombie;
namespace engine {
class Collider;
class ParticleEmitter;
}  // namespace engine

class Turret : public engine::ComponentT<Turret> {
 public:
  engine::Ref<Tool> tool;                     // the turret's tool
  engine::Ref<Weapon> weapon;                 // the mounted gun, none until chosen
  engine::Ref<engine::GameObject> joint;      // the swivel; the gun hangs under it
  engine::Ref<engine::GameObject> ammoBox;    // the mount: the gun's magazine well sits at its origin
  engine::Ref<engine::Collider> fireTrigger;  // the detection area, switched on once placed
  /// Heat: 0 cold; above 1 the turret rests.
  float overheat = 0;
  engine::Ref<engine::ParticleEmitter> overheatPs;  // smoke, its rate shows the heat
  engine::Ref<engine::GameObject> itemListCanvas;   // the gun picker (built when first needed)
  engine::Ref<engine::GameObject> itemListView;     // the picker's list
  engine::Ref<engine::GameObject> itemViewPrefab;   // one picker entry, with a child text "Title"
  /// Game time until which an overheated turret rests.
  double restUntil = 0;
  std::vector<engine::Ref<Zombie>> targets;  // zombies seen, in order of entry
  bool isPlayground = false;                 // set when the picker opens

  /// Heat added by one step of fire and lost by every step.
  static constexpr float kHeatPerShotStep = 0.002f, kCoolPerStep = 0.001f;
  /// The barrel's angle while resting, degrees.
  static constexpr float kRestAngle = -45;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Mounts `weaponPrefab` (a gun object already made): under the mount with its magazine
  /// well at the mount's origin, half volume, the clock running again, the picker hidden,
  /// the gun's name as the tool's used item, its shells on the turret's lane.
  void AddWeapon(Weapon* weaponPrefab);
  /// The guns the player may mount: owned, turret-usable firearms, in catalogue order; in
  /// the campaign not the ones carried as primary or secondary weapon.
  static std::vector<std::string> MountableGuns(bool playground);

  /// Opens the gun picker with the game clock stopped.
  void ShowWeaponList();
  /// Closes the picker without a gun (the player owns no spare one): the clock runs again; a
  /// turret being placed goes back to the bar, a standing one stays unarmed.
  void PutAway();
  /// Puts the gun's ejected cases on the layer of the turret's lane.
  void SetWeaponLayer();
  /// Turns the swivel towards the first target's chest (after dropping a gone head target).
  void FaceTarget();
  /// Layer for cases of offset `shellOffset` from a turret at height `y`: the first lane at or
  /// below + the lane count + the offset; 31 when that passes 30 or no lane lies below.
  static int ShellLayer(float y, int shellOffset);

 private:
  void BuildPicker();
  /// Drops the head target when it is gone; true when it was dropped.
  bool DropGoneHead();
};
