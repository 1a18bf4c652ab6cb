#pragma once
// Lays out the playground's settings panel (PlaygroundSetting) in code, the
// way a designer would draw it on the 1280 × 720 reference canvas: the
// loadout's four slots and the training on the left, the waves and the zombie
// mix on the right, the ways out along the bottom; over it the item list of
// the slot being chosen. The distance and interval sliders run over the
// ranges a stored record is held to (RecordLimits). The panel starts shown,
// as its start-up closes it.
class CampaignGame;
class PlaygroundSetting;

struct PlaygroundPanel {
  /// Builds the panel for `game` (a playground) and returns its component.
  static PlaygroundSetting* Build(CampaignGame& game);
};
