#pragma once
// Plays sounds: the voices of every AudioSource, the global listener volume
// and pause, the Effects and Music group volumes, and the voice limit.
//
// Timing: at the end of each frame a voice advances by the real (unscaled)
// time that passed since it started (or since the last frame) × its pitch; a
// clip that does not loop ends once its length has passed. The time
// scale does not slow sounds, but the global pause (AudioListener::pause)
// holds every voice that does not ignore it. The same timing runs on the null
// device, so headless runs see sounds start and end as players hear them.
//
// Voice limit: the backend has a fixed number of channels. A new voice takes a
// free one; when none is free it takes the channel of the least important
// playing effect: the one with the highest priority number, of those the
// quietest (a distant zombie is turned down by the game, so it goes first), of
// those the oldest. The newcomer wins that channel unless the victim is more
// important (a lower priority number) or, at equal priority, louder; else the
// newcomer stays silent. Music is never taken. A voice without a channel keeps
// its timing (isPlaying, time) and is not heard; a looping one gets the next
// channel that comes free, so a fire does not fall silent for good.
//
// One AudioSystem belongs to each Engine; Instance() creates it (on the null
// device) on first use. The front end hands it a real backend with SetBackend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGroup.h"
#include "engine/scene/Object.h"
#include "engine/scene/System.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  using VoiceId = uint64_t;                     // 0 is never a voice
  static constexpr int kDefaultPriority = 128;  // 0 most important .. 256 least

  struct VoiceParams {
    ClipPtr clip;
    float pitch = 1;
    bool loop = false;
    float volumeScale = 1;  // times the source's volume (or alone without a source)
    AudioGroup group = AudioGroup::Effects;
    int priority = kDefaultPriority;
    bool ignorePause = false;
    float startTime = 0;
    AudioSource* source = nullptr;  // the voice follows its volume and dies with it
  };

  AudioSystem();
  ~AudioSystem() override;

  static AudioSystem& Instance();
  static AudioSystem* Find();

  /// Replaces the device (nullptr: the null device). Sounds already playing
  /// go on from where they are on the new device.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // ---- listener and groups ----
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to 0..1; NaN ignored
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  float groupVolume(AudioGroup group) const { return groupVolume_[size_t(group)]; }
  void SetGroupVolume(AudioGroup group, float volume);

  // ---- voices ----
  VoiceId Play(const VoiceParams& params);
  /// A sound with no source (a sound that outlives the object that made it).
  VoiceId PlayDetached(const ClipPtr& clip, float volume = 1, AudioGroup group = AudioGroup::Effects);
  void Stop(VoiceId id);
  void SetVoicePaused(VoiceId id, bool paused);
  /// Not ended (paused voices count as existing).
  bool Exists(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  /// Seconds into the clip (0 for a voice that ended).
  float VoiceTime(VoiceId id) const;
  void SeekVoice(VoiceId id, float seconds);
  /// Every voice of a source.
  void StopSource(const AudioSource* source);
  void PauseSource(const AudioSource* source, bool paused);

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int audibleCount() const;

  void EndFrame() override;

 private:
  struct Voice {
    VoiceId id = 0;
    ClipPtr clip;
    float pitch = 1;
    bool loop = false;
    float volumeScale = 1;
    AudioGroup group = AudioGroup::Effects;
    int priority = kDefaultPriority;
    bool ignorePause = false;
    bool hasSource = false;
    Ref<AudioSource> source;
    float position = 0;  // seconds into the clip
    bool paused = false;
    int channel = -1;  // -1: not heard
    double clock = 0;  // unscaled time up to which `position` is counted
    float sentVolume = -1;
  };

  Voice* FindVoice(VoiceId id);
  const Voice* FindVoice(VoiceId id) const;
  float VolumeOf(const Voice& v) const;
  bool HeldByPause(const Voice& v) const { return v.paused || (paused_ && !v.ignorePause); }
  /// A free channel, or one taken from a less important effect; -1 when none.
  int TakeChannel(const Voice& newcomer);
  void StartOnDevice(Voice& v);
  void HandFreeChannels();
  void Release(Voice& v);
  void RefreshVolumes();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<bool> channelBusy_;
  VoiceId nextId_ = 1;
  float listenerVolume_ = 1;
  bool paused_ = false;
  float groupVolume_[2] = {1, 1};
  double lastAdvance_ = -1;  // unscaled time of the last EndFrame (-1: none yet)
};

}  // namespace engine
