#include "state/SaveLoad.h"

#include <variant>

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "state/GameEvents.h"

using engine::Log;
using engine::Prefs;

void SaveLoad::SaveString(const std::string& identify, const std::string& content) {
  Log::Info(identify + "  保存数据");
  Prefs& prefs = Prefs::Global();
  prefs.SetString(identify, content);
  prefs.Save();  // a failed write is logged by the store; the value stays in memory
  GameEvents::Emit("recordSaved", {{"key", identify}});
}

std::optional<std::string> SaveLoad::LoadString(const std::string& identify) {
  Prefs& prefs = Prefs::Global();
  const std::optional<Prefs::Value> stored = prefs.Get(identify);
  if (!stored) return std::nullopt;
  if (!std::holds_alternative<std::string>(*stored)) {
    // A record is text: a number here (hand-edited, or another program's) would be replaced unseen by
    // the next save of the record, so it is kept aside first, as a damaged record is.
    const std::string held = std::holds_alternative<int>(*stored)
                                 ? "{\"int\": " + std::to_string(std::get<int>(*stored)) + "}"
                                 : "{\"float\": " + engine::FloatText(std::get<float>(*stored)) + "}";
    const std::string aside = KeepDamaged(identify, held);
    Log::Info("stored \"" + identify + "\" is a number, not a record (" + held + "); kept as \"" + aside +
              "\", starting from a fresh record");
    return std::nullopt;
  }
  std::string text = prefs.GetString(identify);
  if (text.empty()) return std::nullopt;
  Log::Info(identify + "  读取数据");
  return text;
}

std::string SaveLoad::KeepDamaged(const std::string& identify, const std::string& content) {
  Prefs& prefs = Prefs::Global();
  std::string aside = identify + ".damaged";
  // If "Campaign.damaged" holds another text and "Campaign.damaged-2" is free, one pass picks the
  // latter.
  for (int n = 2; prefs.HasKey(aside) && prefs.GetString(aside) != content; ++n)
    aside = identify + ".damaged-" + std::to_string(n);
  SaveString(aside, content);
  return aside;
}

void SaveLoad::DeleteString(const std::string& identify) {
  Prefs& prefs = Prefs::Global();
  if (!prefs.HasKey(identify)) return;
  prefs.DeleteKey(identify);
  Log::Info(identify + "  删除数据");
  prefs.Save();
}
