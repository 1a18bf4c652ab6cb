// What the browser build's page (web/index.html) and its test driver ask the
// running game, by name through the module's ccall. Nothing here in the
// desktop build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/UiClicks.h"
#include "engine/base/JsonUtil.h"
#include "engine/input/Screen.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"

extern "C" {

/// The window rectangle (CSS pixels: x, y, width, height) of the first shown,
/// interactable button named `name`, as JSON; "null" when there is none. A
/// test taps its middle with a touch event, as a finger would.
EMSCRIPTEN_KEEPALIVE const char* dl_web_button(const char* name) {
  static std::string out;
  out = "null";
  engine::Button* button = UiClicks::Find(name ? name : "");
  if (button == nullptr) return out.c_str();
  const engine::UiRect r = button->screenRect();
  const engine::Vec2 a = engine::Screen::ViewToWindow({r.x, r.y});
  const engine::Vec2 b = engine::Screen::ViewToWindow({r.xMax(), r.yMax()});
  engine::Json rect = engine::Json::object();
  rect["x"] = a.x;
  rect["y"] = a.y;
  rect["width"] = b.x - a.x;
  rect["height"] = b.y - a.y;
  out = engine::DumpJson(rect);
  return out.c_str();
}

/// The frames run since the last call and the time their work took (JSON:
/// frames, meanMs, longestMs), then starts counting again: a test's frame time.
EMSCRIPTEN_KEEPALIVE const char* dl_web_frame_work() {
  static std::string out;
  const engine::SdlApp::FrameWork work = engine::SdlApp::frameWork();
  engine::SdlApp::ResetFrameWork();
  engine::Json j = engine::Json::object();
  j["frames"] = work.frames;
  j["meanMs"] = work.frames > 0 ? work.seconds * 1000 / double(work.frames) : 0.0;
  j["longestMs"] = work.longest * 1000;
  out = engine::DumpJson(j);
  return out.c_str();
}

}  // extern "C"
#endif
