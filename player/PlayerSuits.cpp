/*
 * Turns the suit list in suits/suits.json into templates named "Suits/" plus the suit's name, and
 * keeps those names for callers. Register reads the entries into SuitDesign values and hands each
 * template a builder. The builder makes a detached tree: a root, a "Body" with the PlayerBody,
 * then the chest, head, legs and arms. The chest comes first because the head, thighs and upper
 * arms hinge on its rigid body. Attachment points, hand solvers and the animator follow, and
 * finally PlayerBody receives references to the parts.
 */
#include "player/PlayerSuits.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Color.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/ArmJointFix.h"
#include "player/PlayerArt.h"
#include "player/PlayerBody.h"
#include "world/ProjectLayers.h"
#include "world/SpritePiece.h"

using namespace engine;

namespace {

// One row of assets/suits/suits.json (see assets/suits/README.md).
struct SuitDesign {
  std::string name;
  // The defaults describe a suit without bonuses, which is what an entry holding only a name
  // becomes.
  float armor = 0, strength = 0, speed = 0;
  int kick = 0;
  float vomitResistance = 0, backlashChance = 0, backlashDamage = 0;
  std::string skin = "#C8C8C8", top = "#9A9A9A", sleeve = "#9A9A9A", bottom = "#707070", boots = "#303030";
  // Empty text has a meaning here: no hands colour falls back to the skin colour, no head means no
  // headgear, and no torsoGear leaves the chest bare.
  std::string hands, head, headColor = "#808080", torsoGear, gearColor = "#FFFFFF";

  // Pairs JSON keys with members for the reader; the two extra numbers are the allowed lowest and
  // highest value. A new field needs a line here or the file can't set it.
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("armor", armor, 0.f, 100000.f);
    v("strength", strength, 0.f, 10.f);
    v("speed", speed, -1.f, 5.f);
    v("kick", kick, 0, 10);
    v("vomitResistance", vomitResistance, 0.f, 1.f);
    v("backlashChance", backlashChance, 0.f, 1.f);
    v("backlashDamage", backlashDamage, 0.f, 10000.f);
    v("skin", skin);
    v("top", top);
    v("sleeve", sleeve);
    v("bottom", bottom);
    v("boots", boots);
    v("hands", hands);
    v("head", head);
    v("headColor", headColor);
    v("torsoGear", torsoGear);
    v("gearColor", gearColor);
  }
};

// A function-local static is created on first use, so the list exists however early another static
// object asks for it.
std::vector<std::string>& NameList() {
  static std::vector<std::string> names;
  return names;
}

Color Hex(const std::string& h) {
  return Color::FromHex(h);
}

// Position and angle are relative to the parent, so the new object follows that limb.
GameObject* Child(GameObject* parent, const char* name, Vec3 pos, float rot = 0) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalRotation(rot);
  return o;
}

GameObject* Sprite(GameObject* parent, const char* name, const char* sprite, Vec3 pos, float rot, Color c,
                   int order) {
  return SpritePiece{sprite, pos, rot, {1, 1, 1}, c, order}.Place(parent, name)->gameObject();
}

// A limb with its own body: kinematic while the player lives (animation and the
// hand solvers move it), dynamic once dead, hanging from `parentBody` by a hinge.
Rigidbody* Physical(GameObject* limb, Rigidbody* parentBody, float lower, float upper) {
  // PlayerBody::Collect recognises limb colliders by this tag.
  limb->SetTag("Body");
  limb->SetLayer(ProjectLayers::kPlayerParts);
  auto* rb = limb->AddComponent<Rigidbody>();
  rb->SetBodyType(BodyType::Kinematic);
  rb->SetAngularDrag(2);
  // The chest is the one limb built without a parent body. It weighs 4 against 2 for the others,
  // gets no hinge, and its limit arguments go unused.
  rb->SetMass(parentBody ? 2 : 4);
  if (parentBody) {
    auto* hinge = limb->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(parentBody);
    hinge->SetUseLimits(true);
    hinge->SetLimits(lower, upper);
  }
  return rb;
}

// Limb shapes are trigger areas while the player lives, so walking through corpses
// and throwing from the hand push nothing; Player::Die makes them solid.
void Box(GameObject* limb, Vec2 size, Vec2 offset) {
  // Limb sprites start at the joint and run along +y, so callers shift the box by half its length:
  // an upper arm of 0.32 gets its centre at 0.16.
  auto* box = limb->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetTrigger(true);
}

// Plain pointers into the suit's tree, which owns the objects.
struct Arm {
  GameObject* upper;
  GameObject* fore;
  GameObject* hand;
};

Arm BuildArm(GameObject* chest, Rigidbody* chestRb, const SuitDesign& s, bool right) {
  const Color sleeve = Hex(s.sleeve);
  const Color hands = Hex(s.hands.empty() ? s.skin : s.hands);
  // The torso is drawn at 0, so the right arm at 6 lies in front of it and the left arm at -3
  // behind it. The hand goes one step above its own arm.
  const int order = right ? 6 : -3;
  const char* upperName = right ? "RightArm" : "LeftArm";
  // Upper arms hang down and slightly forward from the shoulder.
  GameObject* upper =
      Sprite(chest, upperName, "Player/UpperArm", {0.02f, PlayerArt::kTorso - 0.08f, 0}, 200, sleeve, order);
  Rigidbody* upperRb = Physical(upper, chestRb, -160, 160);
  Box(upper, {0.12f, PlayerArt::kUpperArm}, {0, PlayerArt::kUpperArm * 0.5f});
  // The forearm hangs from the far end of the upper arm and takes the hands' colour, so the sleeve
  // colour reaches the upper arm only. PlayerBody::RestArm looks this object up by name, so
  // renaming it would stop the right forearm from being raised.
  GameObject* fore =
      Sprite(upper, "ForeArmRb", "Player/Forearm", {0, PlayerArt::kUpperArm, 0}, 20, hands, order);
  Physical(fore, upperRb, 0, 150);
  Box(fore, {0.1f, PlayerArt::kForearm}, {0, PlayerArt::kForearm * 0.5f});
  GameObject* hand = Sprite(fore, right ? "RightHand" : "LeftHand", "Player/Hand",
                            {0, PlayerArt::kForearm, 0}, 0, hands, order + 1);
  return {upper, fore, hand};
}

// Builds a leg as one rigid piece: only the thigh has a body and a collider, and calf and boot
// ride along as its children. The thigh lies under "Body" in the tree, yet its hinge joins it to
// the chest.
GameObject* BuildLeg(GameObject* body, const SuitDesign& s, bool right, Rigidbody* chestRb) {
  const Color legs = Hex(s.bottom);
  const int order = right ? 1 : -4;
  GameObject* thigh =
      Sprite(body, right ? "RightThighRb" : "LeftThighRb", "Player/Thigh",
             {right ? 0.03f : -0.03f, PlayerArt::kThigh + PlayerArt::kCalf + 0.04f, 0}, 180, legs, order);
  Physical(thigh, chestRb, -100, 100);
  // One box covers thigh and calf together, 0.44 + 0.44 = 0.88 long, since the calf has no
  // collider of its own.
  Box(thigh, {0.17f, PlayerArt::kThigh + PlayerArt::kCalf},
      {0, (PlayerArt::kThigh + PlayerArt::kCalf) * 0.5f});
  GameObject* calf = Sprite(thigh, right ? "RightCalf" : "LeftCalf", "Player/Calf", {0, PlayerArt::kThigh, 0},
                            0, legs, order);
  Sprite(calf, right ? "RightBoot" : "LeftBoot", "Player/Boot", {0, PlayerArt::kCalf, 0}, 0, Hex(s.boots),
         order);
  return thigh;
}

// Builds one complete suit from its design and passes ownership of the whole tree to the caller.
std::unique_ptr<GameObject> BuildSuit(const SuitDesign& s) {
  // The parts below name "Player/..." sprites, so these are registered first; repeated calls cost
  // nothing.
  PlayerArt::Register();
  auto root = GameObject::CreateDetached(s.name);
  // The extra level matters: PlayerBody looks for the Player on the grandparent, so "Body" must
  // stay a direct child of the suit root.
  GameObject* body = GameObject::Create("Body", root.get());
  body->SetLayer(ProjectLayers::kPlayer);
  auto* pb = body->AddComponent<PlayerBody>();
  pb->armor = s.armor;
  pb->strength = s.strength;
  pb->speed = s.speed;
  pb->kick = s.kick;
  pb->vomitResistance = s.vomitResistance;
  pb->backlashChance = s.backlashChance;
  pb->backlashDamage = s.backlashDamage;

  SpritePiece{"Figure/Shadow", {0, 0.02f, 0}, 0, {0.8f, 0.8f, 1}, Color{1, 1, 1, 0.8f}, -8}.Place(body,
                                                                                                  "Shadow");

  // The hip is at 0.44 + 0.44 + 0.04 = 0.92. The torso starts slightly lower, at 0.88, and so
  // overlaps the tops of the legs.
  const float hip = PlayerArt::kThigh + PlayerArt::kCalf + 0.04f;
  GameObject* chest = Sprite(body, "ChestRb", "Player/Torso", {0, hip - 0.04f, 0}, 0, Hex(s.top), 0);
  Rigidbody* chestRb = Physical(chest, nullptr, 0, 0);
  Box(chest, {0.32f, PlayerArt::kTorso}, {0, PlayerArt::kTorso * 0.5f});
  // Any other value adds nothing. The tie is drawn white and ignores the gear colour.
  if (s.torsoGear == "Vest")
    Sprite(chest, "Vest", "Player/Vest", {0, 0, 0}, 0, Hex(s.gearColor), 1);
  else if (s.torsoGear == "Plates")
    Sprite(chest, "Plates", "Player/Plates", {0, 0, 0}, 0, Hex(s.gearColor), 1);
  else if (s.torsoGear == "Tie")
    Sprite(chest, "Tie", "Player/Tie", {0, 0, 0}, 0, Color::White, 1);

  // The head is a child of the chest, so its height adds up to 0.88 + 0.72 + 0.14 = 1.74 above the
  // suit's origin.
  GameObject* head =
      Sprite(chest, "HeadRb", "Player/Head", {0.03f, PlayerArt::kTorso + 0.14f, 0}, 0, Hex(s.skin), 3);
  Physical(head, chestRb, -35, 35);
  auto* skull = head->AddComponent<CircleCollider>();
  skull->SetRadius(0.18f);
  skull->SetTrigger(true);
  // Moves the pivot from the middle of the head down to the neck: 0.72 + 0.14 - 0.16 = 0.70 along
  // a torso of 0.72, so a dead head tips at its base.
  if (auto* hinge = head->GetComponent<HingeJoint>()) hinge->SetAnchor({0, -0.16f});
  if (!s.head.empty()) {
    // Kept in a local variable so that the character pointer passed on stays valid during the
    // call.
    std::string sprite = "Player/" + s.head;
    Sprite(head, "Gear", sprite.c_str(), {0, 0.02f, 0}, 0, Hex(s.headColor), 4);
  }

  GameObject* leftThigh = BuildLeg(body, s, false, chestRb);
  GameObject* rightThigh = BuildLeg(body, s, true, chestRb);
  (void)leftThigh;
  // The kick's hit area at the right foot, switched on by the kick clip.
  GameObject* kick = Child(rightThigh->Find("RightCalf"), "KickCollider", {0, PlayerArt::kCalf, 0});
  // This object has its own layer and no "Body" tag, which keeps it out of the limb colliders
  // PlayerBody collects.
  kick->SetLayer(ProjectLayers::kKick);
  auto* kickBox = kick->AddComponent<BoxCollider>();
  kickBox->SetSize({0.3f, 0.3f});
  kickBox->SetTrigger(true);
  // Starts switched off, so that walking does not count as kicking.
  kick->SetActive(false);

  Arm left = BuildArm(chest, chestRb, s, false);
  Arm right = BuildArm(chest, chestRb, s, true);

  // Attachment points.
  GameObject* gunPivot = Child(chest, "GunPivot", {0.3f, PlayerArt::kTorso - 0.2f, 0});
  GameObject* meleePivot = Child(chest, "MeleeWeaponPivot", {0.2f, PlayerArt::kTorso - 0.3f, 0});
  // The holders hang on the chest, so stowed weapons move with the torso. Their angles set how a
  // weapon lies there, for instance 60 degrees for the primary gun.
  GameObject* primaryHolder = Child(chest, "PrimaryWeaponHolder", {-0.14f, PlayerArt::kTorso - 0.2f, 0}, 60);
  GameObject* secondaryHolder = Child(chest, "SecondaryWeaponHolder", {-0.06f, 0.06f, 0}, -80);
  GameObject* meleeHolder = Child(chest, "MeleeWeaponHolder", {-0.16f, 0.14f, 0}, 150);
  GameObject* magazineHolder = Child(chest, "MagazineHolder", {0.1f, 0.08f, 0});
  GameObject* leftJoint = Child(chest, "LeftHandJoint", {0.16f, 0.12f, 0});
  GameObject* rightJoint = Child(chest, "RightHandJoint", {0.12f, 0.06f, 0});
  // The hand targets belong to "Body" and not to the chest, so a turning torso doesn't drag them
  // along.
  GameObject* leftTarget = Child(body, "LeftHandIK", {0.3f, hip + 0.3f, 0});
  GameObject* rightTarget = Child(body, "RightHandIK", {0.25f, hip + 0.25f, 0});

  // Hand solvers: elbows bend downwards, below the line from shoulder to hand.
  std::vector<Ref<TwoBoneIK>> solvers;
  // Left comes before right, which makes the left arm's solver the first in the list.
  for (auto [arm, target] : {std::pair{left, leftTarget}, std::pair{right, rightTarget}}) {
    auto* ik = arm.upper->AddComponent<TwoBoneIK>();
    ik->upper = Ref<GameObject>(arm.upper);
    ik->lower = Ref<GameObject>(arm.fore);
    ik->end = Ref<GameObject>(arm.hand);
    ik->target = Ref<GameObject>(target);
    ik->flip = true;
    solvers.emplace_back(ik);
    auto* fix = arm.upper->AddComponent<ArmJointFix>();
    fix->upperArm = Ref<GameObject>(arm.upper);
    fix->lowerArm = Ref<GameObject>(arm.fore);
    // The hinge is there because BuildArm gave the forearm a parent body.
    fix->lowerArmJoint = Ref<HingeJoint>(arm.fore->GetComponent<HingeJoint>());
    fix->playerBody = Ref<PlayerBody>(pb);
    fix->upperArmRotationMax = 20;
    fix->upperArmRotationMin = 150;
    fix->upperArmRotation = 200;
    fix->lowerArmRotation = 240;
  }

  auto* animator = body->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("player"));

  // These references point into the tree just built; PlayerBody::RemapRefs redirects them when a
  // suit is copied.
  pb->gunPivot = Ref<GameObject>(gunPivot);
  pb->meleeWeaponPivot = Ref<GameObject>(meleePivot);
  pb->leftHandIK = Ref<GameObject>(leftTarget);
  pb->rightHandIK = Ref<GameObject>(rightTarget);
  pb->leftHandJoint = Ref<GameObject>(leftJoint);
  pb->rightHandJoint = Ref<GameObject>(rightJoint);
  pb->leftArm = Ref<GameObject>(left.upper);
  pb->rightArm = Ref<GameObject>(right.upper);
  pb->leftForearm = Ref<GameObject>(left.fore);
  pb->rightForearm = Ref<GameObject>(right.fore);
  pb->leftHand = Ref<GameObject>(left.hand);
  pb->rightHand = Ref<GameObject>(right.hand);
  pb->magazineHolder = Ref<GameObject>(magazineHolder);
  pb->primaryWeaponHolder = Ref<GameObject>(primaryHolder);
  pb->secondaryWeaponHolder = Ref<GameObject>(secondaryHolder);
  pb->meleeWeaponHolder = Ref<GameObject>(meleeHolder);
  pb->animator = Ref<Animator>(animator);
  pb->kickCollider = Ref<Collider>(kickBox);
  // The front of the list is the left arm's solver, so code that must reach both arms has to go
  // through armSolvers.
  pb->ikManager = solvers.front();
  pb->armSolvers = solvers;
  // Null clips are left out, so the random footstep pick can't land on one. If no clip is found
  // the list stays empty and PlayRandomFootStepAudio returns at once.
  for (const std::string& clip : AudioLibrary::Names("Steps/Step"))
    if (ClipPtr step = AudioLibrary::Get(clip)) pb->footStepAudios.push_back(step);
  return root;
}

}  // namespace

void PlayerSuits::Register() {
  // A family that is already claimed ends the call here, so repeated calls neither read the file
  // again nor list the names twice.
  if (!Templates::ClaimFamily("Suits")) return;
  NameList().clear();  // the templates were reset since the last registration
  std::optional<std::string> text = Assets::ReadText("suits/suits.json");
  Json doc;
  std::string error;
  // Covers a missing file, broken JSON and JSON that isn't an array. The checks run in this order,
  // so the text is parsed only if it was read; for a missing file the error text stays empty.
  if (!text || !ParseJson(*text, doc, &error) || !doc.is_array()) {
    Log::Info("suits: suits/suits.json is not a JSON array of suits (" + error +
              "); the player wears a plain suit");
    // The stand-by list has a single entry with nothing but a name, so it goes through the same
    // loop below and takes its looks and values from the SuitDesign defaults.
    doc = Json::array({Json::object({{"name", "SurvivorSuit"}})});
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    SuitDesign design;
    // The name is read ahead of the other fields, because the template key depends on it and
    // messages about the remaining fields quote it.
    design.name = JsonFields(doc[i], "suits").QuietText("name");
    if (design.name.empty()) {
      Log::Info("suits: suits/suits.json entry " + std::to_string(i) + " is " +
                (doc[i].is_object() ? std::string("without a name") : JsonExcerpt(doc[i]) + ", not a suit") +
                "; skipped");
      // Only this entry is dropped; the suits after it are still registered.
      continue;
    }
    // A bad number or colour keeps its default: the suit still dresses and protects.
    JsonFields(doc[i], "suits: suits/suits.json \"" + Excerpt(design.name) + "\"").Read(design);
    // The lambda holds its own copy of the design, since the loop variable is gone by the time a
    // later build needs it.
    Templates::Register("Suits/" + design.name, [design] { return BuildSuit(design); });
    NameList().push_back(design.name);
  }
}

// Names stand in file order, and the list is empty until Register has run. The result refers to
// the live list, which a new registration clears and refills, so don't keep iterators into it.
const std::vector<std::string>& PlayerSuits::Names() {
  return NameList();
}
