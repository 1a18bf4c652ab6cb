#pragma once
// The game events a test captured in memory (GameEvents::CaptureInMemory),
// picked by name, oldest first.
#include <string>
#include <vector>

#include "engine/base/JsonUtil.h"
#include "state/GameEvents.h"

inline std::vector<engine::Json> CapturedEvents(const std::string& name) {
  std::vector<engine::Json> out;
  for (const std::string& line : GameEvents::lines()) {
    engine::Json j = engine::Json::parse(line);
    if (j["event"] == name) out.push_back(j);
  }
  return out;
}
