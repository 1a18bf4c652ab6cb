/*
 * Hands each line, under one mutex, to up to three destinations: stderr, the log file and the
 * innermost capture. Their settings sit in a single LogState, and each function that touches it
 * takes the lock first. The mutex is not recursive, so nothing that runs while it is held may call
 * Log::Info.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool echo = true;
  Log::Capture* capture = nullptr;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

void WriteLine(std::FILE* out, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace

void Log::Info(std::string_view line) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo) WriteLine(stderr, line);
  if (s.file != nullptr) WriteLine(s.file, line);
  if (s.capture != nullptr) {
    try {
      s.capture->lines_.emplace_back(line);
    } catch (...) {
      // Out of memory while capturing for a test: drop the line.
    }
  }
}

bool Log::SetFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "ae");
  // Saved at once, before later calls can overwrite errno.
  const int err = errno;
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (file == nullptr) {
    // Log::Info would lock the held mutex again. A file set before stays in use.
    std::fprintf(stderr, "log: could not open %s: %s\n", path.c_str(), std::strerror(err));
    return false;
  }
  if (s.file != nullptr) std::fclose(s.file);
  s.file = file;
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetEcho(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = on;
}

Log::Capture::Capture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  previous_ = s.capture;
  s.capture = this;
}

Log::Capture::~Capture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Captures must end in reverse order of creation, because an inner one's previous_ still points
  // to the outer.
  if (s.capture == this) s.capture = previous_;
}

bool Log::Capture::Contains(std::string_view part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
