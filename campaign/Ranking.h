#pragma once
// A ranking list view: one row per entry of a ranking text, with rank, flag,
// country code, name, day and income, on alternating backgrounds and the
// player's own row highlighted. Its list comes from the ranking kept on this
// machine (LocalRanking); `type` "gold" shows the runs that spent gold.
//
// Lifecycle: Start loads the list when `loadOnStart`.
#include <memory>
#include <string>

#include "campaign/CountryFlags.h"
#include "campaign/RankingData.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Ranking : public engine::ComponentT<Ranking> {
 public:
  using RankingData = ::RankingData;
  using RankingDataSet = ::RankingDataSet;

  /// Longest name shown, in characters; longer names are cut and end in "…".
  static constexpr size_t kMaxNameLength = 16;

  engine::Ref<engine::GameObject> listView;  // parent of the rows
  /// Row template with the children "Ranking", "Flag/Image", "Flag/Code", "Name", "Day", "Income".
  engine::Ref<engine::GameObject> rowView;
  engine::Ref<engine::GameObject> loadingView;      // optional; shown while loading
  std::shared_ptr<CountryFlags> countryFlags;       // flag sprites
  engine::Color evenRowColor{1, 1, 1, 0.06f};       // rows 2, 4, ...
  engine::Color oddRowColor{1, 1, 1, 0.12f};        // rows 1, 3, ...
  engine::Color playerRowColor{1, 0.7f, 0, 0.35f};  // the player's own row
  std::string type;                                 // which list: "" (plain) or "gold"
  bool loadOnStart = false;

  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Shows the loading view, then draws the stored list of `listType`.
  void Load(const std::string& listType);
  /// Replaces the rows with those of a ranking text. Text that does not read
  /// leaves the rows alone and the view loading, with a log line.
  void DrawListView(const std::string& json);

  /// `text` cut to `maxChars` UTF-8 characters ("…" appended when cut).
  static std::string Cut(const std::string& text, size_t maxChars);
};
