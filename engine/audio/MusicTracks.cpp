// The two music loops, made of simple synthesis: a filtered pad, a bass line,
// drums and an arpeggio (in game); a pad, a music box and a low drone (menu).
// Both loop seamlessly: what rings past the end is folded onto the start.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;
using Chord = std::array<float, 3>;  // MIDI notes

// A stereo loop being written: `seconds` long plus a tail that is folded back.
class Loop {
 public:
  // The tail gives notes that start near the end room to ring; Mix drops whatever runs beyond it.
  // While measuring, both buffers stay empty and just the frame count is kept.
  explicit Loop(float seconds, float tail = 6)
      : frames_(Synth::Frames(seconds)),
        left_(Synth::measuring() ? 0 : Synth::Frames(seconds + tail), 0.0f),
        right_(left_.size(), 0.0f) {}

  /// pan -1 (left) .. +1 (right), equal power.
  void Add(const B& mono, float at, float gain, float pan = 0) {
    // Maps pan to an angle from 0 to a quarter turn: -1 gives left 1 and right 0, 0 gives about
    // 0.707 on both sides, +1 gives right alone. The squares of the two gains add up to 1, so a
    // sound keeps its power wherever it sits.
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    Synth::Mix(left_, mono, at, gain * std::cos(a));
    Synth::Mix(right_, mono, at, gain * std::sin(a));
  }
  void AddStereo(const B& l, const B& r, float at, float gain) {
    Synth::Mix(left_, l, at, gain);
    Synth::Mix(right_, r, at, gain);
  }
  B& left() { return left_; }
  B& right() { return right_; }

  ClipPtr Finish(const std::string& name, float peak) {
    if (Synth::measuring()) return AudioClip::Silent(name, 2, frames_);
    // The tail has to be folded in before saturation and the peak search, because the overlap adds
    // level at the start of the loop.
    Fold(left_);
    Fold(right_);
    Synth::Saturate(left_, 1.2f);
    Synth::Saturate(right_, 1.2f);
    // One peak is taken over both sides and one gain applied to both; scaling them separately
    // would shift the stereo balance.
    float m = 0;
    for (float s : left_) m = std::max(m, std::fabs(s));
    for (float s : right_) m = std::max(m, std::fabs(s));
    if (m > 0) {
      Synth::Gain(left_, peak / m);
      Synth::Gain(right_, peak / m);
    }
    return Synth::MakeStereoClip(name, left_, right_);
  }

 private:
  void Fold(B& b) {
    // With a 60 second loop, a sample at 61 s is added at 1 s. Reads stay at or above frames_ and
    // writes below it, so no folded sample is folded twice. The loop must be longer than zero
    // frames, since frames_ is the divisor.
    for (size_t i = frames_; i < b.size(); ++i) b[i % frames_] += b[i];
    b.resize(frames_);
  }
  // Keep this order of members: right_ takes its size from left_, and members are initialised in
  // the order they are declared.
  size_t frames_;
  B left_, right_;
};

// A held note of two detuned saws through a low-pass: rises over `attack`,
// holds for `held` seconds, then rings out with time constant `release`.
B PadNote(float freq, float held, float attack, float release, float cutoff, float detuneCents) {
  // Four time constants of release bring the level down to about 2% before the buffer ends. A pad
  // in the game music lasts 4.9 + 4 × 0.6 = 7.3 s.
  const float total = held + release * 4;
  // The saws are moved apart by the same ratio up and down. At 220 Hz and 8 cents they end up
  // about 2 Hz apart, heard as a slow beating.
  const float up = std::exp2(detuneCents / 1200), down = 1 / up;
  B a = Synth::Tone(total, freq * up, freq * up, W::Saw);
  B b = Synth::Tone(total, freq * down, freq * down, W::Saw);
  Synth::Mix(a, b, 0, 0.8f);
  Synth::Apply(a, F::LowPass, cutoff, -1, 0.9f);
  // Both are counted from the start of the note, so `held` includes the attack.
  const size_t rise = Synth::Frames(attack), hold = Synth::Frames(held);
  const double fall = std::exp(-1.0 / (double(release) * Synth::kRate));
  double level = 1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i < rise) {
      a[i] *= float(i) / float(rise);
    } else if (i >= hold) {
      a[i] *= float(level);
      level *= fall;
    }
  }
  return a;
}

B BassNote(float freq, float seconds) {
  B saw = Synth::Tone(seconds, freq, freq, W::Saw);
  B square = Synth::Tone(seconds, freq, freq, W::Square);
  Synth::Mix(saw, square, 0, 0.4f);
  Synth::Apply(saw, F::LowPass, 700, 260, 1.6f);
  // After the hold, about two time constants remain, so the note is still near 14% at its end; the
  // short fade below takes it to zero without a click.
  Synth::Envelope(saw, {0.004f, seconds * 0.4f, seconds * 0.3f});
  Synth::FadeOut(saw, 0.02f);
  return saw;
}

B KickDrum(Random& rng) {
  // The pitch drops from 130 to 45 Hz in the first 60 ms and stays there while the envelope dies
  // away.
  B k = Synth::Tone(0.5f, 130, 45, W::Sine, 0.06f);
  Synth::Envelope(k, {0.001f, 0.01f, 0.13f});
  B click = Synth::WhiteNoise(0.01f, rng);
  Synth::Apply(click, F::BandPass, 3000, -1, 1.0f);
  Synth::Envelope(click, {0.0002f, 0, 0.002f});
  Synth::Mix(k, click, 0, 0.3f);
  return k;
}

B Snare(Random& rng) {
  B s = Synth::WhiteNoise(0.35f, rng);
  Synth::Apply(s, F::BandPass, 1800, -1, 0.8f);
  Synth::Envelope(s, {0.001f, 0, 0.07f});
  B body = Synth::Tone(0.2f, 200, 170, W::Sine);
  Synth::Envelope(body, {0.001f, 0, 0.04f});
  Synth::Mix(s, body, 0, 0.6f);
  // Reverb does not lengthen the buffer, so the room is heard only within the 0.35 s of the noise.
  Synth::Reverb(s, 0.3f, 0.5f);
  return s;
}

B HiHat(Random& rng) {
  B h = Synth::WhiteNoise(0.08f, rng);
  Synth::Apply(h, F::HighPass, 7000, -1, 0.8f);
  Synth::Envelope(h, {0.0005f, 0, 0.018f});
  return h;
}

B Pluck(float freq, float decay) {
  // Five time constants long, so the note has fallen below 1% when it is cut. This is a plain
  // enveloped tone, not Synth::Pluck, and draws nothing from a Random.
  B t = Synth::Tone(decay * 5, freq, freq, W::Triangle);
  B o = Synth::Tone(decay * 5, freq * 2, freq * 2, W::Sine);
  Synth::Mix(t, o, 0, 0.3f);
  Synth::Envelope(t, {0.002f, 0, decay});
  return t;
}

B MusicBox(float freq) {
  const float seconds = 3;
  B out = Synth::Silence(seconds);
  const float gains[] = {1.0f, 0.3f, 0.1f};
  const float decays[] = {0.9f, 0.4f, 0.2f};
  for (int p = 0; p < 3; ++p) {
    const float f = freq * float(p + 1);
    // A slight waver, as a worn music box has; each partial only as long as it rings.
    B partial = Synth::ToneFn(
        std::min(seconds, decays[p] * 4), [f](float t) { return f * (1 + 0.003f * std::sin(6.0f * t)); },
        W::Sine);
    Synth::Envelope(partial, {0.002f, 0, decays[p]});
    Synth::FadeOut(partial, 0.05f);
    Synth::Mix(out, partial, 0, gains[p]);
  }
  return out;
}

// Wind under everything: dark noise whose colour drifts.
B Wind(float seconds, float cutoff, Random& rng) {
  // The extra second is what MakeLoop consumes, so the result is exactly `seconds` long and meets
  // its own start when the track repeats.
  B w = Synth::BrownNoise(seconds + 1, rng);
  Synth::ApplyFn(
      w, F::LowPass, [=](float t) { return cutoff * (1 + 0.5f * std::sin(6.2831853f * t / 7.5f)); }, 0.8f);
  Synth::MakeLoop(w, 1);
  return w;
}

// Three sections of eight bars build up: pads, long bass notes and off-beat hats; then drums and a
// busier bass; then the arpeggio on top. Four chords of two bars fill one section, so every
// section starts on the first chord.
ClipPtr GameMusic() {
  Random rng(Synth::Seed("Music/Game"));
  // A beat is 0.625 s and a bar 2.5 s, so 24 bars make exactly 60 s.
  const float beat = 60.0f / 96, bar = beat * 4;
  const int bars = 24;  // 60 seconds
  Loop loop(bar * bars);
  if (Synth::measuring()) return loop.Finish("Music/Game", Synth::kClipPeak);  // its length is all there is
  const std::array<Chord, 4> chords = {
      {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}}};  // Am F Dm E
  // These draw from the one rng in turn; reordering them gives every later sound different noise.
  const B kick = KickDrum(rng), snare = Snare(rng);
  const std::array<B, 3> hats = {HiHat(rng), HiHat(rng), HiHat(rng)};
  const int bassPattern[8] = {1, 0, 1, 1, 1, 0, 1, 1};
  const int arpPattern[8] = {0, 1, 2, 1, 0, 1, 2, 3};

  for (int b = 0; b < bars; ++b) {
    // Bar 13, for instance, gives 13 / 2 = 6 and 6 % 4 = 2, the third chord.
    const Chord& chord = chords[size_t((b / 2) % 4)];
    const int section = b / 8;
    const float t0 = float(b) * bar;
    if (b % 2 == 0) {
      const float pans[3] = {-0.6f, 0.1f, 0.6f};
      for (int n = 0; n < 3; ++n) {
        // The cutoff opens from 900 to 1150 to 1400 Hz with the sections. The release overlaps the
        // next chord.
        const B note = PadNote(Synth::NoteHz(chord[size_t(n)]), bar * 2 - 0.1f, 0.8f, 0.6f,
                               900.0f + 250.0f * float(section), 8);
        loop.Add(note, t0, 0.09f, pans[n]);
      }
    }
    const float root = Synth::NoteHz(chord[0] - 12);
    if (section == 0) {
      for (int q : {0, 2}) loop.Add(BassNote(root, beat * 1.6f), t0 + float(q) * beat, 0.3f);
    } else {
      // Eighth notes are 0.3125 s apart and the bass notes about 0.28 s long, which leaves a small
      // gap between them.
      for (int e = 0; e < 8; ++e) {
        if (bassPattern[e])
          loop.Add(BassNote(root, beat * 0.45f), t0 + float(e) * beat / 2, e % 4 == 0 ? 0.34f : 0.26f);
      }
    }
    for (int e = 0; e < 8; ++e) {
      const float at = t0 + float(e) * beat / 2;
      const B& hat = hats[size_t(e % 3)];
      if (section == 0) {
        if (e % 2 == 1) loop.Add(hat, at, 0.05f, 0.3f);
        continue;
      }
      loop.Add(hat, at, e % 2 == 0 ? 0.07f : 0.045f, 0.3f);
      if (e == 0 || e == 4 || (e == 3 && b % 2 == 1)) loop.Add(kick, at, 0.5f);
      if (e == 2 || e == 6) loop.Add(snare, at, 0.18f, -0.1f);
    }
    if (section == 2) {
      for (int e = 0; e < 8; ++e) {
        const int idx = arpPattern[e];
        // Pattern value 3 is not a chord index; it stands for the root two octaves up.
        const float note = idx < 3 ? chord[size_t(idx)] + 12 : chord[0] + 24;
        const B p = Pluck(Synth::NoteHz(note), 0.22f);
        const float at = t0 + float(e) * beat / 2;
        loop.Add(p, at, 0.07f, -0.5f);
        loop.Add(p, at + beat * 0.75f, 0.035f, 0.6f);  // echo on the other side
      }
    }
  }
  // Two separate stretches of noise with slightly different cutoffs keep the sides unrelated,
  // which makes the wind sound wide.
  const B windL = Wind(bar * bars, 260, rng), windR = Wind(bar * bars, 240, rng);
  loop.AddStereo(windL, windR, 0, 0.05f);
  return loop.Finish("Music/Game", Synth::kClipPeak);
}

ClipPtr MenuMusic() {
  Random rng(Synth::Seed("Music/Menu"));
  const float beat = 1.0f, bar = beat * 4;
  const int bars = 8;  // 32 seconds
  Loop loop(bar * bars);
  if (Synth::measuring()) return loop.Finish("Music/Menu", Synth::kClipPeak);
  const std::array<Chord, 4> chords = {
      {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}}};  // Dm Bb Gm A
  const int melody[8] = {2, 1, 0, 1, 2, 3, 2, 1};

  // Its buffers are as long as those of `loop`, tail included, so the ringing past the end is
  // carried over and folded by the final Finish; Finish is not called on this one.
  Loop box(bar * bars);  // the music box gets its own room
  for (int c = 0; c < 4; ++c) {
    const Chord& chord = chords[size_t(c)];
    const float t0 = float(c) * bar * 2;
    const float pans[3] = {-0.5f, 0, 0.5f};
    for (int n = 0; n < 3; ++n) {
      loop.Add(PadNote(Synth::NoteHz(chord[size_t(n)]), bar * 2 - 0.2f, 1.5f, 1.0f, 700, 10), t0, 0.08f,
               pans[n]);
    }
    // Lasts 10 s for an 8 s chord: the decay starts at 8 s, just as the next drone begins its one
    // second rise, so the two cross over.
    B sub = Synth::Tone(bar * 2 + 2, Synth::NoteHz(chord[0] - 24), Synth::NoteHz(chord[0] - 24), W::Sine);
    Synth::Envelope(sub, {1.0f, bar * 2 - 1, 0.8f});
    loop.Add(sub, t0, 0.14f);
    for (int q = 0; q < 8; ++q) {
      const int idx = melody[q];
      const float note = (idx < 3 ? chord[size_t(idx)] : chord[0] + 12) + 24;
      box.Add(MusicBox(Synth::NoteHz(note)), t0 + float(q) * beat, 0.11f, q % 2 == 0 ? -0.3f : 0.3f);
    }
  }
  for (int b = 0; b < bars; ++b) {
    B boom = Synth::Tone(1.5f, 52, 34, W::Sine, 0.2f);
    Synth::Envelope(boom, {0.003f, 0.02f, 0.35f});
    loop.Add(boom, float(b) * bar, 0.22f);
  }
  // Reverb comes before the mix so that it touches just the music box. The differing room sizes
  // give each side its own echoes.
  Synth::Reverb(box.left(), 0.6f, 0.95f);
  Synth::Reverb(box.right(), 0.6f, 0.9f);
  loop.AddStereo(box.left(), box.right(), 0, 1);
  const B windL = Wind(bar * bars, 330, rng), windR = Wind(bar * bars, 300, rng);
  loop.AddStereo(windL, windR, 0, 0.07f);
  return loop.Finish("Music/Menu", Synth::kClipPeak);
}

}  // namespace

// The builders are passed as functions; nothing is rendered here.
void StandardSounds::RegisterMusic() {
  AudioLibrary::Register("Music/Game", GameMusic);
  AudioLibrary::Register("Music/Menu", MenuMusic);
}

}  // namespace engine
