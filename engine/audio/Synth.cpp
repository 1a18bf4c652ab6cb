/*
 * Turns short recipes into sound. Sources return a new buffer of noise or tone, shapers change a
 * buffer in place, the mixers add one buffer into another, and the clip makers limit the result
 * and wrap it in an AudioClip. Effects do not lengthen a buffer, so a recipe must leave room for
 * what should ring. The one shared state is a per-thread measuring flag: while it is set, sources
 * return zeros of the right length and the shapers leave samples alone, so a recipe still runs
 * through and yields its true length.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Per thread, so that one thread can measure while another renders.
thread_local bool tMeasuring = false;

// Correction that rounds off a unit oscillator's jump within one sample either side of the wrap,
// to reduce aliasing; elsewhere it is zero. At t = 0 it returns -1, so the saw gives 2 × 0 - 1 + 1
// = 0, the middle of its jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Expects a phase from 0 up to 1, wrapped by the caller; `dt` is the phase advance per sample.
float Oscillator(Synth::Wave wave, float phase, float dt) {
  switch (wave) {
    case Synth::Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Synth::Wave::Triangle:
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Synth::Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, dt);
    case Synth::Wave::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += PolyBlep(phase, dt);
      // The square also falls at half a period; shifting the phase by 0.5 brings that edge to the
      // wrap point, where PolyBlep can treat it.
      v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
      return v;
    }
  }
  return 0;
}

// Topology-preserving state-variable filter.
class Svf {
 public:
  // Changes coefficients but not the filter's memory, so it can be called in the middle of a
  // buffer to sweep the cutoff. The clamp keeps tan() away from half the sample rate, where it
  // would shoot to infinity.
  void Set(float cutoff, float q) {
    cutoff = std::clamp(cutoff, 10.0f, Synth::kRate * 0.45f);
    const float g = std::tan(kPi * cutoff / Synth::kRate);
    k_ = 1 / std::max(q, 0.05f);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Process(float x, Synth::Filter type) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type) {
      case Synth::Filter::LowPass:
        return v2;
      case Synth::Filter::BandPass:
        // Not scaled by k_, so the gain at the centre equals q: a band with q 3 comes out three
        // times as loud there.
        return v1;
      case Synth::Filter::HighPass:
        return x - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

}  // namespace

// With attack 0.01, hold 0.02 and decay 0.1, the level at 0.13 s is exp(-0.1 / 0.1), about 0.37. A
// zero attack skips the division.
float Synth::Env::At(float t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < hold) return 1;
  return std::exp(-(t - hold) / std::max(decay, 1e-4f));
}

uint64_t Synth::Seed(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    // The cast makes bytes above 127 hash alike whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Remembers the earlier state, so the end of a nested Measuring does not switch off the outer one.
Synth::Measuring::Measuring() : was_(tMeasuring) {
  tMeasuring = true;
}
Synth::Measuring::~Measuring() {
  tMeasuring = was_;
}
bool Synth::measuring() {
  return tMeasuring;
}

size_t Synth::Frames(float seconds) {
  // Rounds to the nearest frame, and negative times become zero before the cast to an unsigned
  // type. 0.0002 s is 8.82 frames and gives 9.
  return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f);
}

float Synth::NoteHz(float midi) {
  return 440.0f * std::exp2((midi - 69) / 12);
}

Synth::Buffer Synth::Silence(float seconds) {
  return Buffer(Frames(seconds), 0.0f);
}

Synth::Buffer Synth::WhiteNoise(float seconds, Random& rng) {
  // Measuring draws nothing from rng, so a value drawn after noise differs from the one in a real
  // run; a clip's length must not depend on it.
  if (tMeasuring) return Silence(seconds);
  Buffer b(Frames(seconds));
  for (float& s : b) s = rng.Range(-1.0f, 1.0f);
  return b;
}

Synth::Buffer Synth::BrownNoise(float seconds, Random& rng) {
  if (tMeasuring) return Silence(seconds);
  Buffer b(Frames(seconds));
  float y = 0;
  for (float& s : b) {
    // A running sum that leaks 0.2% per sample, which keeps it from drifting away. Its typical
    // swing is about 0.18, and the factor 6 lifts that to around 1.
    y = (y + 0.02f * rng.Range(-1.0f, 1.0f)) * 0.998f;
    s = y * 6;
  }
  Apply(b, Filter::HighPass, 30);  // no wandering offset below hearing
  return b;
}

Synth::Buffer Synth::Tone(float seconds, float f0, float f1, Wave wave, float sweep) {
  if (tMeasuring) return Silence(seconds);
  Buffer b(Frames(seconds));
  // The frequency glides by a constant factor per sample, then holds.
  const size_t sweepFrames = sweep > 0 ? Frames(sweep) : b.size();
  // The per-sample factor that covers f1 / f0 in sweepFrames steps. A frequency of zero or less
  // has no such ratio, so the pitch then stays at f0.
  const double step =
      sweepFrames > 0 && f0 > 0 && f1 > 0 ? std::pow(double(f1) / f0, 1.0 / double(sweepFrames)) : 1.0;
  double f = std::max(0.0f, f0);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float dt = float(f / kRate);
    b[i] = Oscillator(wave, float(phase), std::max(dt, 1e-6f));
    phase += f / kRate;
    // Keeping the phase small preserves its precision in long tones.
    if (phase >= 1) phase -= std::floor(phase);
    if (i < sweepFrames) f *= step;
  }
  return b;
}

Synth::Buffer Synth::ToneFn(float seconds, const std::function<float(float)>& freq, Wave wave) {
  if (tMeasuring) return Silence(seconds);
  Buffer b(Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float f = std::max(0.0f, freq(float(i) / kRate));
    const float dt = f / kRate;
    b[i] = Oscillator(wave, float(phase), std::max(dt, 1e-6f));
    // Adding up phase lets the frequency change from sample to sample without a jump in the wave.
    phase += dt;
    phase -= std::floor(phase);
  }
  return b;
}

Synth::Buffer Synth::Pluck(float seconds, float freq, float damping, Random& rng) {
  Buffer b(Frames(seconds));
  // The delay line holds one period in whole frames: 98 Hz gives 450, 73 Hz gives 604 from 604.1.
  // The limit of 20 Hz bounds its length.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / std::max(freq, 20.0f)));
  std::vector<float> line(period);
  if (tMeasuring) return b;
  for (float& s : line) s = rng.Range(-1.0f, 1.0f);
  const float keep = 1 - std::clamp(damping, 0.0f, 1.0f) * 0.02f;
  size_t pos = 0;
  float last = 0;
  for (float& s : b) {
    const float cur = line[pos];
    // Averaging neighbours dulls the highs a little on each trip round the line, so the noise
    // settles into a string-like tone. `keep` adds the damping: 0.35 gives 0.993 per trip.
    const float next = 0.5f * (cur + last) * keep;
    last = cur;
    line[pos] = next;
    s = cur;
    pos = (pos + 1) % period;
  }
  return b;
}

void Synth::Envelope(Buffer& b, const Env& env) {
  if (tMeasuring) return;
  // Rise and hold as written; the decay by a constant factor per sample (no exp per sample).
  const size_t rise = std::min(b.size(), Frames(env.attack));
  // Between `rise` and `held` the samples are left as they are, which is the hold.
  const size_t held = std::min(b.size(), Frames(env.attack + env.hold));
  for (size_t i = 0; i < rise; ++i) b[i] *= float(i) / float(std::max<size_t>(rise, 1));
  const double factor = std::exp(-1.0 / (double(std::max(env.decay, 1e-4f)) * kRate));
  double level = 1;
  for (size_t i = held; i < b.size(); ++i) {
    b[i] *= float(level);
    level *= factor;
  }
}

void Synth::Apply(Buffer& b, Filter type, float c0, float c1, float q) {
  if (tMeasuring) return;
  if (b.empty()) return;
  Svf f;
  f.Set(c0, q);
  const bool sweep = c1 > 0 && c1 != c0;
  const float ratio = sweep ? c1 / c0 : 1;
  const float n = float(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    // Coefficients are renewed every 16 frames, as pow and tan per sample would be costly. The
    // sweep spans the whole buffer by ratio: from 700 to 260 Hz the midpoint is about 427 Hz, and
    // a longer buffer sweeps more slowly.
    if (sweep && (i & 15) == 0) f.Set(c0 * std::pow(ratio, float(i) / n), q);
    b[i] = f.Process(b[i], type);
  }
}

void Synth::ApplyFn(Buffer& b, Filter type, const std::function<float(float)>& cutoff, float q) {
  if (tMeasuring) return;
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    if ((i & 15) == 0) f.Set(cutoff(float(i) / kRate), q);
    b[i] = f.Process(b[i], type);
  }
}

void Synth::Gain(Buffer& b, float gain) {
  if (tMeasuring) return;
  for (float& s : b) s *= gain;
}

void Synth::Tremolo(Buffer& b, float rate, float depth) {
  if (tMeasuring) return;
  for (size_t i = 0; i < b.size(); ++i) {
    // The sine starts at its middle, so the level at time zero is 1 - depth / 2: with depth 0.8 it
    // starts at 0.6 and moves between 0.2 and 1.
    const float lfo = 0.5f + 0.5f * std::sin(2 * kPi * rate * float(i) / kRate);
    b[i] *= 1 - depth * lfo;
  }
}

void Synth::Saturate(Buffer& b, float drive) {
  if (tMeasuring) return;
  if (drive <= 0) return;
  // Quiet samples pass nearly unchanged, while loud ones are held below 1 / drive, so drive 2.5
  // caps the level at 0.4. Recipes bring the level back up afterwards.
  for (float& s : b) s = std::tanh(s * drive) / drive;
}

void Synth::Reverb(Buffer& b, float mix, float size) {
  if (tMeasuring) return;
  if (b.empty() || mix <= 0) return;
  size = std::clamp(size, 0.0f, 1.0f);
  const std::array<size_t, 4> combLengths = {1557, 1617, 1491, 1422};
  const std::array<size_t, 2> allpassLengths = {225, 556};
  // Runs from 0.70 to 0.96. It must stay below 1, or the echoes would grow instead of dying.
  const float feedback = 0.70f + 0.26f * size;
  const float scale = 0.6f + 0.8f * size;
  Buffer wet(b.size(), 0.0f);
  // Four feedback delays of different lengths run side by side, so their echoes rarely coincide;
  // the factor 0.25 averages them. At size 0.5 the first is 1557 frames, about 35 ms.
  for (size_t len : combLengths) {
    std::vector<float> line(std::max<size_t>(1, size_t(float(len) * scale)), 0.0f);
    size_t pos = 0;
    float lp = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      const float out = line[pos];
      lp = out * 0.6f + lp * 0.4f;  // darker with every echo
      line[pos] = b[i] + lp * feedback;
      wet[i] += out * 0.25f;
      if (++pos == line.size()) pos = 0;
    }
  }
  // These two run one after the other on the wet signal and smear its echoes into a denser tail.
  for (size_t len : allpassLengths) {
    std::vector<float> line(len, 0.0f);
    size_t pos = 0;
    for (float& s : wet) {
      const float delayed = line[pos];
      const float in = s;
      line[pos] = in + delayed * 0.5f;
      s = delayed - in * 0.5f;
      if (++pos == line.size()) pos = 0;
    }
  }
  // The dry sound stays at full level and the wet is added on top, so the peak can rise.
  for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i] * mix;
}

void Synth::FadeIn(Buffer& b, float seconds) {
  if (tMeasuring) return;
  const size_t n = std::min(b.size(), Frames(seconds));
  for (size_t i = 0; i < n; ++i) b[i] *= float(i) / float(n);
}

void Synth::FadeOut(Buffer& b, float seconds) {
  if (tMeasuring) return;
  const size_t n = std::min(b.size(), Frames(seconds));
  // Counts back from the end, so the very last sample is multiplied by zero.
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

void Synth::Normalize(Buffer& b, float peak) {
  if (tMeasuring) return;
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m > 1e-9f) Gain(b, peak / m);
}

void Synth::MakeLoop(Buffer& b, float seconds) {
  // At most half the buffer, so the two faded stretches cannot overlap.
  const size_t n = std::min(b.size() / 2, Frames(seconds));
  if (n == 0) return;
  const size_t tail = b.size() - n;
  for (size_t i = 0; i < n && !tMeasuring; ++i) {
    const float t = float(i) / float(n);
    const float in = std::sin(t * kPi / 2), out = std::cos(t * kPi / 2);  // equal power
    // At i = 0 the start is exactly b[tail], the sample that used to follow the new last one, so
    // the loop point is continuous.
    b[i] = b[i] * in + b[tail + i] * out;
  }
  // Also done while measuring, because the clip's length depends on it: 61 s with a 1 s fade
  // leaves 60 s.
  b.resize(tail);
}

void Synth::Mix(Buffer& dst, const Buffer& src, float at, float gain) {
  if (tMeasuring) return;
  const size_t start = Frames(at);
  // What passes the end of dst is dropped, and a start beyond the end adds nothing.
  for (size_t i = 0; i < src.size() && start + i < dst.size(); ++i) dst[start + i] += src[i] * gain;
}

void Synth::MixWrapped(Buffer& dst, const Buffer& src, float at, float gain) {
  if (tMeasuring) return;
  if (dst.empty()) return;
  size_t pos = Frames(at) % dst.size();
  for (float s : src) {
    dst[pos] += s * gain;
    if (++pos == dst.size()) pos = 0;
  }
}

namespace {
// Turns a finished clip down to kClipPeak if it is louder (broken samples become silence).
void LimitPeak(std::vector<float>& samples) {
  if (tMeasuring) return;
  float m = 0;
  for (float& s : samples) {
    // Must come before the peak is used: a single infinite sample would otherwise scale the whole
    // clip to zero.
    if (!std::isfinite(s)) s = 0;
    m = std::max(m, std::fabs(s));
  }
  // Turns down but not up, so the lower peaks that recipes choose survive.
  if (m > Synth::kClipPeak) {
    const float k = Synth::kClipPeak / m;
    for (float& s : samples) s *= k;
  }
}
}  // namespace

ClipPtr Synth::MakeClip(std::string name, Buffer mono) {
  if (measuring()) return AudioClip::Silent(std::move(name), 1, mono.size());
  LimitPeak(mono);
  return std::make_shared<AudioClip>(std::move(name), 1, std::move(mono));
}

ClipPtr Synth::MakeStereoClip(std::string name, const Buffer& left, const Buffer& right) {
  // The shorter side sets the length; extra samples on the other are dropped.
  const size_t n = std::min(left.size(), right.size());
  if (measuring()) return AudioClip::Silent(std::move(name), 2, n);
  std::vector<float> inter(n * 2);
  for (size_t i = 0; i < n; ++i) {
    inter[2 * i] = left[i];
    inter[2 * i + 1] = right[i];
  }
  LimitPeak(inter);
  return std::make_shared<AudioClip>(std::move(name), 2, std::move(inter));
}

}  // namespace engine
