#pragma once
// Game events with key-value parameters, handed to a replaceable sink.
// Without a sink, events are dropped. Single-threaded.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/JsonUtil.h"

namespace engine {

class AnalyticsSink {
 public:
  /// Name and value pairs; a value keeps its JSON type (a day is a number, an id a string).
  using Params = std::vector<std::pair<std::string, Json>>;
  virtual ~AnalyticsSink() = default;
  virtual void Send(const std::string& name, const Params& params) = 0;
};

class Analytics {
 public:
  using Params = AnalyticsSink::Params;

  // Forwards the event to the current sink, if any.
  static void Event(std::string name, const Params& params);
  // Not owned; must outlive its use. nullptr drops events.
  static void SetSink(AnalyticsSink* sink);
  static AnalyticsSink* Sink();
};

// Appends one JSON line per event to <dataDir>/analytics.jsonl:
//   {"t":<unix seconds>,"event":"CampaignBuy","params":{"item":"M686"}}
// Parameters keep their order; a repeated name keeps its first place and the
// last value. A failed write is logged; the game goes on.
class FileAnalyticsSink : public AnalyticsSink {
 public:
  using Clock = std::function<std::int64_t()>;  // unix seconds
  explicit FileAnalyticsSink(const std::string& dataDir, Clock clock = {});
  ~FileAnalyticsSink() override;
  FileAnalyticsSink(const FileAnalyticsSink&) = delete;
  FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

  void Send(const std::string& name, const Params& params) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Clock clock_;
  int fd_ = -1;
  bool openFailed_ = false;  // said once; later events are dropped quietly
};

// Keeps events in memory, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  struct Record {
    std::string name;
    Params params;
  };
  void Send(const std::string& name, const Params& params) override { events.push_back({name, params}); }
  std::vector<Record> events;
};

}  // namespace engine
