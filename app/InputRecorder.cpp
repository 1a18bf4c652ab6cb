/*
 * Writes a run as script lines that InputScript can parse: Open puts the session line first, then
 * EndFrame adds each frame. A failed write closes the stream, which turns later EndFrame calls
 * into no-ops.
 */
#include "app/InputRecorder.h"

#include "app/InputScript.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"

namespace app {

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& screen) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) return false;
  out_ << InputScript::SessionLine(seed, screen) << "\n";
  out_.flush();
  return bool(out_);
}

void InputRecorder::EndFrame() {
  if (!out_.is_open()) return;
  const engine::Clock& clock = engine::Time::Current();
  // Written even for a frame without events, because InputScript::Load measures a recording's
  // length by its time lines.
  out_ << InputScript::TimeLine(clock.frameCount, clock.unscaledDeltaTime) << "\n";
  if (engine::InputSystem* input = engine::InputSystem::Find())
    for (const engine::InputEvent& e : input->frameEvents())
      out_ << InputScript::EventLine(clock.frameCount, e) << "\n";
  out_.flush();
  if (!out_) {
    engine::Log::Info("input recording: cannot write any more; the recording stops here");
    failed_ = true;
    out_.close();
  }
}

}  // namespace app
