#include "app/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "creatures/Zombie.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "tools/Tool.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "world/Ground.h"

using namespace engine;

namespace {

// The limb named `name` of the body, while it is still there (a limb that breaks off is destroyed).
const BodyPart* Limb(const Body& body, std::string_view name) {
  for (const Ref<BodyPart>& part : body.bodyParts) {
    const BodyPart* p = part.get();
    if (p && p->gameObject()->name() == name && p->gameObject()->activeInHierarchy()) return p;
  }
  return nullptr;
}

// A zombie at least this far right of the player is in front of the gun.
constexpr float kAhead = 0.2f;

}  // namespace

// ---------------------------------------------------------------- queries

bool AutoPilot::Alive(const Zombie* zombie) {
  if (!zombie || zombie->dead) return false;
  const Body* body = zombie->body.get();
  return !body || !body->isDead;
}

float AutoPilot::LaneHeight(const Zombie& zombie) {
  if (const Body* body = zombie.body.get()) {
    for (const Ref<BodyPart>& part : body->bodyParts) {
      const BodyPart* p = part.get();
      if (!p) continue;
      const int ground = Ground::GroundLayerOfBody(p->gameObject()->layer());
      for (const Ref<GameObject>& strip : Ground::groundColliders)
        if (const GameObject* s = strip.get(); s && s->layer() == ground) return s->transform().position().y;
      break;
    }
  }
  return zombie.transform().position().y;
}

Vec2 AutoPilot::AimPoint(const Zombie& zombie, bool preferChest) {
  if (const Body* body = zombie.body.get()) {
    const BodyPart* head = Limb(*body, "HeadRb");
    const BodyPart* chest = Limb(*body, "ChestRb");
    const BodyPart* pick = (preferChest && chest) ? chest : (head ? head : chest);
    if (pick) return pick->transform().position().xy();
  }
  return zombie.transform().position().xy() + Vec2{0, 1};
}

bool AutoPilot::TapFire(const Weapon& gun) {
  return !gun.automatic && gun.chargeConfigs.empty();
}

// ---------------------------------------------------------------- frame

void AutoPilot::Frame(CampaignGame& game, Player& player) {
  if (player.isDead) {
    Release(&player);
    return;
  }
  if (!homeSet_) {
    homeX_ = player.transform().position().x;
    homeSet_ = true;
  }
  Look(game, player);
  Steer(player);
  Fight(game, player);
}

void AutoPilot::Look(CampaignGame& game, Player& player) {
  targets_.clear();
  const Vec3 me = player.transform().position();
  for (const Ref<Zombie>& ref : game.zombies) {
    Zombie* z = ref.get();
    if (!Alive(z)) continue;
    Target t;
    t.zombie = z;
    t.dx = z->transform().position().x - me.x;
    t.dy = LaneHeight(*z) - me.y;
    const Body* body = z->body.get();
    if (body && !body->bodyParts.empty() && body->bodyParts.front())
      t.sameLane = body->bodyParts.front()->gameObject()->layer() == player.groundLayer;
    else
      t.sameLane = std::fabs(t.dy) < tuning_.laneTolerance;
    targets_.push_back(t);
  }
  std::stable_sort(targets_.begin(), targets_.end(),
                   [](const Target& a, const Target& b) { return std::fabs(a.dx) < std::fabs(b.dx); });
  nearest_ = targets_.empty() ? Target{} : targets_.front();
}

bool AutoPilot::Safe() const {
  return !nearest_.zombie || std::fabs(nearest_.dx) > tuning_.errandSafeRange;
}

std::string AutoPilot::Describe() const {
  std::string keys;
  for (Key k : held_)
    keys += std::string(" ") + (k == Key::W   ? "W"
                                : k == Key::S ? "S"
                                : k == Key::A ? "A"
                                : k == Key::D ? "D"
                                              : "?");
  char errand[64] = "";
  if (hasErrand_) std::snprintf(errand, sizeof errand, ", errand at (%.1f, %.2f)", errand_.x, errand_.y);
  return "keys" + (keys.empty() ? std::string(" none") : keys) + errand;
}

bool AutoPilot::ErrandReached(const Player& player) const {
  const Vec3 me = player.transform().position();
  return std::fabs(errand_.x - me.x) <= tuning_.errandReach &&
         std::fabs(errand_.y - me.y) <= tuning_.laneTolerance;
}

bool AutoPilot::SteerErrand(Player& player) {
  if (!hasErrand_ || !Safe()) return false;
  const Vec3 me = player.transform().position();
  const float dx = errand_.x - me.x, dy = errand_.y - me.y;
  Hold(Key::W, dy > tuning_.laneTolerance);
  Hold(Key::S, dy < -tuning_.laneTolerance);
  Hold(Key::A, dx < -tuning_.errandReach && me.x > player.MinMoveX + 0.5f);
  Hold(Key::D, dx > tuning_.errandReach && me.x < player.MaxMoveX - 0.5f);
  return true;
}

void AutoPilot::Steer(Player& player) {
  if (SteerErrand(player)) return;
  const Vec3 me = player.transform().position();
  const bool roomLeft = me.x > player.MinMoveX + tuning_.retreatLimit;
  const bool roomRight = me.x < player.MaxMoveX - 0.5f;
  bool up = false, down = false, left = false, right = false;
  if (nearest_.zombie) {
    // The lane of the nearest threat: kicks and swings only reach along one's own lane.
    if (nearest_.dy > tuning_.laneTolerance) up = true;
    if (nearest_.dy < -tuning_.laneTolerance) down = true;
    bool behind = false, inRange = false;
    for (const Target& t : targets_) {
      if (t.dx < kAhead) behind = true;
      if (t.dx >= kAhead && t.dx < tuning_.shootRange) inRange = true;
    }
    // Keep out of biting reach: walk back while shooting, and all the more while reloading.
    const bool reloading = player.weapon && (player.weapon->onReload || player.weapon->ammo <= 0);
    const float keep = reloading ? tuning_.backOffRange * 1.5f : tuning_.backOffRange;
    if (behind || nearest_.dx < keep) {
      // A gun only points forward: one that got past us is put in front again by stepping back past it.
      left = roomLeft;
    } else if (!inRange) {
      right = roomRight;  // the rest stand beyond reach: go and meet them
    }
  } else if (me.x < homeX_ - 0.5f) {
    right = true;  // nothing to fight: back to where the day began
  }
  Hold(Key::W, up);
  Hold(Key::S, down);
  Hold(Key::A, left);
  Hold(Key::D, right && !left);
}

void AutoPilot::Fight(CampaignGame& game, Player& player) {
  if (player.isPlacingItem) return;
  const double now = Time::time();
  Weapon* gun = player.weapon.get();
  const bool close =
      nearest_.zombie && nearest_.dx < tuning_.kickRange && nearest_.dx > -0.6f && nearest_.sameLane;

  // A zombie at arm's length gets the boot, whatever is in the hands. The kick reaches along
  // the player's own lane only: one biting from another lane is met by stepping onto its lane
  // (Steer), not by kicking the air, which would hold the player in place for ever.
  bool bitingOnLane = false;
  for (const Target& t : targets_)
    if (t.sameLane && t.zombie->isTouchPlayer) bitingOnLane = true;
  if ((close || bitingOnLane) && !player.IsKicking()) {
    player.Kick();
    ++stats_.kicks;
  }

  // Out of rounds with a zombie upon us: the other gun if it is loaded, else the blade.
  const bool upon = nearest_.zombie && nearest_.dx < tuning_.meleeRange && nearest_.sameLane;
  if (gun && gun->ammo <= 0 && upon && now - lastSwap_ > 1.5) {
    Weapon* other =
        gun == player.primaryWeapon.get() ? player.secondaryWeapon.get() : player.primaryWeapon.get();
    StopShooting(player);
    if (other && other->ammo > 0 && !other->onReload) {
      player.SwapWeapon();
    } else if (player.meleeWeapon) {
      player.SwapMeleeWeapon();
    }
    lastSwap_ = now;
    ++stats_.swaps;
    gun = player.weapon.get();
  }

  if (!gun) {
    Melee(player);
    return;
  }
  if (tuning_.switchByRange) {
    PickGunForRange(player);
    gun = player.weapon.get();
    if (!gun) return;
  }
  // A tool being placed would be dropped by a throw.
  if (!player.placingTool && TryThrow(game, player)) return;
  Shoot(player, *gun);
}

void AutoPilot::Shoot(Player& player, Weapon& gun) {
  const double now = Time::time();
  if (seenGun_ == &gun && gun.lastFireAt != seenShotAt_) ++stats_.shots;
  seenGun_ = &gun;
  seenShotAt_ = gun.lastFireAt;
  const Target* aim = nullptr;
  for (const Target& t : targets_)
    if (t.dx >= kAhead && t.dx < tuning_.shootRange) {
      aim = &t;
      break;
    }
  // Nothing close: a magazine running low is topped up now rather than emptied in someone's face.
  const bool safe = !nearest_.zombie || std::fabs(nearest_.dx) > tuning_.safeReloadRange;
  const int low = std::max(1, static_cast<int>(std::floor(gun.capacity * tuning_.reloadShare)));
  if (safe && !gun.onReload && gun.ammo < gun.capacity && gun.ammo <= low) {
    StopShooting(player);
    player.ReloadWeapon();
    if (gun.onReload) ++stats_.reloads;
    return;
  }
  if (!aim) {
    StopShooting(player);
    return;
  }

  // Point at the head; at close range the chest is the surer hit.
  if (Camera* cam = Camera::main()) {
    const Vec2 point = AimPoint(*aim->zombie, aim->dx < 2.5f);
    player.UpdatePointerPos(cam->WorldToScreen(Vec3{point.x, point.y, 0}).xy());
  }

  if (!shooting_) {
    player.StartAttack();
    shooting_ = true;
    chargeSince_ = now;
    ++stats_.presses;
    return;
  }
  if (gun.onReload) return;  // keep the finger down; the gun opens fire when the reload ends
  if (!gun.chargeConfigs.empty()) {
    // Charge to the last stage; the gun lets go by itself at full charge.
    if (!gun.onFire || now - chargeSince_ >= gun.chargeConfigs.back().duration + 0.05) {
      player.StopAttack();
      shooting_ = false;
    }
    return;
  }
  if (TapFire(gun) && !gun.onFire && gun.cocked && now >= gun.lastFireAt + 60.0 / std::max(gun.rpm, 1.0f)) {
    // Lift and press again: one tap per shot.
    player.StopAttack();
    player.StartAttack();
    ++stats_.presses;
  }
}

void AutoPilot::PickGunForRange(Player& player) {
  const double now = Time::time();
  Weapon* gun = player.weapon.get();
  Weapon* other =
      gun == player.primaryWeapon.get() ? player.secondaryWeapon.get() : player.primaryWeapon.get();
  if (!gun || !other || other == gun || gun->onReload || now - lastSwap_ < 4) return;
  // Never with a zombie at arm's length: drawing takes longer than a bite.
  if (!nearest_.zombie || std::fabs(nearest_.dx) < tuning_.kickRange * 2) return;
  if (other->ammo <= 0) return;
  const Target* ahead = nullptr;
  for (const Target& t : targets_)
    if (t.dx >= kAhead) {
      ahead = &t;
      break;
    }
  if (!ahead) return;
  const bool shotgun = gun->burstCount > 0, otherShotgun = other->burstCount > 0;
  // The shotgun is drawn while the nearest is still coming, so it is ready when it arrives.
  const bool wantShotgun = ahead->dx < tuning_.closeRange;
  const bool wantLong = ahead->dx > tuning_.farRange;
  if ((wantShotgun && !shotgun && otherShotgun) || (wantLong && shotgun && !otherShotgun)) {
    StopShooting(player);
    player.SwapWeapon();
    lastSwap_ = now;
    ++stats_.swaps;
  }
}

void AutoPilot::Melee(Player& player) {
  const double now = Time::time();
  MeleeWeapon* blade = player.meleeWeapon.get();
  const float reach = blade ? blade->range : 0.5f;
  if (nearest_.zombie && nearest_.dx > -0.5f && nearest_.dx < tuning_.meleeRange &&
      std::fabs(nearest_.dy) < reach && now - lastSwing_ >= tuning_.swingInterval) {
    player.StartAttack();
    lastSwing_ = now;
    ++stats_.presses;
  }
  // Nobody close any more: back to a gun (which reloads when it is drawn empty).
  const bool quiet = !nearest_.zombie || std::fabs(nearest_.dx) > tuning_.safeReloadRange;
  if (quiet && (player.primaryWeapon || player.secondaryWeapon) && now - lastSwap_ > 1.5) {
    player.SwapWeapon();
    lastSwap_ = now;
    ++stats_.swaps;
  }
}

bool AutoPilot::TryThrow(CampaignGame& game, Player& player) {
  const double now = Time::time();
  if (now - lastThrow_ < tuning_.throwCooldown || player.IsReloading()) return false;
  int crowd = 0;
  for (const Target& t : targets_)
    if (t.dx >= tuning_.throwMin && t.dx <= tuning_.throwMax) ++crowd;
  if (crowd < tuning_.throwCrowd) return false;
  GameObject* bar = game.ItemBarView();
  if (!bar) return false;
  const std::vector<std::string>& owned = ItemBar::Owned(game);
  const auto& buttons = bar->children();
  for (size_t i = 0; i < buttons.size() && i < 9; ++i) {
    const std::string& name = buttons[i]->name();
    if (!ItemBar::IsThrowable(name)) continue;
    if (!game.isPlayground && ItemBar::CountOf(owned, name) <= 0) continue;
    StopShooting(player);
    player.ThrownItem(static_cast<int>(i));
    lastThrow_ = now;
    if (player.isPlacingItem) {
      ++stats_.throws;
      stats_.used.push_back(name);
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- hands

void AutoPilot::StopShooting(Player& player) {
  if (!shooting_) return;
  player.StopAttack();
  shooting_ = false;
}

void AutoPilot::Hold(Key key, bool down) {
  const bool held = held_.count(key) > 0;
  if (down == held) return;
  if (down) {
    Input::Feed(InputEvent::KeyDownEvent(key));
    held_.insert(key);
  } else {
    Input::Feed(InputEvent::KeyUpEvent(key));
    held_.erase(key);
  }
}

void AutoPilot::Release(Player* player) {
  for (Key k : std::vector<Key>(held_.begin(), held_.end())) Hold(k, false);
  if (player && shooting_) player->StopAttack();
  shooting_ = false;
  homeSet_ = false;
  hasErrand_ = false;
  targets_.clear();
  nearest_ = {};
}
