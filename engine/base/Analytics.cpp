/*
 * Passes named events to one process-wide sink and provides a sink that appends them to a file as
 * JSON lines. Event reads the shared pointer that SetSink stores, and drops the event when it is
 * null. The file sink opens its file at the first event, not at construction, and keeps the
 * descriptor until it is destroyed.
 */
#include "engine/base/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "engine/base/FileOps.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so SetSink can assign through it.
AnalyticsSink*& CurrentSink() {
  static AnalyticsSink* sink = nullptr;
  return sink;
}

std::int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Analytics::Event(std::string name, const Params& params) {
  if (AnalyticsSink* sink = CurrentSink()) sink->Send(name, params);
}

void Analytics::SetSink(AnalyticsSink* sink) {
  CurrentSink() = sink;
}
AnalyticsSink* Analytics::Sink() {
  return CurrentSink();
}

// An empty clock is replaced by the system clock, so Send can call clock_ without a check.
FileAnalyticsSink::FileAnalyticsSink(const std::string& dataDir, Clock clock)
    : path_(dataDir + "/analytics.jsonl"), clock_(clock ? std::move(clock) : Clock(UnixSeconds)) {}

FileAnalyticsSink::~FileAnalyticsSink() {
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalyticsSink::Send(const std::string& name, const Params& params) {
  Json line = Json::object();
  line["t"] = clock_();
  line["event"] = name;
  Json p = Json::object();
  for (const auto& [key, value] : params) p[key] = value;
  line["params"] = std::move(p);
  const std::string text = DumpJson(line) + "\n";

  if (fd_ < 0) {
    // Never through a link, never a FIFO that would block the game.
    if (openFailed_) return;
    if (const int err = FileOps::OpenDataFile(path_, O_WRONLY | O_CREAT | O_APPEND, &fd_); err != 0) {
      fd_ = -1;
      // Never reset, so this sink does not try to open the file again.
      openFailed_ = true;
      Log::Info("analytics: could not open " + path_ + ": " + FileOps::ErrorText(err) +
                "; no analytics events are kept while the game runs");
      return;
    }
  }
  // O_APPEND puts each write at the end; a line is written in one call
  // unless the system accepts only part of it.
  if (const int err = PosixFileOps::Instance().Write(fd_, text); err != 0) {
    Log::Info("analytics: could not write to " + path_ + ": " + FileOps::ErrorText(err) + "; event " + name +
              " dropped");
  }
}

}  // namespace engine
