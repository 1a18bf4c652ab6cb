/*
 * Holds one optional slot per record and moves records between memory and the store as JSON text.
 * An accessor fills an empty slot on first use, so callers get a usable reference even before
 * Initialize. Loading parses into a separate record and touches the slot only once the outcome is
 * known. Parse tells its caller about dropped items through the shared lastParseTrimmed, so the
 * flag has to be read before the next Parse.
 */
#include "state/DO.h"

#include "engine/base/JsonRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "state/RecordLimits.h"
#include "state/SaveLoad.h"

using engine::Log;

std::optional<CampaignModel> DO::_campaignData;
std::optional<PlaygroundModel> DO::_playgroundData;
std::optional<PlayerModel> DO::_playerData;
bool DO::lastParseTrimmed = false;

PlayerModel& DO::Player() {
  if (!_playerData) _playerData = PlayerModel::New();
  return *_playerData;
}

CampaignModel& DO::Campaign() {
  // Creating a run also creates the player record when that slot is still empty.
  if (!_campaignData) _campaignData = CampaignModel::New(Player());
  return *_campaignData;
}

PlaygroundModel& DO::Playground() {
  if (!_playgroundData) _playgroundData = PlaygroundModel{};
  return *_playgroundData;
}

void DO::Reset() {
  // Destroys the records, so references obtained earlier from the accessors must not be used
  // afterwards. Loading and NewCampaign instead assign into a filled slot: references stay valid
  // but show the new values.
  _campaignData.reset();
  _playgroundData.reset();
  _playerData.reset();
  lastParseTrimmed = false;
}

std::string DO::ToJson(const PlayerModel& r) {
  return engine::ToJsonText(r);
}
std::string DO::ToJson(const CampaignModel& r) {
  return engine::ToJsonText(r);
}
std::string DO::ToJson(const PlaygroundModel& r) {
  return engine::ToJsonText(r);
}

// Missing keys keep the defaults of a new record; extra keys are ignored;
// numbers are brought into their ranges (RecordLimits).
bool DO::Parse(const std::string& text, PlayerModel& out, std::string* error) {
  // Reading goes into a local record, so `out` is unchanged when the text does not parse.
  PlayerModel r = PlayerModel::New();
  // Cleared before parsing, so a failed parse cannot leave the answer of an earlier one behind.
  lastParseTrimmed = false;
  if (!engine::FromJsonText(text, r, error)) return false;
  // Asked before Clamp, while the record still holds all that was read.
  lastParseTrimmed = RecordLimits::TooManyItems(r);
  RecordLimits::Clamp(r);
  out = std::move(r);
  return true;
}
bool DO::Parse(const std::string& text, CampaignModel& out, std::string* error) {
  // Missing keys take their values from a new run for the player in memory: a text without
  // "playerName" gets that player's name.
  CampaignModel r = CampaignModel::New(Player());
  lastParseTrimmed = false;
  if (!engine::FromJsonText(text, r, error)) return false;
  lastParseTrimmed = RecordLimits::TooManyItems(r);
  RecordLimits::Clamp(r);
  out = std::move(r);
  return true;
}
bool DO::Parse(const std::string& text, PlaygroundModel& out, std::string* error) {
  PlaygroundModel r;
  lastParseTrimmed = false;
  if (!engine::FromJsonText(text, r, error)) return false;
  lastParseTrimmed = RecordLimits::TooManyItems(r);
  RecordLimits::Clamp(r);
  out = std::move(r);
  return true;
}

namespace {

// Keeps a text that did not parse aside, so that nothing saved is lost.
void KeepDamaged(const std::string& key, const std::string& text, const std::string& why) {
  const std::string aside = SaveLoad::KeepDamaged(key, text);
  Log::Info("stored \"" + key + "\" record is damaged (" + why + "); kept as \"" + aside +
            "\", starting from a fresh record");
}

// Reading drops the placed items past what the street holds: the stored text
// is kept aside whole first, so that nothing saved is lost at the next save.
void KeepWholeIfTrimmed(const std::string& key, const std::string& text) {
  if (!DO::lastParseTrimmed) return;
  const std::string aside = SaveLoad::KeepDamaged(key, text);
  Log::Info("stored \"" + key + "\" record held more than the game reads; kept whole as \"" + aside + "\"");
}

// Without a stored text the slot is left alone and its accessor supplies the defaults later.
// `fresh` is used only when the text is damaged.
template <class R>
void LoadInto(const std::string& key, std::optional<R>& slot, R fresh) {
  std::optional<std::string> text = SaveLoad::LoadString(key);
  if (!text) return;
  R record;
  std::string error;
  if (DO::Parse(*text, record, &error)) {
    // Must follow the Parse above directly, because it relies on the flag that call set.
    KeepWholeIfTrimmed(key, *text);
    slot = std::move(record);
  } else {
    KeepDamaged(key, *text, error);
    slot = std::move(fresh);
  }
}

}  // namespace

void DO::Initialize() {
  if (engine::Prefs::Global().HasKey("Playground") &&
      !engine::Prefs::Global().GetString("Playground").empty())
    Log::Info("不为空");
  LoadInto("Playground", _playgroundData, PlaygroundModel{});
  LoadInto("Campaign", _campaignData, CampaignModel::New(Player()));
  LoadInto("Player", _playerData, PlayerModel::New());
}

void DO::NewCampaign() {
  // Until the next SaveCampaign the store holds no run, so a ReLoadCampaign in between keeps the
  // one made here.
  SaveLoad::DeleteString("Campaign");
  _campaignData = CampaignModel::New(Player());
}

void DO::SaveCampaign() {
  // Going through the accessor means that saving with an empty slot writes a fresh record.
  SaveLoad::SaveString("Campaign", ToJson(Campaign()));
}
void DO::SavePlayer() {
  SaveLoad::SaveString("Player", ToJson(Player()));
}
void DO::SavePlayground() {
  SaveLoad::SaveString("Playground", ToJson(Playground()));
}

void DO::ReLoadCampaign() {
  std::optional<std::string> text = SaveLoad::LoadString("Campaign");
  if (!text) {
    Log::Info("no stored campaign to reload; keeping the campaign in memory");
    // Called only for its side effect: it fills an empty slot, so callers can read a campaign
    // afterwards.
    Campaign();
    return;
  }
  CampaignModel record;
  std::string error;
  if (!Parse(*text, record, &error)) {
    KeepDamaged("Campaign", *text, error);
    _campaignData = CampaignModel::New(Player());
    return;
  }
  KeepWholeIfTrimmed("Campaign", *text);
  _campaignData = std::move(record);
  Log::Info(std::to_string(_campaignData->day));
}
