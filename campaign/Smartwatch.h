#pragma once
// The smartwatch panel of a running day: the player's health, the suit's
// armour and the gun's magazine at a glance, refreshed every physics step.
// Opened by the item bar's "Smartwatch" button; its close button hides it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

class Smartwatch : public engine::ComponentT<Smartwatch> {
 public:
  engine::Ref<engine::Text> healthText, armorText, capacityText;

  /// Builds the hidden panel on `canvas` under the item bar, with its close button.
  static Smartwatch* Build(engine::GameObject* canvas);

  void FixedUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// "88%" for 87.5: a whole percentage.
  static std::string Percent(double ratio);
  /// A share as a whole percentage over the two numbers in small print; "--" without a whole.
  static std::string Share(float part, float whole);
};
