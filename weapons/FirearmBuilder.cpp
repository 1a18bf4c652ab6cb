#include "weapons/FirearmBuilder.h"

#include <cmath>
#include <numbers>

#include "bodies/BodyPartBurner.h"
#include "creatures/EffectLifetime.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Gradient.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Templates.h"
#include "weapons/Arrow.h"
#include "weapons/Bow.h"
#include "weapons/BulletFire.h"
#include "weapons/BulletShell.h"
#include "weapons/GunAnimations.h"
#include "weapons/M1911CM.h"
#include "weapons/Magazine.h"
#include "weapons/ProjectileObject.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponArt.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {

// Drawing order against the player's limbs: the right arm is drawn at 6, the left at -3.
constexpr int kGunOrder = 5, kMagazineOrder = 4;
constexpr float kProjectileLife = 6;  // seconds a rocket or shell that hits nothing flies
constexpr float kFlameTemplateFallbackForce = 6;

// The position and rotation are relative to the parent, so layout offsets measured from the body's
// origin can be passed straight in.
GameObject* Child(GameObject* parent, const char* name, Vec2 at = {}, float rotation = 0) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPositionAndRotation(Vec3(at), rotation);
  return o;
}

// Returns the renderer so that a caller can keep it in a Ref; the colliders and bodies are added
// separately by each part.
SpriteRenderer* Draw(GameObject* o, const std::string& sprite, int order, const char* layer = "Default") {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Get(sprite);
  r->sortingOrder = order;
  r->SetSortingLayer(layer);
  return r;
}

// An empty name gives null without asking the library, which is how an optional sound in the
// tuning stays unset.
ClipPtr Clip(const std::string& name) {
  return name.empty() ? nullptr : AudioLibrary::Get(name);
}

// The Ref points at the shared template itself, not at a copy. The const is cast away only because
// Ref holds a non-const object, so nothing should be changed through it. An empty path gives an
// empty Ref.
Ref<GameObject> TemplateRef(const std::string& path) {
  if (path.empty()) return {};
  return Ref<GameObject>(const_cast<GameObject*>(Templates::Get(path)));
}

// The magazine seated in the gun: visible, kinematic until a reload lets its copy fall.
Magazine* AddMagazine(GameObject* seat, const std::string& sprite) {
  // Sits at the seat's origin, so the seat alone decides where the magazine appears in the gun.
  GameObject* o = Child(seat, "Magazine");
  auto* m = o->AddComponent<Magazine>();
  m->sr = Ref<SpriteRenderer>(Draw(o, sprite, kMagazineOrder));
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetBodyType(BodyType::Kinematic);
  m->rb = Ref<Rigidbody>(rb);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize({0.05f, 0.1f});
  m->col = Ref<Collider>(box);
  auto* drop = o->AddComponent<AudioSource>();
  drop->playOnAwake = false;
  drop->clip = Clip("Weapons/MagazineSlide");
  m->audioSource = Ref<AudioSource>(drop);
  return m;
}

BulletShell* AddShell(GameObject* body, Vec2 at, bool shotgun) {
  GameObject* o = Child(body, "Shell", at);
  // Switched off before the BulletShell is added, because that component's Awake schedules the
  // removal of its object after 10 s, and this one is the template the ejected cases come from.
  o->SetActive(false);
  auto* shell = o->AddComponent<BulletShell>();
  // Order 7 puts a flying case in front of the gun (5) and the right arm (6); BulletShell moves it
  // to -20 once it lands.
  shell->sr = Ref<SpriteRenderer>(Draw(o, shotgun ? "Weapons/ShellCase" : "Weapons/Case", kGunOrder + 2));
  auto* rb = o->AddComponent<Rigidbody>();
  // A few grams: the kick (outForce) throws it a couple of units per second.
  rb->SetUseAutoMass(false);
  // Speed is impulse over mass: the default outForce has a length of about 0.0054, which gives
  // some 2.7 units per second at 0.002 and 1.35 at 0.004, before the random factor of 0.8 to 1.2.
  rb->SetMass(shotgun ? 0.004f : 0.002f);
  rb->SetAngularDrag(0.5f);
  shell->rb = Ref<Rigidbody>(rb);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(shotgun ? Vec2{0.06f, 0.025f} : Vec2{0.04f, 0.015f});
  box->SetBounciness(0.3f);
  shell->bc = Ref<BoxCollider>(box);
  auto* clink = o->AddComponent<AudioSource>();
  clink->playOnAwake = false;
  clink->volume = 0.5f;
  shell->audioSource = Ref<AudioSource>(clink);
  // Looks for Shell1 to Shell3 and leaves out a null clip, so the random pick on landing cannot
  // choose a missing sound. With no clip at all the case lands silently.
  for (int i = 1; i <= 3; ++i)
    if (ClipPtr c = Clip("Weapons/Shell" + std::to_string(i))) shell->audioClips.push_back(c);
  return shell;
}

// How far the flamethrower's stream licks, from the nozzle: its particles' speed × life.
constexpr float kStreamReach = 2.4f;

// The muzzle: a flash copied per shot, a beam kept on while firing, or a stream of fire.
BulletFire* AddMuzzle(GameObject* body, const FirearmTuning& tuning, Vec2 at) {
  GameObject* o = Child(body, "BulletFire", at);
  auto* fx = o->AddComponent<BulletFire>();
  if (tuning.muzzle == "laser") {
    o->SetActive(false);
    GameObject* beam = Child(o, "Beam");
    fx->laser = Ref<SpriteRenderer>(Draw(beam, "Weapons/Beam", 0, "Effects"));
    fx->laserMask = Ref<GameObject>(Child(o, "Mask", {BulletFire::kLaserMaskRest, 0}));
  } else if (tuning.muzzle == "stream") {
    GameObject* stream = Child(o, "Stream");
    auto* ps = stream->AddComponent<ParticleEmitter>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->rateOverTime = 90;
    ps->direction = 0;
    ps->spread = 14;
    ps->speedMin = 4;
    ps->speedMax = 6;
    ps->lifetimeMin = 0.35f;
    ps->lifetimeMax = 0.6f;
    ps->gravityScale = -0.15f;
    ps->startSizeMin = 0.08f;
    ps->startSizeMax = 0.16f;
    ps->startColor = Color::FromHex("#FFB347");
    ps->colorOverLife = Gradient::TwoColors(Color{1, 0.85f, 0.4f, 1}, Color{0.8f, 0.15f, 0.05f, 0});
    fx->ps = Ref<ParticleEmitter>(ps);
    // The stream's reach, on while it fires: it sets a few of the limbs it licks alight,
    // near the player's own row (the thrown flames carry the gun's damage).
    GameObject* reach = Child(stream, "Burner", {kStreamReach / 2, 0});
    reach->SetLayer(ProjectLayers::kProjectile);
    reach->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    auto* area = reach->AddComponent<BoxCollider>();
    area->SetSize({kStreamReach, 0.45f});
    area->SetTrigger(true);
    auto* burner = reach->AddComponent<BodyPartBurner>();
    burner->burningdamage = 2;
    burner->burningChance = 0.6f;
    burner->burningLimit = 2;
    burner->resetAfterBurning = 1;
    burner->checkRadius = 0.7f;  // the player's lane and two either side: the bodies the stream crosses
    reach->SetActive(false);
    fx->psObject.emplace_back(reach);
    GameObject* glow = Child(o, "Glow");
    Draw(glow, "Weapons/Spark", 0, "Effects");
    glow->SetActive(false);
    fx->psObject.emplace_back(glow);
  } else {
    o->SetActive(false);  // the gun's own flash never shows; each shot shows a copy
    fx->sr = Ref<SpriteRenderer>(Draw(o, "Weapons/Flash1", 0, "Effects"));
    for (const char* f : {"Weapons/Flash1", "Weapons/Flash2", "Weapons/Flash3"})
      fx->fireSprites.push_back(SpriteLibrary::Get(f));
  }
  return fx;
}

// Hangs on the root rather than on the body. The width grows with the damage: 33 gives 33 / 600 +
// 0.02 = 0.075, and 120 gives 0.22. The line is faint at its start (alpha 0.15) and strong at its
// end (0.8).
GameObject* AddTrace(GameObject* root, float damage) {
  GameObject* o = Child(root, "BulletLine");
  o->SetActive(false);
  auto* line = o->AddComponent<LineRenderer>();
  line->startColor = Color{1, 0.92f, 0.6f, 0.15f};
  line->endColor = Color{1, 0.95f, 0.75f, 0.8f};
  line->startWidth = line->endWidth = damage / 600 + 0.02f;
  line->SetSortingLayer("Effects");
  return o;
}

// A bow's string: a line from tip to tip through the nock. The nock ends a chain of two
// bones from the upper tip, which the string solver (weight 1 while an arrow is seated)
// pulls to the arrow's tail; slack, it rests on the straight line between the tips.
void AddString(GameObject* body, const WeaponArt::Layout& layout, GameObject* seat, Bow* bow) {
  const Vec2 top = layout.stringTop, bottom = layout.stringBottom;
  const Vec2 rest{top.x, seat->transform().localPosition().y};  // the nock's place on the slack string
  const float half = (rest - top).Length();
  const Vec2 along = (rest - top) * (1 / half);
  GameObject* upper =
      Child(body, "StringTop", top, std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>);
  GameObject* bend = Child(upper, "StringBend", {half / 2, 0});
  GameObject* nock = Child(bend, "StringNock", {half / 2, 0});
  GameObject* tip = Child(body, "StringBottom", bottom);
  auto* ik = body->AddComponent<TwoBoneIK>();
  ik->upper = Ref<GameObject>(upper);
  ik->lower = Ref<GameObject>(bend);
  ik->end = Ref<GameObject>(nock);
  ik->target = Ref<GameObject>(seat);
  ik->weight = Bow::kSlackWeight;
  GameObject* strand = Child(body, "String");
  auto* line = strand->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositions({Vec3(top), Vec3(rest), Vec3(bottom)});
  line->startWidth = line->endWidth = 0.012f;
  line->startColor = line->endColor = Color::FromHex("#E8E4D0");
  line->SetSortingLayer("Default");
  line->sortingOrder = kGunOrder + 2;  // over the arrow's tail: the nock holds it
  bow->ikManager = Ref<TwoBoneIK>(ik);
  bow->stringLine = Ref<LineRenderer>(line);
  bow->stringTop = Ref<GameObject>(upper);
  bow->stringBottom = Ref<GameObject>(tip);
}

// What a bow or launcher fires, placed where it sits in the gun so that it leaves from there.
GameObject* AddProjectile(GameObject* body, const FirearmTuning& tuning, Vec2 at, Bow* bow) {
  // Arrows and bolts share one path below. Anything else is a contact projectile, and a kind other
  // than "rocket" is drawn and falls like a grenade.
  const bool arrow = tuning.projectile == "arrow" || tuning.projectile == "bolt";
  GameObject* o = Child(body, arrow ? "Arrow" : "Projectile", at);
  o->SetActive(false);
  o->SetLayer(ProjectLayers::kProjectile);
  auto* rb = o->AddComponent<Rigidbody>();
  // Continuous detection keeps a fast projectile from passing through a thin limb between two
  // physics steps.
  rb->SetContinuous(true);
  rb->SetGravityScale(tuning.projectile == "rocket" ? 0.05f : arrow ? 0.4f : 1.0f);
  // Arrows go by distance from the player (and stay in what they stick in); shells and
  // rockets that meet no limb would fly on for ever.
  if (!arrow) o->AddComponent<EffectLifetime>()->seconds = kProjectileLife;
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = tuning.projectile == "rocket" ? 0.5f : 0.15f;
  trail->widthMultiplier = tuning.projectile == "rocket" ? 0.08f : 0.02f;
  trail->SetSortingLayer("Effects");
  if (arrow) {
    Draw(o, tuning.projectile == "bolt" ? "Weapons/Bolt" : "Weapons/Arrow", kGunOrder + 1);
    // The arrow's origin is its tail; it touches with its head, and its piercing ray runs from
    // the tail through the head, so a touch reported a step late still finds the limb.
    const float shaft = tuning.projectile == "bolt" ? 0.4f : 0.75f;
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({0.3f, 0.03f});
    // The box is 0.3 long, so a centre 0.15 behind the tip puts its front edge exactly at the
    // head: 0.45 to 0.75 for an arrow, 0.1 to 0.4 for a bolt.
    box->SetOffset({shaft - 0.15f, 0});
    box->SetTrigger(true);
    // The arrow carries a Weapon of its own as its damage profile, filled with the gun's base
    // figures. Only these three values are copied, so a further figure that arrows should use has
    // to be added here.
    auto* profile = o->AddComponent<Weapon>();
    profile->isTools = true;
    profile->damage = tuning.damage;
    profile->penetration = tuning.penetration;
    profile->stoppingPower = tuning.stoppingPower;
    auto* a = o->AddComponent<Arrow>();
    // Null when the gun's family is not "bow", since Build creates a Bow only for that family.
    a->bow = Ref<Bow>(bow);
    a->weapon = Ref<Weapon>(profile);
    a->rigidBody = Ref<Rigidbody>(rb);
    a->colliderBody = Ref<Collider>(box);
    a->trail = Ref<TrailRenderer>(trail);
    auto* thud = o->AddComponent<AudioSource>();
    thud->playOnAwake = false;
    a->audioSource = Ref<AudioSource>(thud);
    for (const char* c : {"Impacts/Flesh", "Impacts/Bone"})
      if (ClipPtr clip = Clip(c)) a->impactAudios.push_back(clip);
    return o;
  }
  Draw(o, tuning.projectile == "rocket" ? "Weapons/Rocket" : "Weapons/Grenade40", kGunOrder + 1);
  auto* ball = o->AddComponent<CircleCollider>();
  ball->SetRadius(0.05f);
  // As a trigger the ball reports touches without being pushed off course by them.
  ball->SetTrigger(true);
  // An empty `contact` in the tuning leaves this Ref empty.
  o->AddComponent<ProjectileObject>()->gameObjectForContact = TemplateRef(tuning.contact);
  return o;
}

// Copies the designer's figures onto the Weapon and resolves sound names to clips. It expects a
// fresh Weapon, because the charge stages are appended and a second call would double them.
void ApplyTuning(Weapon& w, const FirearmTuning& tuning) {
  w.damage = tuning.damage;
  w.penetration = tuning.penetration;
  w.stoppingPower = tuning.stoppingPower;
  w.capacity = tuning.capacity;
  // A rate of zero or less becomes 60, one shot per second, so the Weapon always starts with a
  // positive rate.
  w.rpm = tuning.rpm > 0 ? tuning.rpm : 60;
  w.automatic = tuning.automatic;
  w.autoCocking = tuning.autoCocking;
  // Bows and launchers keep their single round in place: nothing drops out when they load.
  w.isBulletStay = tuning.isBulletStay || tuning.IsBow() || tuning.family == "rocket";
  // Build reads this flag again to choose which hand the reload animation moves.
  w.rightHandReload = tuning.IsBow();
  w.burstCount = tuning.burstCount;
  w.recoil = tuning.recoil;
  w.shakePower = tuning.shakePower;
  w.projectileForce = tuning.projectileForce;
  w.fireAudio = Clip(tuning.fireAudio);
  w.lastAmmoAudio = Clip(tuning.lastAmmoAudio);
  w.warmupAudio = Clip(tuning.warmupAudio);
  w.fireLoopAudio = Clip(tuning.fireLoopAudio);
  w.sleepAudio = Clip(tuning.sleepAudio);
  // The stages keep the order they have in the tuning.
  for (const FirearmTuning::Charge& c : tuning.charges) {
    Weapon::ChargeConfig stage;
    stage.duration = c.duration;
    stage.damage = c.damage;
    stage.penetration = c.penetration;
    stage.stoppingPower = c.stoppingPower;
    stage.recoil = c.recoil;
    stage.shakePower = c.shakePower;
    stage.fireAudio = Clip(c.fireAudio);
    w.chargeConfigs.push_back(stage);
  }
}

}  // namespace

std::unique_ptr<GameObject> FirearmBuilder::Build(const FirearmTuning& tuning) {
  const WeaponArt::Layout layout = WeaponArt::GunLayout(tuning.art, tuning.length);
  auto root = GameObject::CreateDetached(tuning.name);
  Weapon* w = root->AddComponent<Weapon>();
  ApplyTuning(*w, tuning);
  auto* audio = root->AddComponent<AudioSource>();
  audio->playOnAwake = false;
  w->audioSource = Ref<AudioSource>(audio);

  GameObject* body = Child(root.get(), "Body");
  Draw(body, layout.string ? WeaponArt::UnstrungSprite(tuning.name) : "Weapons/" + tuning.name, kGunOrder);
  Child(body, "PutbackPos", {tuning.length * 0.25f, 0});
  GameObject* right = Child(body, "RightHand");
  GameObject* left = Child(body, "LeftHand", layout.foreGrip);
  GameObject* handler = Child(body, "MagazineHandler", layout.magazine + Vec2{0, -0.08f});
  w->rightHandHandler = Ref<GameObject>(right);
  w->leftHandHandler = Ref<GameObject>(left);
  w->magazineHandler = Ref<GameObject>(handler);
  w->magazineWell = Ref<GameObject>(Child(body, "MagazineWell", layout.magazine));
  GameObject* seat = Child(body, "MagazinePos", layout.magazine);
  w->magazinePos = Ref<GameObject>(seat);
  AddMagazine(seat, layout.magazineSprite);
  w->bulletFire = Ref<BulletFire>(AddMuzzle(body, tuning, layout.muzzle));
  if (tuning.projectile.empty()) {
    w->bulletShell = Ref<BulletShell>(AddShell(body, layout.ejection, tuning.burstCount > 0));
    w->bulletLine = Ref<GameObject>(AddTrace(root.get(), tuning.damage));
  } else if (tuning.family == "break") {
    w->bulletShell = Ref<BulletShell>(AddShell(body, layout.ejection, true));  // the spent shell case
  }
  Child(body, "Action", layout.ejection);

  Bow* bow = nullptr;
  if (tuning.IsBow()) {
    bow = root->AddComponent<Bow>();
    bow->weapon = Ref<Weapon>(w);
    bow->damagePlayerScaler = tuning.bow.damage;
    bow->penetrationPlayerScaler = tuning.bow.penetration;
    bow->stoppingPowerPlayerScaler = tuning.bow.stoppingPower;
    bow->drawStringLight = Clip("Weapons/BowDraw");
    bow->drawStringHard = Clip("Weapons/BowDrawHard");
    bow->releaseStringLight = Clip("Weapons/BowRelease");
    bow->releaseStringHard = Clip("Weapons/BowReleaseHard");
    if (layout.string) AddString(body, layout, seat, bow);
  }
  if (tuning.projectile == "flame") {
    // The flame objects belong to the fire effects; each one carries this gun's damage.
    w->projectileObject = TemplateRef("Effects/Flame");
    if (w->projectileForce <= 0) w->projectileForce = kFlameTemplateFallbackForce;
  } else if (!tuning.projectile.empty()) {
    w->projectileObject = Ref<GameObject>(AddProjectile(body, tuning, layout.magazine, bow));
  }
  if (tuning.smoke) {
    GameObject* puff = Child(body, "LauncherSmoke", {-tuning.length * 0.4f, 0});
    auto* ps = puff->AddComponent<ParticleEmitter>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts.push_back({0, 24});
    ps->direction = 180;
    ps->spread = 50;
    ps->speedMin = 1;
    ps->speedMax = 3;
    ps->lifetimeMin = 0.6f;
    ps->lifetimeMax = 1.2f;
    ps->startSizeMin = 0.12f;
    ps->startSizeMax = 0.25f;
    ps->startColor = Color{0.75f, 0.75f, 0.72f, 0.6f};
    ps->colorOverLife = Gradient::TwoColors(Color::White, Color{1, 1, 1, 0});
    w->launcherSmoke = Ref<ParticleEmitter>(ps);
  }
  if (!tuning.device.empty()) {
    auto* addOn = root->AddComponent<M1911CM>();
    addOn->weapon = Ref<Weapon>(w);
    addOn->audiosource = Ref<AudioSource>(audio);
    addOn->startAudio = Clip("Weapons/ReloadClick");
    addOn->deployObject = TemplateRef(tuning.device);
  }

  GunAnimations::Fit fit;
  fit.name = tuning.name;
  fit.family = tuning.family;
  fit.handPath = w->rightHandReload ? "Body/RightHand" : "Body/LeftHand";
  fit.rest = w->rightHandReload ? Vec2{} : layout.foreGrip;
  fit.handler = handler->transform().localPosition().xy();
  fit.cockAudio = tuning.cockAudio;
  auto* animator = root->AddComponent<Animator>(GunAnimations::For(fit));
  animator->SetEnabled(false);  // the player enables it when the gun is drawn
  w->animator = Ref<Animator>(animator);
  return root;
}
