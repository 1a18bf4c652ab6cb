/*
 * Keeps each playing sound as a voice with its own position and clock, and lends voices the
 * limited channels of an exchangeable backend. Play adds a voice and tries to get it a channel.
 * EndFrame then moves voices on by unscaled time, drops the ended ones, gives free channels to
 * silent loops and sends changed volumes. voices_, channelBusy_ and the channel number in a voice
 * must agree: a channel counts as busy while a voice holds it. A voice therefore has to go through
 * Release before it is erased, or its channel would stay taken.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
constexpr float kMinPitch = 0.01f;  // a pitch of 0 would never end
constexpr float kMaxPitch = 8;

float ClampPitch(float p) {
  // std::clamp hands NaN straight back, so a pitch that is not finite becomes 1 before it can
  // reach the position sums in EndFrame.
  return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f;
}
}  // namespace

AudioSystem::AudioSystem() {
  SetBackend(nullptr);
}

AudioSystem::~AudioSystem() {
  for (Voice& v : voices_) Release(v);
}

AudioSystem& AudioSystem::Instance() {
  Engine& engine = Engine::Current();
  if (AudioSystem* found = engine.FindSystem<AudioSystem>()) return *found;
  return *engine.AddOwnedSystem(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The channel numbers belong to the old device, so each voice lets go while backend_ still
  // points to it; later, the stops would reach the new one.
  for (Voice& v : voices_) Release(v);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  channelBusy_.assign(size_t(std::max(0, backend_->channelCount())), false);
  // What was playing goes on where it is, on the new device.
  for (Voice& v : voices_) {
    v.channel = TakeChannel(v);
    if (v.channel >= 0) StartOnDevice(v);
  }
}

void AudioSystem::StartOnDevice(Voice& v) {
  const float volume = VolumeOf(v);
  // RefreshVolumes compares against this value, so it must match what Start is given.
  v.sentVolume = volume;
  backend_->Start(v.channel,
                  VoiceStart{v.clip, v.pitch, v.loop, volume, v.position, HeldByPause(v), v.group});
}

void AudioSystem::SetListenerVolume(float volume) {
  if (!std::isfinite(volume)) return;
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  RefreshVolumes();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  if (!std::isfinite(volume)) return;
  groupVolume_[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
  RefreshVolumes();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (Voice& v : voices_) {
    // A voice paused on its own is held either way, and one that ignores the pause is not held by
    // it, so neither changes state here.
    if (v.channel >= 0 && !v.ignorePause && !v.paused) backend_->SetPaused(v.channel, paused);
  }
}

AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

float AudioSystem::VolumeOf(const Voice& v) const {
  // volumeScale may exceed 1, and only the product is limited: scale 2, group 0.5, listener 1 and
  // source 0.8 give 0.8.
  float volume = v.volumeScale * groupVolume_[size_t(v.group)] * listenerVolume_;
  if (v.hasSource) {
    const AudioSource* s = v.source.get();
    volume *= s ? (s->mute ? 0.0f : s->volume) : 0.0f;
  }
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

int AudioSystem::TakeChannel(const Voice& newcomer) {
  for (size_t c = 0; c < channelBusy_.size(); ++c) {
    if (!channelBusy_[c]) {
      channelBusy_[c] = true;
      return int(c);
    }
  }
  // The least important effect: highest priority number, then quietest, then
  // oldest (voices_ is oldest first, and only a strictly less important voice
  // replaces the one found).
  Voice* victim = nullptr;
  float victimVolume = 0;
  for (Voice& v : voices_) {
    if (v.channel < 0 || v.group != AudioGroup::Effects || &v == &newcomer) continue;
    const float vol = VolumeOf(v);
    if (!victim || v.priority > victim->priority || (v.priority == victim->priority && vol < victimVolume)) {
      victim = &v;
      victimVolume = vol;
    }
  }
  if (!victim) return -1;
  if (victim->priority < newcomer.priority) return -1;
  // At equal priority a louder victim keeps its channel: 0.5 against a newcomer's 0.3 returns -1,
  // while 0.3 against 0.3 hands it over.
  if (victim->priority == newcomer.priority && victimVolume > VolumeOf(newcomer)) return -1;
  // channelBusy_ stays true because the channel passes straight to the newcomer; Release would
  // mark it free for another voice.
  const int channel = victim->channel;
  backend_->Stop(channel);
  victim->channel = -1;  // goes on unheard
  return channel;
}

void AudioSystem::Release(Voice& v) {
  if (v.channel < 0) return;
  backend_->Stop(v.channel);
  if (size_t(v.channel) < channelBusy_.size()) channelBusy_[size_t(v.channel)] = false;
  v.channel = -1;
}

AudioSystem::VoiceId AudioSystem::Play(const VoiceParams& p) {
  if (!p.clip || p.clip->frames() == 0) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = p.clip;
  v.pitch = ClampPitch(p.pitch);
  v.loop = p.loop;
  v.volumeScale = std::isfinite(p.volumeScale) ? std::max(0.0f, p.volumeScale) : 1.0f;
  v.group = p.group;
  v.priority = std::clamp(p.priority, 0, 256);
  v.ignorePause = p.ignorePause;
  v.hasSource = p.source != nullptr;
  v.source = p.source;
  v.position = std::isfinite(p.startTime) ? std::clamp(p.startTime, 0.0f, p.clip->length()) : 0.0f;
  // Counting starts now, so the first EndFrame adds only the time since this call and not a whole
  // frame.
  v.clock = Time::unscaledTime();
  v.channel = TakeChannel(v);
  if (v.channel >= 0) StartOnDevice(v);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

AudioSystem::VoiceId AudioSystem::PlayDetached(const ClipPtr& clip, float volume, AudioGroup group) {
  VoiceParams p;
  p.clip = clip;
  p.volumeScale = volume;
  p.group = group;
  return Play(p);
}

void AudioSystem::Stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  Release(*it);
  voices_.erase(it);
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
  Voice* v = FindVoice(id);
  if (!v || v->paused == paused) return;
  const bool before = HeldByPause(*v);
  v->paused = paused;
  // The device is told only if the combined state changes: during a global pause, pausing a voice
  // sends nothing, and lifting the global pause then leaves that voice held.
  if (v->channel >= 0 && before != HeldByPause(*v)) backend_->SetPaused(v->channel, HeldByPause(*v));
}

bool AudioSystem::Exists(VoiceId id) const {
  return FindVoice(id) != nullptr;
}

bool AudioSystem::IsPaused(VoiceId id) const {
  const Voice* v = FindVoice(id);
  return v && v->paused;
}

float AudioSystem::VoiceTime(VoiceId id) const {
  const Voice* v = FindVoice(id);
  return v ? v->position : 0.0f;
}

void AudioSystem::SeekVoice(VoiceId id, float seconds) {
  Voice* v = FindVoice(id);
  if (!v || !std::isfinite(seconds)) return;
  v->position = std::clamp(seconds, 0.0f, v->clip->length());
  if (v->channel >= 0) StartOnDevice(*v);
}

void AudioSystem::StopSource(const AudioSource* source) {
  for (Voice& v : voices_) {
    if (v.hasSource && v.source == source) Release(v);
  }
  std::erase_if(voices_, [&](const Voice& v) { return v.hasSource && v.source == source; });
}

void AudioSystem::PauseSource(const AudioSource* source, bool paused) {
  for (Voice& v : voices_) {
    if (v.hasSource && v.source == source) SetVoicePaused(v.id, paused);
  }
}

int AudioSystem::audibleCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.channel >= 0; }));
}

void AudioSystem::RefreshVolumes() {
  for (Voice& v : voices_) {
    if (v.channel < 0) continue;
    const float volume = VolumeOf(v);
    // The difference is taken from the last value sent, not from the last frame, so a slow fade
    // adds up until it passes the threshold.
    if (std::fabs(volume - v.sentVolume) > 1e-4f) {
      backend_->SetVolume(v.channel, volume);
      v.sentVolume = volume;
    }
  }
}

void AudioSystem::HandFreeChannels() {
  // Loops that lost their channel get the free ones back, most important first.
  for (;;) {
    const auto free = std::find(channelBusy_.begin(), channelBusy_.end(), false);
    if (free == channelBusy_.end()) return;
    Voice* best = nullptr;
    for (Voice& v : voices_) {
      // A silent voice that does not loop is passed over and runs out unheard. Each pass fills one
      // channel or returns, which ends the outer loop.
      if (v.channel >= 0 || !v.loop) continue;
      if (!best || v.priority < best->priority ||
          (v.priority == best->priority && VolumeOf(v) > VolumeOf(*best)))
        best = &v;
    }
    if (!best) return;
    *free = true;
    best->channel = int(free - channelBusy_.begin());
    StartOnDevice(*best);
  }
}

void AudioSystem::EndFrame() {
  const double now = Time::unscaledTime();
  // A device that renders in step with the game plays this frame's share first,
  // so the voices that end below are heard to their end.
  if (lastAdvance_ >= 0 && now > lastAdvance_) backend_->Advance(now - lastAdvance_);
  lastAdvance_ = now;
  for (Voice& v : voices_) {
    if (v.hasSource && !v.source) {  // its source is gone: so is the sound
      Release(v);
      // Id 0 marks the voice for the erase after the loop; erasing here would invalidate the
      // iteration.
      v.id = 0;
      continue;
    }
    const float elapsed = static_cast<float>(std::max(0.0, now - v.clock));
    // The clock moves on for held voices too; otherwise the whole pause would be added to the
    // position on resuming.
    v.clock = now;
    if (HeldByPause(v)) continue;
    v.position += elapsed * v.pitch;
    const float length = v.clip->length();
    if (v.position < length) continue;
    if (v.loop && length > 0) {
      // fmod keeps the overshoot, so 2.03 s in a 2 s loop goes on at 0.03 s and the loop does not
      // drift.
      v.position = std::fmod(v.position, length);
    } else {
      Release(v);
      v.id = 0;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
  HandFreeChannels();
  RefreshVolumes();
}

}  // namespace engine
