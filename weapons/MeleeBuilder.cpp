/*
 * Assembles a detached object tree for one melee weapon and hands its ownership to the caller. The
 * root gets the behaviour, sound and physics body; the child "Body" holds the drawing, the blade
 * and the grips. References on MeleeWeapon tie the parts together, and the animator is added last,
 * when the children exist.
 */
#include "weapons/MeleeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/MeleeWeapon.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {
constexpr int kMeleeOrder = 5;       // between the player's body and right arm
constexpr float kBladeShare = 0.6f;  // the outer share of the weapon that hits
constexpr float kBladeThickness = 0.14f;
}  // namespace

std::unique_ptr<GameObject> MeleeBuilder::Build(const MeleeTuning& tuning) {
  auto root = GameObject::CreateDetached(tuning.name);
  auto* m = root->AddComponent<MeleeWeapon>();
  m->damage = tuning.damage;
  m->range = tuning.range;
  m->decapitationChance = tuning.decapitationChance;
  m->knockbackPower = tuning.knockbackPower;
  m->bleedingCount = tuning.bleedingCount;
  m->hitMax = tuning.hitMax;
  m->hideWhenSleep = tuning.hideWhenSleep;
  m->flummoxChance = tuning.flummoxChance;
  m->flummoxMinTime = tuning.flummoxMinTime;
  m->flummoxMaxTime = tuning.flummoxMaxTime;
  // A clip the library cannot supply is left out, so `struckAudio` holds no null entries, though
  // it may end up empty.
  for (const char* clip : {"Impacts/Flesh", "Impacts/Bone", "Impacts/Punch"})
    if (ClipPtr c = AudioLibrary::Get(clip)) m->struckAudio.push_back(c);
  m->startAudio = AudioLibrary::Get("Weapons/ReloadClick");
  auto* audio = root->AddComponent<AudioSource>();
  audio->playOnAwake = false;
  m->audioSource = Ref<AudioSource>(audio);
  // The blade's trigger reports to this root through its body.
  root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);

  GameObject* body = GameObject::Create("Body", root.get());
  auto* sprite = body->AddComponent<SpriteRenderer>();
  sprite->sprite = SpriteLibrary::Get("Melee/" + tuning.name);
  sprite->sortingOrder = kMeleeOrder;
  GameObject* hit = GameObject::Create("Hit", body);
  hit->SetLayer(ProjectLayers::kProjectile);
  auto* blade = hit->AddComponent<BoxCollider>();
  blade->SetTrigger(true);
  blade->SetSize({tuning.length * kBladeShare, kBladeThickness});
  // The box covers the outer 60 percent of the weapon. With length 0.5 it is 0.3 wide and centred
  // at 0.35, so it spans 0.2 to 0.5, ending at the tip.
  blade->SetOffset({tuning.length * (1 - kBladeShare / 2), 0});
  // Starts off, so a weapon that is merely held hurts nobody.
  hit->SetActive(false);

  GameObject* right = GameObject::Create("RightHand", body);
  GameObject* left = GameObject::Create("LeftHand", body);
  // The left grip sits a quarter of the way along, at most 0.12 out: length 0.4 gives 0.1, length
  // 0.5 gives 0.12.
  left->transform().SetLocalPosition({std::min(0.12f, tuning.length * 0.25f), 0, 0});
  m->rightHandHandle = Ref<GameObject>(right);
  m->leftHandHandle = Ref<GameObject>(left);

  // An unknown swing name falls back to "swing" and so still asks for one of the three
  // controllers.
  const std::string swing = tuning.swing == "stab" || tuning.swing == "saw" ? tuning.swing : "swing";
  auto* animator = root->AddComponent<Animator>(AnimatorController::Get("weapon_" + swing));
  m->animator = Ref<Animator>(animator);
  return root;
}
