#include "app/ScriptedInput.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"

namespace app {

ScriptedInput::ScriptedInput(const InputScript& script, std::function<void()> onFocusLost)
    : script_(script), onFocusLost_(std::move(onFocusLost)) {}

void ScriptedInput::Queue(uint64_t frame) {
  engine::InputSystem& input = engine::InputSystem::Instance();
  for (const engine::InputEvent& e : script_.EventsAt(frame)) {
    input.Feed(e);
    if (e.type == engine::InputEvent::Type::FocusLost && onFocusLost_) onFocusLost_();
  }
}

void ScriptedInput::Start() {
  Queue(engine::Time::frameCount());
}

void ScriptedInput::EndFrame() {
  // The frame counter moves on after this hook: this is still the frame that ran.
  const uint64_t frame = engine::Time::frameCount();
  ran_ = static_cast<int64_t>(frame);
  Queue(frame + 1);
}

bool ScriptedInput::finished() const {
  return ran_ >= script_.lastFrame();
}

}  // namespace app
