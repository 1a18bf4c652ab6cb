#pragma once
// One firearm as the designers describe it in assets/weapons/firearms.json:
// its tuning (copied onto the Weapon), its look and its animation family.
// Every field is optional in the file; a missing one keeps the default here.
#include <string>
#include <vector>

struct FirearmTuning {
  /// One charge stage (see Weapon::ChargeConfig).
  struct Charge {
    float duration = 0, damage = 0, penetration = 0, stoppingPower = 0, recoil = 0, shakePower = 0;
    std::string fireAudio;
    template <class V>
    void Visit(V& v) {
      v("duration", duration, 0.f, 60.f);
      v("damage", damage, 0.f, 10000.f);
      v("penetration", penetration, 0.f, 10000.f);
      v("stoppingPower", stoppingPower, 0.f, 10000.f);
      v("recoil", recoil, 0.f, 100.f);
      v("shakePower", shakePower, 0.f, 20.f);
      v("fireAudio", fireAudio);
    }
  };
  /// Per-strength bonus factors of a bow's arrows.
  struct BowScalers {
    float damage = 0, penetration = 0, stoppingPower = 0;
    template <class V>
    void Visit(V& v) {
      v("damage", damage, 0.f, 10.f);
      v("penetration", penetration, 0.f, 10.f);
      v("stoppingPower", stoppingPower, 0.f, 10.f);
    }
  };

  std::string name;  // catalogue item name; the template is "Weapons/<name>"
  /// Reload and cocking animations: "magazine", "revolver", "pump", "break", "bolt", "bow", "rocket".
  std::string family = "magazine";
  std::string art = "pistol";    // drawing of the gun (see WeaponArt)
  std::string tint = "#303236";  // main metal or wood colour, #RRGGBB
  float length = 0.4f;           // world units from butt to muzzle
  float damage = 33, penetration = 100, stoppingPower = 50;
  int capacity = 30;
  float rpm = 666;
  bool automatic = false, autoCocking = false, isBulletStay = false;
  int burstCount = 0;
  float recoil = 2, shakePower = 1;
  /// "flash" (default), "laser" or "stream".
  std::string muzzle = "flash";
  std::string fireAudio, lastAmmoAudio, warmupAudio, fireLoopAudio, sleepAudio, cockAudio;
  /// "", "arrow", "bolt", "rocket", "grenade" or "flame".
  std::string projectile;
  float projectileForce = 10;
  std::string contact;  // template a rocket or shell sets off ("Effects/Explosion")
  bool smoke = false;   // a launcher puff at every shot
  std::vector<Charge> charges;
  BowScalers bow;
  std::string device;  // M1911CM: template set off when a magazine runs dry

  bool IsBow() const { return family == "bow"; }

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("family", family);
    v("art", art);
    v("tint", tint);
    v("length", length, 0.05f, 5.f);
    v("damage", damage, 0.f, 10000.f);
    v("penetration", penetration, 0.f, 10000.f);
    v("stoppingPower", stoppingPower, 0.f, 10000.f);
    v("capacity", capacity, 1, 1000);
    v("rpm", rpm, 1.f, 6000.f);
    v("automatic", automatic);
    v("autoCocking", autoCocking);
    v("isBulletStay", isBulletStay);
    v("burstCount", burstCount, 0, 100);
    v("recoil", recoil, 0.f, 100.f);
    v("shakePower", shakePower, 0.f, 20.f);
    v("muzzle", muzzle);
    v("fireAudio", fireAudio);
    v("lastAmmoAudio", lastAmmoAudio);
    v("warmupAudio", warmupAudio);
    v("fireLoopAudio", fireLoopAudio);
    v("sleepAudio", sleepAudio);
    v("cockAudio", cockAudio);
    v("projectile", projectile);
    v("projectileForce", projectileForce, 0.f, 1000.f);
    v("contact", contact);
    v("smoke", smoke);
    v("charges", charges);
    v("bow", bow);
    v("device", device);
  }
};
