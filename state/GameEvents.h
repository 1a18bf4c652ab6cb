#pragma once
// Machine-readable game events (`--events FILE`): one JSON object per line,
// each with the game time, e.g.
//   {"t":12.34,"event":"waveStarted","wave":2,"waveTotal":3,"minZombiePreWave":4,"zombieTotal":9}
// Tests and players' bug reports read it. Without a file nothing is written.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/JsonUtil.h"

class GameEvents {
 public:
  /// Starts writing to `path` (truncated). False, with a log line, when it cannot be opened.
  static bool Open(const std::string& path);
  /// Stops writing. False when a write to the file failed (a full disk), with a log line then.
  static bool Close();
  static bool enabled();

  /// Writes one event with the current game time and the given fields.
  static void Emit(const std::string& event, engine::Json fields = engine::Json::object());

  /// Keeps the lines in memory instead (tests); `lines()` returns them.
  static void CaptureInMemory(bool on);
  static const std::vector<std::string>& lines();
};
