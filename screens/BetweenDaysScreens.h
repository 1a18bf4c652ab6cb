#pragma once
// Builds the screens between campaign days — results ("CampaignFinish"),
// shop ("CampaignShop"), preparation ("CampaignPrepare") and the loading
// screen ("LoadCampaignGame") — the layouts designers would draw, and the
// ranking list used by the game-over panel.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Screens;
}  // namespace engine
class Ranking;

struct BetweenDaysScreens {
  /// Registers the screens by name and build index (3, 4, 5; the loading screen at 6 when free).
  static void Register(engine::Screens& screens);

  static void BuildFinish();
  static void BuildShop();
  static void BuildPrepare();
  static void BuildLoading();

  /// A ranking list view under `parent`, placed in `size` at `offset` from the parent's centre.
  /// `type` "gold" shows the runs that spent gold. The list loads when it starts.
  static Ranking* BuildRankingView(engine::GameObject* parent, float x, float y, float width, float height,
                                   const std::string& type);
  /// The day tips' terms in day order (from assets/tips/tips.json).
  static const std::vector<std::string>& TipTerms();
};
