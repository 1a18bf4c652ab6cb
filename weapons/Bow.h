#pragma once
// A bow is a Weapon whose "magazine" is the nocked arrow and whose shot
// launches an Arrow (the gun's projectile). This component adds the
// strength-scaled arrow power, the drawing pose of the right arm, automatic
// nocking after each shot and the string sounds.
//
// Lifecycle: Start (first active) takes the base values from the gun and puts
// the bow out of use unless it is the gun in hand; Update follows the gun in
// hand and the right hand; LateUpdate (after animation) poses the right arm,
// nocks the next arrow and weighs the string solver. "PlayDrawStingAudio" is the
// draw animation's event.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Weapon;
namespace engine {
class LineRenderer;
class TwoBoneIK;
}  // namespace engine

class Bow : public engine::ComponentT<Bow> {
 public:
  engine::Ref<Weapon> weapon;                    // the bow's gun component
  engine::Ref<engine::TwoBoneIK> ikManager;      // the string solver: pulls the nock (its chain's end)
  engine::Ref<engine::LineRenderer> stringLine;  // the string, tip to tip through the nock; optional
  engine::Ref<engine::GameObject> stringTop,
      stringBottom;      // its tips; the top one is the solver's upper bone
  bool onUsing = false;  // in the player's drawing hand (run time)
  /// Bonus factor per point of strength on arrow penetration, damage and stopping power. Default 0.
  float penetrationPlayerScaler = 0, damagePlayerScaler = 0, stoppingPowerPlayerScaler = 0;
  engine::ClipPtr drawStringLight, drawStringHard;        // draw sounds, weak (strength < 4) and strong
  engine::ClipPtr releaseStringLight, releaseStringHard;  // release sounds
  engine::Ref<engine::GameObject> body;                   // the child "Body" (found when first active)
  float penetration = 0, damage = 0, stoppingPower = 0;   // base values from `weapon` (run time)

  /// Strength below which the light string sounds play.
  static constexpr float kHardStrength = 4;
  /// String solver weight while no arrow is seated: the string hangs straight.
  static constexpr float kSlackWeight = 0.001f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<Bow>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Shows the nocked arrow.
  void ChangeUp();
  /// Drops the nocked arrow (ammo 0), slackens the string, hides the arrow.
  void ChangeDown();
  void PlayDrawStingAudio();
  void PlayReleaseStingAudio();
  /// The wielder's strength (0 without a player).
  float Strength() const;
  /// The bow is the gun in its player's hand.
  bool IsInHand() const;

 private:
  /// Draws the string through the nock where the solver put it, then lays the chain back
  /// straight: nothing animates the string, so each solve starts from the slack string.
  void DrawString();
  float restUpper_ = 0, restLower_ = 0;  // the chain's local rotations on the slack string
};
