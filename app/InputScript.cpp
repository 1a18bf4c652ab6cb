/*
 * Turns JSON lines into input events and frame lengths, and events back into lines. Load reads a
 * file and hands its text to Parse, which sorts the lines into events_ and times_ by frame number;
 * a player then asks EventsAt and FrameTime for one frame at a time. ParseEvent and EventLine are
 * the two directions of one format, so a field changed in one must change in the other. A bad line
 * is logged, counted and passed over, while Load fails only for an unreadable file or a recording
 * with a frame beyond its length.
 */
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/Letterbox.h"

namespace app {

using engine::InputEvent;
using engine::Json;
using T = InputEvent::Type;

namespace {

// Positions are multiplied by these when read and divided by them when written, so a script does
// not depend on the reference size: x 0.5 is half of kViewW.
constexpr double kViewW = engine::Letterbox::kReferenceWidth;
constexpr double kViewH = engine::Letterbox::kReferenceHeight;

// Ids -2 and -3 are the pair ParseEvent gives to "right" and "middle"; any other id is written as
// "left".
const char* MouseButtonName(int pointerId) {
  return pointerId == -2 ? "right" : pointerId == -3 ? "middle" : "left";
}

const char* PhaseName(T type) {
  return type == T::PointerDown ? "down" : type == T::PointerUp ? "up" : "move";
}

// On failure this and the helpers below put a reason in why, which ends up in the log line, and
// leave out as it was.
bool Number(const Json& line, const char* key, double& out, std::string& why) {
  auto it = line.find(key);
  if (it == line.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
    why = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool Text(const Json& line, const char* key, std::string& out, std::string& why) {
  auto it = line.find(key);
  if (it == line.end() || !it->is_string()) {
    why = std::string("\"") + key + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool Down(const Json& line, bool& out, std::string& why) {
  auto it = line.find("down");
  if (it == line.end() || !it->is_boolean()) {
    why = "\"down\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool Phase(const Json& line, T& out, std::string& why) {
  std::string phase;
  if (!Text(line, "phase", phase, why)) return false;
  if (phase == "down") {
    out = T::PointerDown;
  } else if (phase == "move") {
    out = T::PointerMove;
  } else if (phase == "up") {
    out = T::PointerUp;
  } else {
    why = "\"phase\" must be down, move or up";
    return false;
  }
  return true;
}

// Fractions are not clamped: x 1.5 lands half a view width past the right edge.
bool Position(const Json& line, engine::Vec2& out, std::string& why) {
  double x = 0, y = 0;
  if (!Number(line, "x", x, why) || !Number(line, "y", y, why)) return false;
  out = {static_cast<float>(x * kViewW), static_cast<float>(y * kViewH)};
  return true;
}

// A missing or non-integer "pad" means pad 0; it does not reject the line.
int Pad(const Json& line) {
  auto it = line.find("pad");
  return it != line.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Parse(text.str(), path);
  // A recording has a time line for every frame it played, so a frame past
  // that many is a damaged (or hand-made) line that would keep the replay
  // running for ever, waiting for it.
  if (!times_.empty() && lastFrame_ > static_cast<int64_t>(times_.size())) {
    if (error) {
      *error = path + ":" + std::to_string(lastFrameLine_) + ": frame " + std::to_string(lastFrame_) +
               " is past the recording's own " + std::to_string(times_.size()) +
               " frames; it cannot be played";
    }
    // The file itself was read, so an errno left over from earlier would make this refusal look
    // like a read failure.
    errno = 0;
    return false;
  }
  return true;
}

// Adds to what is already held: events of a known frame are appended, while a repeated time line
// or session field replaces the earlier one. Blank lines are not counted as skipped but still
// advance the line number, so logged numbers match the file.
void InputScript::Parse(std::string_view text, const std::string& name) {
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then becomes size + 1,
    // which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Files with CRLF line ends leave a '\r' here once the text is split at '\n'.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
    auto skip = [&](const std::string& why) {
      ++skipped_;
      engine::Log::Info("input script " + name + ":" + std::to_string(number) + ": " + why +
                        "; line skipped");
    };
    Json line;
    std::string error;
    if (!engine::ParseJson(raw, line, &error) || !line.is_object()) {
      skip("not a JSON object");
      continue;
    }
    std::string kind;
    if (!Text(line, "event", kind, error)) {
      skip(error);
      continue;
    }
    // Handled before the frame check because a session line has no frame. A seed or screen of the
    // wrong type is ignored without counting the line as skipped.
    if (kind == "session") {
      if (auto s = line.find("seed"); s != line.end() && s->is_number_unsigned()) seed_ = s->get<uint64_t>();
      if (auto s = line.find("screen"); s != line.end() && s->is_string()) screen_ = s->get<std::string>();
      continue;
    }
    auto f = line.find("frame");
    // The JSON parser stores whole numbers from 0 up as unsigned, so this one test turns away -1,
    // 2.5 and "3" alike.
    if (f == line.end() || !f->is_number_unsigned()) {
      skip("\"frame\" must be a whole number from 0 up");
      continue;
    }
    const uint64_t frame = f->get<uint64_t>();
    if (kind == "time") {
      double dt = 0;
      if (!Number(line, "dt", dt, error) || dt < 0) {
        // Number fills error when it fails, so an empty error here means dt was read but is below
        // 0.
        skip(error.empty() ? "\"dt\" must not be negative" : error);
        continue;
      }
      times_[frame] = static_cast<float>(dt);
    } else {
      InputEvent e;
      if (!ParseEvent(line, e, error)) {
        skip(error);
        continue;
      }
      events_[frame].push_back(std::move(e));
    }
    // Only accepted lines get this far, so a skipped line cannot make Load refuse the script. The
    // strict comparison keeps the number of the first line that named the highest frame.
    if (static_cast<int64_t>(frame) > lastFrame_) {
      lastFrame_ = static_cast<int64_t>(frame);
      lastFrameLine_ = number;
    }
  }
}

// Reads "event" again because it is a static entry point that works without Parse. e is assigned
// only once every check has passed, so a false return leaves it untouched. "time" and "session"
// are not device events and end at the "no event kind" reason.
bool InputScript::ParseEvent(const Json& line, InputEvent& e, std::string& why) {
  std::string kind;
  if (!Text(line, "event", kind, why)) return false;
  if (kind == "key") {
    std::string name;
    bool down = false;
    if (!Text(line, "key", name, why) || !Down(line, down, why)) return false;
    const std::optional<engine::Key> key = engine::KeyFromName(name);
    if (!key) {
      why = "no key named \"" + name + "\"";
      return false;
    }
    const auto repeat = line.find("repeat");
    // A "repeat" that is missing or not a boolean counts as false, and on a key-up line it is not
    // looked at.
    e = down ? InputEvent::KeyDownEvent(*key,
                                        repeat != line.end() && repeat->is_boolean() && repeat->get<bool>())
             : InputEvent::KeyUpEvent(*key);
    return true;
  }
  if (kind == "padButton") {
    std::string name;
    bool down = false;
    if (!Text(line, "button", name, why) || !Down(line, down, why)) return false;
    const auto button = engine::GamepadButtonFromName(name);
    if (!button) {
      why = "no pad button named \"" + name + "\"";
      return false;
    }
    e = InputEvent::GamepadButtonEvent(Pad(line), *button, down);
    return true;
  }
  if (kind == "padAxis") {
    std::string name;
    double value = 0;
    if (!Text(line, "axis", name, why) || !Number(line, "value", value, why)) return false;
    const auto axis = engine::GamepadAxisFromName(name);
    if (!axis) {
      why = "no pad axis named \"" + name + "\"";
      return false;
    }
    e = InputEvent::GamepadAxisEvent(Pad(line), *axis, static_cast<float>(value));
    return true;
  }
  if (kind == "finger" || kind == "mouse") {
    T phase = T::PointerDown;
    engine::Vec2 at;
    if (!Phase(line, phase, why) || !Position(line, at, why)) return false;
    // The mouse keeps this id for "left" and also when "button" is missing or not a string; only
    // an unknown button name is an error.
    int id = engine::kMousePointer;
    if (kind == "finger") {
      auto it = line.find("id");
      // Finger ids start at 0, which keeps them apart from the negative ids -2 and -3 of the mouse
      // buttons.
      if (it == line.end() || !it->is_number_unsigned() || it->get<uint64_t>() > 1000) {
        why = "\"id\" must be a whole number from 0 to 1000";
        return false;
      }
      id = static_cast<int>(it->get<uint64_t>());
    } else if (auto b = line.find("button"); b != line.end() && b->is_string()) {
      const std::string button = b->get<std::string>();
      if (button == "right") {
        id = -2;
      } else if (button == "middle") {
        id = -3;
      } else if (button != "left") {
        why = "\"button\" must be left, right or middle";
        return false;
      }
    }
    e = InputEvent::Pointer(phase, id, at);
    return true;
  }
  if (kind == "wheel") {
    double notches = 0;
    engine::Vec2 at;
    if (!Number(line, "notches", notches, why) || !Position(line, at, why)) return false;
    e = InputEvent::WheelEvent(static_cast<float>(notches), at);
    return true;
  }
  if (kind == "text") {
    std::string text;
    if (!Text(line, "text", text, why)) return false;
    e = InputEvent::TextEvent(std::move(text));
    return true;
  }
  if (kind == "padRemoved") {
    e = InputEvent::GamepadRemovedEvent(Pad(line));
    return true;
  }
  if (kind == "focusLost") {
    e = InputEvent::FocusLostEvent();
    return true;
  }
  why = "no event kind \"" + kind + "\"";
  return false;
}

// Frames without events share one static empty vector, so the returned reference does not point at
// a temporary.
const std::vector<InputEvent>& InputScript::EventsAt(uint64_t frame) const {
  static const std::vector<InputEvent> kNone;
  auto it = events_.find(frame);
  return it == events_.end() ? kNone : it->second;
}

std::optional<float> InputScript::FrameTime(uint64_t frame) const {
  auto it = times_.find(frame);
  if (it == times_.end()) return std::nullopt;
  return it->second;
}

std::string InputScript::SessionLine(uint64_t seed, const std::string& screen) {
  return Json{{"event", "session"}, {"seed", seed}, {"screen", screen}}.dump();
}

std::string InputScript::TimeLine(uint64_t frame, float seconds) {
  // Widening a float to double is exact, and the JSON text keeps the whole double, so the cast
  // back in Parse gives a replay the same frame length bit for bit.
  return Json{{"frame", frame}, {"event", "time"}, {"dt", static_cast<double>(seconds)}}.dump();
}

// Writes the fields ParseEvent needs for the same type. For example, a PointerUp of mouse id -3 at
// (kViewW / 2, kViewH / 4) becomes event "mouse", button "middle", x 0.5, y 0.25, phase "up".
std::string InputScript::EventLine(uint64_t frame, const InputEvent& e) {
  Json j = Json::object();
  j["frame"] = frame;
  const auto fraction = [](float v, double size) { return static_cast<double>(v) / size; };
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      j["event"] = "key";
      j["key"] = std::string(engine::KeyName(e.key));
      j["down"] = e.type == T::KeyDown;
      // Left out when false, which is what the reader assumes for a missing field.
      if (e.repeat) j["repeat"] = true;
      break;
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      j["event"] = e.isMouse() ? "mouse" : "finger";
      if (e.isMouse()) {
        j["button"] = MouseButtonName(e.pointerId);
      } else {
        j["id"] = e.pointerId;
      }
      j["x"] = fraction(e.position.x, kViewW);
      j["y"] = fraction(e.position.y, kViewH);
      j["phase"] = PhaseName(e.type);
      break;
    case T::Wheel:
      j["event"] = "wheel";
      j["notches"] = static_cast<double>(e.wheel);
      j["x"] = fraction(e.position.x, kViewW);
      j["y"] = fraction(e.position.y, kViewH);
      break;
    case T::Text:
      j["event"] = "text";
      j["text"] = e.text;
      break;
    case T::GamepadAxis:
      j["event"] = "padAxis";
      j["axis"] = std::string(engine::GamepadAxisName(e.axis));
      j["value"] = static_cast<double>(e.value);
      j["pad"] = e.device;
      break;
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
      j["event"] = "padButton";
      j["button"] = std::string(engine::GamepadButtonName(e.button));
      j["down"] = e.type == T::GamepadButtonDown;
      j["pad"] = e.device;
      break;
    case T::GamepadRemoved:
      j["event"] = "padRemoved";
      j["pad"] = e.device;
      break;
    case T::FocusLost:
      j["event"] = "focusLost";
      break;
  }
  return j.dump();
}

}  // namespace app
