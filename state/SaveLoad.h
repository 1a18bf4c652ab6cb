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
  /// Deletes the key when present, logging "<key>  删除数据"; silent otherwise.
  static void DeleteString(const std::string& identify);
};
