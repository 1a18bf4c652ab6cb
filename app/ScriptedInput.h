#pragma once
// Plays an input script (InputScript.h) into a running game: each frame's
// events are queued on the input system at the end of the frame before, so
// they are applied at the start of their own frame as a device's would be.
// A focus loss also tells the game, as the window does (it pauses a day).
//
// Lifecycle: Start before the first frame (it queues frame 0), then it takes
// part in the frames as a system until removed.
#include <functional>

#include "app/InputScript.h"
#include "engine/scene/System.h"

namespace app {

class ScriptedInput : public engine::System {
 public:
  ScriptedInput(const InputScript& script, std::function<void()> onFocusLost);

  /// Queues the events of the engine's current frame (call before it runs).
  void Start();
  void EndFrame() override;

  /// The last frame of the script has run.
  bool finished() const;

 private:
  void Queue(uint64_t frame);

  const InputScript& script_;
  std::function<void()> onFocusLost_;
  int64_t ran_ = -1;  // the last frame that ran
};

}  // namespace app
