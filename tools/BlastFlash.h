#pragma once
// The visible part of a blast or a burst of flame: its sprite swells from
// `startScale` to `endScale` and fades out over `seconds`, then the object goes.
//
// Lifecycle: Start remembers the sprite's colour; Update animates on game time.
#include "engine/scene/Component.h"

class BlastFlash : public engine::ComponentT<BlastFlash> {
 public:
  /// Seconds from full to gone. Default 0.5.
  float seconds = 0.5f;
  /// Scale at the start and at the end. Defaults 0.4 and 1.6.
  float startScale = 0.4f, endScale = 1.6f;
  /// Remove the object when faded. Default true.
  bool destroyWhenDone = true;

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
  float alpha_ = 1;
};
