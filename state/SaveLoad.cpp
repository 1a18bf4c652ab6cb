/*
 * Reads, writes and deletes texts in the process-wide preference store. Each change ends in a Save
 * of the whole store, so memory and disk are brought together call by call. A damaged text is kept
 * through the same path as a normal save, so it also emits recordSaved, under its new key.
 */
#include "state/SaveLoad.h"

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
  if (!prefs.HasKey(identify)) return std::nullopt;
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
