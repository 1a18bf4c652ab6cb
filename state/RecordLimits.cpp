/*
 * Pulls out-of-range numbers of a loaded record back to the nearest limit, in place, and logs what
 * it changed. Each Clamp overload makes one Limiter carrying the record's name, hands it the
 * fields by reference with their ranges, and returns the Limiter's count of changes. Placed items
 * take a path of their own, which shortens the list before it checks positions.
 */
#include "state/RecordLimits.h"

#include <algorithm>

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "state/Config.h"

namespace {

// Clamps one field of one record; each field is seen once per load, so each
// clamp logs once.
class Limiter {
 public:
  explicit Limiter(const std::string& record) : record_(record) {}

  // Keeps the clamped value apart in `c` until Note has logged both: a day of -3 with range 1 to
  // 100000 is logged as -3 and stored as 1. std::clamp needs lo <= hi, so a Config cap must not
  // fall below the lower end passed with it.
  void Int(const char* field, int& v, int lo, int hi) {
    const int c = std::clamp(v, lo, hi);
    if (c != v) Note(field, std::to_string(v), std::to_string(c), std::to_string(lo), std::to_string(hi));
    v = c;
  }
  void Float(const char* field, float& v, float lo, float hi) {
    const float c = std::clamp(v, lo, hi);
    if (c != v) {
      Note(field, engine::FloatText(v), engine::FloatText(c), engine::FloatText(lo), engine::FloatText(hi));
    }
    v = c;
  }
  // One line for all the positions moved, however many items there are.
  void Items(std::vector<StageItem>& items) {
    if (items.size() > static_cast<size_t>(RecordLimits::kMaxStageItems)) {
      // Taken before the resize, while the full size is still known: 230 items give dropped = 30,
      // and the log line adds 30 + 200 to name the original 230.
      const size_t dropped = items.size() - RecordLimits::kMaxStageItems;
      items.resize(RecordLimits::kMaxStageItems);
      ++changed_;
      engine::Log::Info("stored \"" + record_ + "\" record: " + std::to_string(dropped + items.size()) +
                        " stageItems, more than the street holds; kept the first " +
                        std::to_string(items.size()) + " and dropped " + std::to_string(dropped));
    }
    // Runs after the trimming, so only the items that are kept get moved and counted.
    const float m = RecordLimits::kMaxPosition;
    int moved = 0;
    for (StageItem& item : items) {
      // Each axis is clamped by itself, so the limit is a square: (1500, -3) becomes (1000, -3).
      // An item off on both axes still counts once in `moved`.
      const engine::Vec2 c{std::clamp(item.pos.x, -m, m), std::clamp(item.pos.y, -m, m)};
      if (c.x != item.pos.x || c.y != item.pos.y) ++moved;
      item.pos = c;
    }
    if (moved == 0) return;
    ++changed_;
    engine::Log::Info("stored \"" + record_ + "\" record: " + std::to_string(moved) +
                      " of stageItems stood beyond " + engine::FloatText(m) + " units; moved to that edge");
  }
  int changed() const { return changed_; }

 private:
  void Note(const char* field, const std::string& read, const std::string& used, const std::string& lo,
            const std::string& hi) {
    ++changed_;
    engine::Log::Info("stored \"" + record_ + "\" record: " + field + " " + read + " is outside " + lo +
                      " to " + hi + "; using " + used);
  }
  std::string record_;
  // Goes up once per log line, in Note and in Items, so 0 means the record was left as read.
  int changed_ = 0;
};

}  // namespace

int RecordLimits::Clamp(CampaignModel& r, const std::string& record) {
  Limiter l(record);
  l.Float("audioVolume", r.audioVolume, 0, 1);
  l.Int("goldUsed", r.goldUsed, 0, kMaxMoney);
  l.Int("dayIncome", r.dayIncome, 0, kMaxMoney);
  l.Int("dayIncomeRewarded", r.dayIncomeRewarded, 0, kMaxMoney);
  l.Int("balance", r.balance, 0, kMaxMoney);
  l.Int("totalIncome", r.totalIncome, 0, kMaxMoney);
  l.Float("playerSpeed", r.playerSpeed, 2, Config::playerMaxSpeed);
  l.Float("playerStrength", r.playerStrength, 2, Config::playerMaxStrength);
  l.Float("playerHealth", r.playerHealth, 0, Config::playerMaxHealth);
  l.Int("playerKickTotal", r.playerKickTotal, 1, Config::playerMaxKickTotal);
  // A flag held as an int: any positive value is read as 1.
  l.Int("storyDone", r.storyDone, 0, 1);
  l.Items(r.stageItems);
  l.Int("day", r.day, 1, kMaxDay);
  // kMaxMoney serves here, and for retryCount, as a general ceiling that leaves an int room to
  // grow.
  l.Int("killCount", r.killCount, 0, kMaxMoney);
  // A float second counter stays exact far beyond any real play.
  l.Float("playTime", r.playTime, 0, 1e9f);
  l.Int("retryCount", r.retryCount, 0, kMaxMoney);
  return l.changed();
}

int RecordLimits::Clamp(PlayerModel& r, const std::string& record) {
  Limiter l(record);
  l.Float("audioVolume", r.audioVolume, 0, 1);
  l.Int("gold", r.gold, 0, kMaxMoney);
  // Starts at 0, unlike the campaign's day, because a new profile has not started any day yet.
  l.Int("reachedDay", r.reachedDay, 0, kMaxDay);
  return l.changed();
}

int RecordLimits::Clamp(PlaygroundModel& r, const std::string& record) {
  Limiter l(record);
  l.Float("playerSpeed", r.playerSpeed, 2, Config::playerMaxSpeed);
  l.Float("playerStrength", r.playerStrength, 2, Config::playerMaxStrength);
  l.Int("playerKickTotal", r.playerKickTotal, 1, Config::playerMaxKickTotal);
  l.Items(r.stageItems);
  // Zero is allowed here and for the two settings below, while kicks start at 1.
  l.Int("totalZombiePreWave", r.totalZombiePreWave, 0, Config::playgroundMaxTotalZombie);
  l.Int("zombieDistance", r.zombieDistance, 0, kMaxZombieDistance);
  l.Int("waveInterval", r.waveInterval, 0, kMaxWaveInterval);
  return l.changed();
}
