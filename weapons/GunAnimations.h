#pragma once
// The reload and cocking animations of each gun. A family of guns that load
// the same way shares one file, assets/anim/gun_<family>.json, whose states
// are named "Magazine{GUN}" and "Cock{GUN}"; each gun gets its own copy with
// its name filled in, registered as the controller "gun_<name>".
//
// In a family file the reloading grip's tracks use the path "{HAND}" and the
// values 0 (the grip's rest place) and 1 (the magazine handler); events may
// play "{COCKAUDIO}", the gun's cocking sound.
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class AnimatorController;
}

class GunAnimations {
 public:
  struct Fit {
    std::string name;       // the gun's object name
    std::string family;     // "magazine", "revolver", "pump", "break", "bolt", "bow", "rocket"
    std::string handPath;   // path of the reloading grip from the gun root ("Body/LeftHand")
    engine::Vec2 rest;      // the grip's local position
    engine::Vec2 handler;   // the magazine handler's local position (same parent)
    std::string cockAudio;  // clip name played by the cocking events
  };

  /// The gun's controller, made and registered on first use; null (logged) when the family
  /// file cannot be read. An unknown family uses "magazine".
  static std::shared_ptr<const engine::AnimatorController> For(const Fit& fit);
};
