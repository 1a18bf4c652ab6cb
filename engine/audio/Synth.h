#pragma once
// The small synthesizer the game's sounds are made with: oscillators, noise,
// envelopes, resonant filters with sweeps, a plucked string, a room reverb,
// and mixing. Buffers are mono float samples at 44100 Hz; times in seconds.
// Everything is deterministic: noise comes from the Random passed in.
//
// While a Synth::Measuring lives on a thread, the synthesizer there only
// measures: every buffer comes out with its true length, but no sound (no
// tone, noise or filter) is computed; the samples stay silent but for what a
// recipe writes into them itself. A clip made that way is as long as the real
// one but holds no samples (AudioClip::Silent), for a run that plays nothing
// (the standard sounds are checked to be).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Random.h"

namespace engine {

class Synth {
 public:
  using Buffer = std::vector<float>;
  static constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
  /// The loudest a clip may be: -1 dBFS. Recipes normalise to it (the loud
  /// ones) or to a lower peak they state; MakeClip turns down any clip that
  /// ends up hotter, so no clip is ever clipped or reaches full scale.
  static constexpr float kClipPeak = 0.8913f;

  enum class Wave { Sine, Triangle, Saw, Square };
  enum class Filter { LowPass, HighPass, BandPass };

  /// Attack (linear rise), hold at full level, then exponential decay with
  /// time constant `decay` (the level is 1/e after `decay` seconds).
  struct Env {
    float attack = 0.001f;
    float hold = 0;
    float decay = 0.1f;
    float At(float t) const;
  };

  class Measuring {
   public:
    Measuring();
    ~Measuring();
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;

   private:
    bool was_;
  };
  /// True while a Measuring lives on this thread.
  static bool measuring();

  /// A stable seed from a name, so each sound has its own noise.
  static uint64_t Seed(std::string_view name);
  static size_t Frames(float seconds);

  // ---- sources ----
  static Buffer Silence(float seconds);
  static Buffer WhiteNoise(float seconds, Random& rng);
  /// Noise with most energy in the lows (integrated white noise, nothing below 30 Hz), for rumble.
  static Buffer BrownNoise(float seconds, Random& rng);
  /// A tone sweeping exponentially from f0 to f1 over `sweep` seconds (then
  /// holding f1); sweep ≤ 0: over the whole tone. Band-limited saw and square.
  static Buffer Tone(float seconds, float f0, float f1, Wave wave, float sweep = -1);
  /// A tone whose frequency follows `freq(t)`.
  static Buffer ToneFn(float seconds, const std::function<float(float)>& freq, Wave wave);
  /// Karplus–Strong plucked string at `freq`; `damping` 0..1 (higher dies sooner).
  static Buffer Pluck(float seconds, float freq, float damping, Random& rng);

  // ---- shaping (in place) ----
  static void Envelope(Buffer& b, const Env& env);
  /// Resonant filter; the cutoff sweeps exponentially from c0 to c1 over the buffer (c1 ≤ 0: fixed).
  static void Apply(Buffer& b, Filter type, float c0, float c1 = -1, float q = 0.707f);
  /// Resonant filter with the cutoff following `cutoff(t)`.
  static void ApplyFn(Buffer& b, Filter type, const std::function<float(float)>& cutoff, float q);
  static void Gain(Buffer& b, float gain);
  /// Tremolo: level × (1 − depth × (0.5 + 0.5 sin 2π rate t)).
  static void Tremolo(Buffer& b, float rate, float depth);
  /// tanh saturation; drive 1 is gentle, 4 is dirty. Keeps the level of quiet parts.
  static void Saturate(Buffer& b, float drive);
  /// A small room (Schroeder reverb): `mix` of wet signal, `size` 0..1.
  static void Reverb(Buffer& b, float mix, float size);
  static void FadeIn(Buffer& b, float seconds);
  static void FadeOut(Buffer& b, float seconds);
  /// Scales so the loudest sample is `peak`.
  static void Normalize(Buffer& b, float peak);
  /// Cross-fades the last `seconds` into the start, for seamless loops (the buffer gets shorter).
  static void MakeLoop(Buffer& b, float seconds);

  // ---- mixing ----
  /// Adds `src` × gain into `dst` starting at `at` seconds (cut at the end of dst).
  static void Mix(Buffer& dst, const Buffer& src, float at, float gain = 1);
  /// Like Mix, but what passes the end of `dst` wraps to its start (loops).
  static void MixWrapped(Buffer& dst, const Buffer& src, float at, float gain = 1);

  // ---- clips (scaled down to kClipPeak when louder) ----
  static ClipPtr MakeClip(std::string name, Buffer mono);
  static ClipPtr MakeStereoClip(std::string name, const Buffer& left, const Buffer& right);

  /// Frequency of a MIDI note (69 = A4 = 440 Hz).
  static float NoteHz(float midi);
};

}  // namespace engine
