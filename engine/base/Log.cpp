#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/FileOps.h"

namespace engine {
namespace {

// A run of lines of one shape: the first is written, the rest counted.
struct Repeats {
  std::string shape;       // the first line with its digits masked; "" before any line
  std::string last;        // the latest line held back
  std::uint64_t held = 0;  // lines held back since the run (or its last summary) began
  std::chrono::steady_clock::time_point since;
};

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::uint64_t fileBytes = 0;  // in the file so far, for its rotation
  bool echo = true;
  Log::Capture* capture = nullptr;
  Repeats repeats;
  ~LogState();
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

// Lines of one message with other numbers in it ("entry 7 has no name") are
// the same message: the shape masks every run of digits.
std::string Shape(std::string_view line) {
  std::string shape;
  shape.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(line[i]))) {
      if (shape.empty() || shape.back() != '#') shape += '#';
    } else {
      shape += line[i];
    }
  }
  return shape;
}

// 1234567 -> "1,234,567".
std::string Count(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A line longer than this is cut (a hand-edited value can be megabytes long).
constexpr std::size_t kMaxLineBytes = 2000;

// Writes the line; the bytes written.
std::size_t WriteLine(std::FILE* out, std::string_view line) {
  const bool cut = line.size() > kMaxLineBytes;
  if (cut) {
    std::size_t end = kMaxLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;  // a whole character
    line = line.substr(0, end);
  }
  std::fwrite(line.data(), 1, line.size(), out);
  if (cut) std::fputs(" [cut]", out);
  std::fputc('\n', out);
  std::fflush(out);
  return line.size() + (cut ? 7 : 1);
}

// The log file for appending: never through a link, never a FIFO or a device.
std::FILE* OpenLogFile(const std::string& path, std::uint64_t& size, int& err) {
  int fd = -1;
  err = FileOps::OpenDataFile(path, O_WRONLY | O_CREAT | O_APPEND, &fd);
  if (err != 0) return nullptr;
  struct stat st {};
  size = ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  std::FILE* file = ::fdopen(fd, "a");
  if (file == nullptr) {
    err = errno;
    ::close(fd);
  }
  return file;
}

// Past kMaxFileBytes the file becomes <path>.1 (replacing an older one) and a
// new file starts. Called with the state locked.
void RotateIfFull(LogState& s) {
  if (s.file == nullptr || s.fileBytes < Log::kMaxFileBytes) return;
  std::fclose(s.file);
  s.file = nullptr;
  const std::string old = s.path + ".1";
  if (std::rename(s.path.c_str(), old.c_str()) != 0) {
    std::fprintf(stderr, "log: could not move the full %s aside: %s; logging to it stops\n", s.path.c_str(),
                 std::strerror(errno));
    return;
  }
  int err = 0;
  s.file = OpenLogFile(s.path, s.fileBytes, err);
  if (s.file == nullptr)
    std::fprintf(stderr, "log: could not start a new %s: %s\n", s.path.c_str(),
                 FileOps::ErrorText(err).c_str());
}

// Writes one line everywhere it goes. Called with the state locked.
void Emit(LogState& s, std::string_view line) {
  if (s.echo) WriteLine(stderr, line);
  if (s.file != nullptr) {
    s.fileBytes += WriteLine(s.file, line);
    RotateIfFull(s);
  }
  if (s.capture != nullptr) s.capture->Take(line);
}

// Writes what the current run held back: one held line as it was, more as
// a count with the latest of them. Called with the state locked.
void Summarise(LogState& s, const char* tail) {
  Repeats& r = s.repeats;
  if (r.held == 1) {
    Emit(s, r.last);
  } else if (r.held > 1) {
    Emit(s, "\u2026 and " + Count(r.held) + " more like it" + tail + " (the last: " + r.last + ")");
  }
  r.held = 0;
  r.last.clear();
}

LogState::~LogState() {
  std::lock_guard<std::mutex> lock(mutex);
  capture = nullptr;
  Summarise(*this, "");
}

}  // namespace

void Log::Info(std::string_view line) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Repeats& r = s.repeats;
  const auto now = std::chrono::steady_clock::now();
  std::string shape = Shape(line);
  if (!r.shape.empty() && shape == r.shape) {
    // The same message again: counted, and summarised at least every kRepeatSummarySeconds.
    try {
      r.last.assign(line.substr(0, kMaxLineBytes + 1));
    } catch (...) {
      r.last.clear();
    }
    ++r.held;
    if (now - r.since >= std::chrono::seconds(kRepeatSummarySeconds)) {
      Summarise(s, " so far");
      r.since = now;
    }
    return;
  }
  Summarise(s, "");
  r.shape = std::move(shape);
  r.since = now;
  Emit(s, line);
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Summarise(s, "");
  s.repeats.shape.clear();
}

bool Log::SetFile(const std::string& path) {
  Flush();
  std::uint64_t size = 0;
  int err = 0;
  std::FILE* file = OpenLogFile(path, size, err);
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (file == nullptr) {
    std::fprintf(stderr, "log: could not open %s: %s\n", path.c_str(), FileOps::ErrorText(err).c_str());
    return false;
  }
  if (s.file != nullptr) std::fclose(s.file);
  s.file = file;
  s.path = path;
  s.fileBytes = size;
  RotateIfFull(s);
  return true;
}

void Log::CloseFile() {
  Flush();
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
  Flush();  // what came before is summed up where it went, not here
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  previous_ = s.capture;
  s.capture = this;
}

Log::Capture::~Capture() {
  Flush();
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.capture == this) s.capture = previous_;
}

void Log::Capture::Take(std::string_view line) noexcept {
  try {
    lines_.emplace_back(line);
  } catch (...) {
    // Out of memory while capturing for a test: drop the line.
  }
}

bool Log::Capture::Contains(std::string_view part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
