#pragma once
// Plain-line log of the engine and the game.
//
// Every line goes to stderr (unless echo is off), to the log file once one is
// set, and to the innermost live Log::Capture. Lines carry no level prefix:
// the text says what happened. Safe to call from any thread.
//
// A message logged again and again is written once: lines that follow it
// with the same text but for their numbers ("entry 7 has no name", "entry 8
// has no name", ...) are held back and counted, and one line sums them up
// when a different message comes, at Flush() (the log file's close, the
// process's exit) and at least every kRepeatSummarySeconds:
//
//   … and 999,999 more like it (the last: entry 1000006 has no name)
//
// A single held line is written as it was.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Writes one line (a newline is added). Never throws.
  static void Info(std::string_view line);
  // Writes the summary of the lines held back, if any, and starts afresh.
  static void Flush();

  // Longest a run of one message goes without its summary.
  static constexpr int kRepeatSummarySeconds = 10;

  // Size at which the log file is rotated: it becomes <path>.1 (replacing the
  // one before) and a new file starts, so the log keeps at most about twice
  // this. Lines longer than 2,000 bytes are cut, ending in " [cut]".
  static constexpr unsigned long long kMaxFileBytes = 4ull << 20;

  // Appends all later lines to `path` (opened once, flushed after each line;
  // never through a link, and only a regular file). Replaces a file set
  // before. Returns false (and says why on stderr) when the file cannot be
  // opened; logging to stderr goes on.
  static bool SetFile(const std::string& path);
  // Stops writing to the log file, if any.
  static void CloseFile();

  // Turns the copy on stderr on (default) or off.
  static void SetEcho(bool on);

  // Collects every line written while it lives. For tests. When captures are
  // nested, only the innermost one collects. Its start and end flush the
  // repeats held back (see Flush).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some captured line contains `part`.
    bool Contains(std::string_view part) const;
    void Clear() { lines_.clear(); }
    // Takes one written line (the log calls it). Never throws.
    void Take(std::string_view line) noexcept;

   private:
    friend class Log;
    std::vector<std::string> lines_;
    Capture* previous_ = nullptr;
  };
};

}  // namespace engine
