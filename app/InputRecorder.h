#pragma once
// Records a played session as an input script (InputScript.h): the seed and
// first screen, then for every frame its length and every device event the
// input system applied in it, so that a replay runs the same frames with the
// same input and ends in the same state.
//
// Lifecycle: Open before the first frame; it writes each frame at the frame's
// end while it takes part as a system, and flushes every frame (a crash keeps
// what was played).
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/scene/System.h"

namespace app {

class InputRecorder : public engine::System {
 public:
  /// False (with errno set) when the file cannot be written.
  bool Open(const std::string& path, uint64_t seed, const std::string& screen);
  void EndFrame() override;
  /// True when a write failed and the recording stopped short.
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
  std::ofstream out_;
};

}  // namespace app
