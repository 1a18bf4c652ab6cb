#pragma once
// Input scripts and recorded sessions: JSON lines, one device event on each,
// at a frame of the run (frames count from 0, the first frame of the first
// screen). The events go into the game the way the window's devices do
// (engine::Input::Feed), in file order, at the start of their frame.
//
//   {"frame": 0, "event": "key", "key": "Return", "down": true}
//   {"frame": 9, "event": "padButton", "button": "South", "down": true}
//   {"frame": 9, "event": "padAxis", "axis": "LeftX", "value": 0.9}
//   {"frame": 30, "event": "finger", "id": 1, "x": 0.5, "y": 0.5, "phase": "down"}
//
// and, as recordings write them: "mouse" (button left, right or middle, x, y,
// phase down, move or up), "wheel" (notches, x, y), "text" (text),
// "padRemoved", "focusLost", "time" (dt: the frame's seconds) and one
// "session" line (seed, screen) at the top. x and y are fractions 0..1 of the
// game view; "pad" (the pad's number, default 0) and "repeat" (a held key's
// repeat, default false) are optional. README.md lists every field.
//
// A line that cannot be read is logged with its number and skipped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonUtil.h"
#include "engine/input/InputEvent.h"

namespace app {

class InputScript {
 public:
  /// Reads a script file; false with a one-line reason when it cannot be read at all (errno
  /// set), or when it is a recording (it has frame times) with a frame past its own length
  /// (errno 0; the reason names the line).
  bool Load(const std::string& path, std::string* error);
  /// Reads script text; `name` names it in log lines.
  void Parse(std::string_view text, const std::string& name);

  /// The events of a frame, in file order (empty for a frame without any).
  const std::vector<engine::InputEvent>& EventsAt(uint64_t frame) const;
  /// The recorded length of a frame in seconds, when the script has it.
  std::optional<float> FrameTime(uint64_t frame) const;
  /// The last frame the script says anything about; -1 for an empty script.
  int64_t lastFrame() const { return lastFrame_; }
  /// From the session line of a recording.
  std::optional<uint64_t> seed() const { return seed_; }
  const std::string& screen() const { return screen_; }
  int skippedLines() const { return skipped_; }

  // ---- writing (the recorder) ----
  static std::string SessionLine(uint64_t seed, const std::string& screen);
  static std::string TimeLine(uint64_t frame, float seconds);
  static std::string EventLine(uint64_t frame, const engine::InputEvent& e);

  /// One event line's event; false with the reason for anything else.
  static bool ParseEvent(const engine::Json& line, engine::InputEvent& out, std::string& why);

 private:
  std::map<uint64_t, std::vector<engine::InputEvent>> events_;
  std::map<uint64_t, float> times_;
  std::optional<uint64_t> seed_;
  std::string screen_;
  int64_t lastFrame_ = -1;
  int lastFrameLine_ = 0;  // the line that named lastFrame_
  int skipped_ = 0;
};

}  // namespace app
