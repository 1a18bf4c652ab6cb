#pragma once
// The ears of the game: the master volume and the global pause, on the
// current engine's AudioSystem (created on first use).
//   AudioListener::SetVolume(0.5f);   // everything at half volume
//   AudioListener::SetPause(true);    // every sound holds (pause menu)
#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioListener {
 public:
  /// 0 (silent) .. 1 (full); default 1.
  static float volume() { return AudioSystem::Instance().listenerVolume(); }
  static void SetVolume(float v) { AudioSystem::Instance().SetListenerVolume(v); }
  /// While true, sounds hold where they are, except those that ignore the pause.
  static bool pause() { return AudioSystem::Instance().paused(); }
  static void SetPause(bool p) { AudioSystem::Instance().SetPaused(p); }
};

}  // namespace engine
