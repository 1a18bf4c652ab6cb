/*
 * Keeps a JSON record in the global preferences of the capped placements already paid, stamped
 * with the campaign's guid and day. Allows and Record both read it through PaidToday, which gives
 * an empty object once the stamp differs from the current campaign or day, so the cap lifts
 * without a reset step. Record then writes the whole record back under the current stamp.
 */
#include "screens/RewardedVideoCap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "state/DO.h"

using namespace engine;

namespace {

constexpr const char* kKey = "RewardedVideos";
constexpr std::array<const char*, 3> kCapped = {"WatchVidoGetBalance", "WatchVidoGetGold",
                                                "WatchVidoGetGold2"};

// The placements paid on the current campaign day, from the store; empty when the
// stored value belongs to another campaign or day, or does not read.
Json PaidToday() {
  const std::string text = Prefs::Global().GetString(kKey, "");
  const CampaignModel& c = DO::Campaign();
  if (text.empty()) return Json::object();
  Json stored;
  if (!ParseJson(text, stored, nullptr) || !stored.is_object() || !stored.contains("paid") ||
      !stored["paid"].is_object() || !stored.contains("campaign") || !stored.contains("day")) {
    Log::Info("rewarded videos: the stored day record does not read; counting from none");
    return Json::object();
  }
  const Json& campaign = stored["campaign"];
  const Json& day = stored["day"];
  // Guid and day must both match: day 3 of a new campaign does not inherit what day 3 of the last
  // one paid.
  if (!campaign.is_string() || campaign.get<std::string>() != c.campaignGuid || !day.is_number_integer() ||
      day.get<int>() != c.day)
    return Json::object();
  return stored["paid"];
}

}  // namespace

bool RewardedVideoCap::IsCapped(const std::string& placement) {
  for (const char* name : kCapped)
    if (placement == name) return true;
  return false;
}

bool RewardedVideoCap::Allows(const std::string& placement) {
  if (!IsCapped(placement)) return true;
  const Json paid = PaidToday();
  const auto it = paid.find(placement);
  // A missing or non-integer count reads as not yet paid; a stored 1 refuses.
  return it == paid.end() || !it->is_number_integer() || it->get<int>() < 1;
}

void RewardedVideoCap::Record(const std::string& placement) {
  if (!IsCapped(placement)) return;
  Json paid = PaidToday();
  const auto it = paid.find(placement);
  // The stored count is outside input: any integer, held at the largest int rather than overflowing.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  std::int64_t before = 0;
  // Tested before is_number_integer, which also accepts unsigned values: one too large for int64
  // must be capped before it is read as signed.
  if (it != paid.end() && it->is_number_unsigned()) {
    before = it->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax) ? kMax : it->get<std::int64_t>();
  } else if (it != paid.end() && it->is_number_integer()) {
    before = std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, kMax);
  }
  // A first view stores 1. At kMax the sum still fits in 64 bits and min brings it back to kMax.
  paid[placement] = std::min(before + 1, kMax);
  const CampaignModel& c = DO::Campaign();
  Json stored = {{"campaign", c.campaignGuid}, {"day", c.day}, {"paid", paid}};
  Prefs::Global().SetString(kKey, stored.dump());
  Prefs::Global().Save();
}
