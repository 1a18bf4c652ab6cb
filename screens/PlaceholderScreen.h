#pragma once
// Plain stand-ins for the screens between days (results, shop, preparation)
// until they are built: a title, the campaign's numbers and a Continue button
// that follows the campaign cycle and its save points.
namespace engine {
class Screens;
}

struct PlaceholderScreen {
  static void Register(engine::Screens& screens);
  /// What Continue does on each stand-in (also used by tests).
  static void ContinueFromFinish();
  static void ContinueFromShop();
  static void ContinueFromPrepare();
};
