#pragma once
// The bar over the screens between days: health, money and gold, and two
// rewarded videos — one for $1,000 of campaign money, one for 200 gold.
//
// Lifecycle: FixedUpdate refreshes the three values.
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class StatusBar : public engine::ComponentT<StatusBar> {
 public:
  static constexpr int kBalanceAward = 1000;  // campaign money per balance video
  static constexpr int kGoldAward = 200;      // gold per gold video

  engine::Ref<engine::Text> dayView;      // not written by any behaviour
  engine::Ref<engine::Text> healthView;   // health as a percentage of the maximum
  engine::Ref<engine::Text> balanceView;  // "$" and the balance
  engine::Ref<engine::Text> goldView;     // gold

  void FixedUpdate() override { Refresh(); }
  /// The operations it answers by name.
  static const engine::MessageTable<StatusBar>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void Refresh();
  void GoToMainMenu();
  void Setting() {}
  void WatchVidoBalance();
  void WatchVidoBalanceAward();
  void WatchVidoGold();
  void WatchVidoGoldAward();
  void WatchVidoGetBalance() {}
  void WatchVidoGetGold() {}
};
