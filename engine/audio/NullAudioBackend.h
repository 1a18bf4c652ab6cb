#pragma once
// The silent device: used headless and whenever no sound device could be
// opened. It plays nothing; the AudioSystem's timing is the same as with a
// real device. Counts what it was asked to do, for tests.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int channels = 32) : channels_(channels) {}

  const char* name() const override { return "null"; }
  int channelCount() const override { return channels_; }
  void Start(int, const VoiceStart&) override { ++starts; }
  void Stop(int) override { ++stops; }
  void SetVolume(int, float) override {}
  void SetPaused(int, bool) override {}

  int starts = 0;
  int stops = 0;

 private:
  int channels_;
};

}  // namespace engine
