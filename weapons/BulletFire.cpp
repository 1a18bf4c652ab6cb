/*
 * Drives one muzzle effect whose form follows from the references that are set: `ps` makes it a
 * stream, `laser` a beam, and neither a flash that destroys itself. Start settles the form once.
 * After that Update serves only a detached stream and FixedUpdate only a beam, each returning at
 * once otherwise. StartPs and StopPs switch the stream without touching its place in the scene.
 */
#include "weapons/BulletFire.h"

#include "bodies/BodyPart.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "world/Ground.h"

using namespace engine;

namespace {
constexpr float kFlashScaleMin = 0.8f, kFlashScaleMax = 1.2f;
constexpr float kBeamWidthMin = 0.5f, kBeamWidthMax = 2;  // y scale
}  // namespace

// Each Ref the component holds goes through the map, so a newly added Ref field needs its line
// here too.
void BulletFire::RemapRefs(const CloneMap& map) {
  map.Remap(sr);
  map.Remap(laser);
  map.Remap(laserMask);
  map.Remap(ps);
  map.Remap(psObject);
}

bool BulletFire::IsLaser() const {
  return bool(laser);
}
bool BulletFire::IsStream() const {
  return bool(ps);
}

void BulletFire::Start() {
  Random& random = Random::Global();
  if (!fireSprites.empty()) {
    if (SpriteRenderer* r = sr.get()) r->sprite = random.Pick(fireSprites);
    // The random factor multiplies the scale already set, so a flash scaled to 2 shows at 1.6 to
    // 2.4 with its proportions kept.
    transform().SetLocalScale(transform().localScale() * random.Range(kFlashScaleMin, kFlashScaleMax));
  }
  if (!IsLaser() && !IsStream()) {
    Destroy(gameObject(), kFlashLife);  // a flash copy
    return;
  }
  if (ParticleEmitter* stream = ps.get()) {
    // The stream lives in world space and is carried along by Update.
    GameObject* o = stream->gameObject();
    // An emitter on the muzzle's own object cannot be detached from it and needs no following;
    // Update and OnDestroy make the same exception.
    if (o != gameObject()) o->SetParent(nullptr, true);
    o->transform().SetPosition(transform().position());
    o->transform().SetRotation(transform().rotation());
  }
}

void BulletFire::OnDestroy() {
  // The stream left the hierarchy at Start; it goes with the muzzle.
  if (ParticleEmitter* stream = ps.get();
      stream && stream->gameObject()->parent() == nullptr && stream->gameObject() != gameObject())
    Destroy(stream->gameObject());
}

void BulletFire::Update() {
  ParticleEmitter* stream = ps.get();
  if (!stream || stream->gameObject() == gameObject()) return;
  Transform& t = stream->gameObject()->transform();
  t.SetPosition(transform().position());
  t.SetRotation(transform().rotation());
}

void BulletFire::FixedUpdate() {
  SpriteRenderer* beam = laser.get();
  if (!beam) return;
  const float length = LaserLength();
  if (GameObject* mask = laserMask.get()) {
    Vec3 p = mask->transform().localPosition();
    // Only x changes, so the mask keeps its own y and z.
    p.x = length;
    mask->transform().SetLocalPosition(p);
  }
  // Sprites are not masked, so the beam (one unit long) is stretched to the mask's length;
  // its width flickers.
  const float q = Random::Global().Range(kBeamWidthMin, kBeamWidthMax);
  beam->transform().SetLocalScale(Vec3{length, q, 1});
}

float BulletFire::LaserLength() const {
  const Vec2 origin = transform().position().xy();
  float budget = kLaserBudget;
  // The budget is spent in the order the hits are returned. With resistances 120, 50 and 40 it
  // falls from 200 to 80, 30 and -10, and the third limb's distance is the length. Hits without
  // the "Body" tag or a BodyPart cost nothing and do not stop the beam.
  for (const RaycastHit& hit :
       Physics::RaycastAll(origin, transform().right(), kLaserLength, uint32_t(Ground::shootableLayerMask))) {
    const GameObject* limb = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!limb || !limb->CompareTag("Body")) continue;
    const BodyPart* part = limb->GetComponent<BodyPart>();
    if (!part) continue;
    budget -= part->resistance;
    if (budget <= 0) return hit.distance;
  }
  return kLaserMaskRest;
}

void BulletFire::StartPs() {
  for (auto& ref : psObject)
    if (GameObject* o = ref.get()) o->SetActive(true);
  if (ParticleEmitter* stream = ps.get()) stream->Play();
}

void BulletFire::StopPs() {
  for (auto& ref : psObject)
    if (GameObject* o = ref.get()) o->SetActive(false);
  if (ParticleEmitter* stream = ps.get()) stream->Stop();
}
