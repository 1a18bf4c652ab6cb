#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/FileOps.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  std::uint64_t fileBytes = 0;  // in the file so far, for its rotation
  bool echo = true;
  Log::Capture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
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

}  // namespace

void Log::Info(std::string_view line) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo) WriteLine(stderr, line);
  if (s.file != nullptr) {
    s.fileBytes += WriteLine(s.file, line);
    RotateIfFull(s);
  }
  if (s.capture != nullptr) {
    try {
      s.capture->lines_.emplace_back(line);
    } catch (...) {
      // Out of memory while capturing for a test: drop the line.
    }
  }
}

bool Log::SetFile(const std::string& path) {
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
  if (s.capture == this) s.capture = previous_;
}

bool Log::Capture::Contains(std::string_view part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
