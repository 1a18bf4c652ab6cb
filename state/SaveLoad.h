#pragma once
// Text under a key in the preference store, with one log line per action.
#include <optional>
#include <string>

class SaveLoad {
 public:
  /// Logs "<key>  保存数据", stores `content` under `identify` and writes the store to disk.
  static void SaveString(const std::string& identify, const std::string& content);
  /// The text under `identify`, logging "<key>  读取数据"; none (and no log) when absent or empty.
  static std::optional<std::string> LoadString(const std::string& identify);
  /// Keeps a stored text that did not read under a key of its own, "<key>.damaged",
  /// else the first of "<key>.damaged-2", "-3", ... that is free or holds this very
  /// text, so no damaged copy is ever overwritten. Saves it; returns the key used.
  static std::string KeepDamaged(const std::string& identify, const std::string& content);
  /// Deletes the key when present, logging "<key>  删除数据"; silent otherwise.
  static void DeleteString(const std::string& identify);
};
