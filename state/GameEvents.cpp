/*
 * Turns each event into one JSON line and hands it to two independent outputs, an open file and a
 * list in memory. Emit returns early when neither is on. A failed write is remembered in
 * g_writeFailed until Close reports it.
 */
#include "state/GameEvents.h"

#include "engine/base/Log.h"
#include "engine/scene/Time.h"

namespace {
std::FILE* g_file = nullptr;
std::string g_path;
bool g_writeFailed = false;
bool g_memory = false;
std::vector<std::string> g_lines;
}  // namespace

bool GameEvents::Open(const std::string& path) {
  // Ends an earlier file first, as its handle would be lost when g_file is overwritten.
  Close();
  g_file = std::fopen(path.c_str(), "w");
  g_path = path;
  g_writeFailed = false;
  if (!g_file) {
    engine::Log::Info("events: could not open " + path + " for writing; no events will be written");
    return false;
  }
  return true;
}

bool GameEvents::Close() {
  if (g_file && std::fclose(g_file) != 0) g_writeFailed = true;
  g_file = nullptr;
  const bool ok = !g_writeFailed;
  g_writeFailed = false;
  return ok;
}

bool GameEvents::enabled() {
  return g_file != nullptr || g_memory;
}

void GameEvents::CaptureInMemory(bool on) {
  g_memory = on;
  // Clears the list when switching off too, so read lines() before that.
  g_lines.clear();
}

const std::vector<std::string>& GameEvents::lines() {
  return g_lines;
}

void GameEvents::Emit(const std::string& event, engine::Json fields) {
  if (!enabled()) return;
  engine::Json line = engine::Json::object();
  line["t"] = engine::JsonFloat(static_cast<float>(engine::Time::time()));
  line["event"] = event;
  // Copied last, so a field named "t" or "event" replaces the standard value.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = engine::DumpJson(line);
  if (g_memory) g_lines.push_back(text);
  if (g_file) {
    std::fputs(text.c_str(), g_file);
    std::fputc('\n', g_file);
    // Flushing each line keeps earlier events in the file if the game crashes; the flag limits the
    // log to one message.
    if (std::fflush(g_file) != 0 && !g_writeFailed) {
      g_writeFailed = true;
      engine::Log::Info("events: could not write to " + g_path + "; later events are lost");
    }
  }
}
