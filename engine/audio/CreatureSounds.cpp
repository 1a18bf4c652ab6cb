// Voices: zombie groans, bites and vomit, the dog, the chicken, the player's
// heart and hurt sounds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;
constexpr float kPi = std::numbers::pi_v<float>;

// Centre frequencies in Hz of the three band-pass filters that Voice runs over its buzz.
struct Vowel {
  float f1, f2, f3;
};

// Piecewise-linear between three vowels at the start, middle and end.
std::function<Vowel(float)> Morph(Vowel a, Vowel b, Vowel c, float seconds) {
  // The vowels are captured by value, so the function can outlive this call. u runs from 0 to 2:
  // with seconds = 2, t = 0.5 gives the halfway point from a to b, and t = 1.5 the one from b to
  // c. Times past the end hold c.
  return [=](float t) {
    const float u = std::clamp(t / seconds, 0.0f, 1.0f) * 2;
    const Vowel& from = u < 1 ? a : b;
    const Vowel& to = u < 1 ? b : c;
    const float k = u < 1 ? u : u - 1;
    return Vowel{from.f1 + (to.f1 - from.f1) * k, from.f2 + (to.f2 - from.f2) * k,
                 from.f3 + (to.f3 - from.f3) * k};
  };
}

// A slowly wandering value in -1..1 (one random point every `step` seconds, smoothed).
std::function<float(float)> Wander(float seconds, float step, Random& rng) {
  auto points = std::make_shared<std::vector<float>>();
  // The points run past the end because each lookup also reads the point after its own; a time of
  // exactly `seconds` still needs a right-hand neighbour.
  for (float t = 0; t <= seconds + 2 * step; t += step) points->push_back(rng.Range(-1.0f, 1.0f));
  return [points, step](float t) {
    const float x = std::max(t, 0.0f) / step;
    const size_t i = std::min(static_cast<size_t>(x), points->size() - 2);
    const float k = x - float(i);
    // The smoothing curve is flat at both ends, so the value passes through each random point
    // without a kink.
    const float s = k * k * (3 - 2 * k);
    return (*points)[i] + ((*points)[i + 1] - (*points)[i]) * s;
  };
}

// A rough voice: a buzzing source with jitter and vocal fry, shaped by three formants.
B Voice(float seconds, const std::function<float(float)>& pitch, const std::function<Vowel(float)>& vowel,
        float fry, float breath, Random& rng) {
  // A new random point every 12 ms moves the pitch by at most 2.5 %, so 100 Hz stays between 97.5
  // and 102.5 Hz.
  auto jitter = Wander(seconds, 0.012f, rng);
  B source = Synth::ToneFn(
      seconds, [&](float t) { return pitch(t) * (1 + 0.025f * jitter(t)); }, W::Saw);
  // Vocal fry: the buzz breaks up at a ragged low rate.
  auto ragged = Wander(seconds, 0.05f, rng);
  double phase = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const float t = float(i) / Synth::kRate;
    // The phase counts cycles and grows by the current rate, 20 to 36 Hz, divided by the sample
    // rate. Adding it up keeps the wave continuous while the rate wanders; computing it as rate
    // times t would make it jump.
    phase += (28 + 8 * ragged(t)) / Synth::kRate;
    const float gate = 0.5f + 0.5f * std::sin(2 * kPi * float(phase));
    // At the top of the gate the buzz drops to 1 - fry, so a fry of 0.55 leaves 0.45 of it; at the
    // bottom it passes in full.
    source[i] *= 1 - fry * gate * gate;
  }
  B out(source.size(), 0.0f);
  const float gains[] = {1.0f, 0.7f, 0.3f};
  const float qs[] = {5.0f, 8.0f, 10.0f};
  for (int k = 0; k < 3; ++k) {
    // Each formant filters its own copy of the buzz and the results are added. Run one after
    // another, the narrow bands would remove each other's sound.
    B band = source;
    Synth::ApplyFn(
        band, F::BandPass,
        [&](float t) {
          const Vowel v = vowel(t);
          return k == 0 ? v.f1 : k == 1 ? v.f2 : v.f3;
        },
        qs[k]);
    Synth::Mix(out, band, 0, gains[k]);
  }
  // The breath is mixed in after the fry and the formants, so it goes on evenly while the buzz
  // breaks up.
  B air = Synth::WhiteNoise(seconds, rng);
  Synth::Apply(air, F::BandPass, 1500, -1, 0.7f);
  Synth::Mix(out, air, 0, breath);
  return out;
}

// Rises, swells and dies away over the whole sound.
void VoiceEnvelope(B& b, float attack, float release, float swellRate, float swellDepth, float phase) {
  const float seconds = float(b.size()) / Synth::kRate;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = float(i) / Synth::kRate;
    float a = std::min(1.0f, t / attack);
    a *= std::clamp((seconds - t) / release, 0.0f, 1.0f);
    a *= 1 + swellDepth * std::sin(2 * kPi * swellRate * t + phase);
    // Squaring softens the start: halfway through the attack the level is 0.25, not 0.5. It also
    // widens the swell, so a depth of 0.25 moves the level between about 0.56 and 1.56.
    b[i] *= a * a;
  }
}

ClipPtr Groan(int variant) {
  const std::string name = "Zombies/Groan" + std::to_string(variant);
  // The seed comes from the clip name, and all random parts draw from this one sequence. Adding,
  // removing or moving a draw therefore changes the ones after it.
  Random rng(Synth::Seed(name));
  const float lengths[] = {2.2f, 2.8f, 3.4f, 2.5f};
  const float bases[] = {85, 70, 100, 60};
  // Variants count from 1. A fifth would wrap round to the first entry, but 0 would give index -1,
  // before the array.
  const float seconds = lengths[(variant - 1) % 4];
  const float base = bases[(variant - 1) % 4];
  const float rise = rng.Range(0.08f, 0.2f);
  // The sine is zero at both ends, so only the sag is left there: variant 1 starts at 85 Hz and
  // ends at 85 × 0.88 = 74.8 Hz.
  auto pitch = [=](float t) {
    const float u = t / seconds;
    return base * (1 + rise * std::sin(kPi * u) - 0.12f * u);  // a moan that sags at the end
  };
  const Vowel oo{320, 800, 2300}, ah{rng.Range(600.0f, 700.0f), 1100, 2450}, uh{480, 950, 2350};
  B out = Voice(seconds, pitch, Morph(oo, ah, uh, seconds), 0.55f, 0.12f, rng);
  VoiceEnvelope(out, 0.35f, 0.6f, rng.Range(0.6f, 1.1f), 0.25f, rng.Range(0.0f, 6.0f));
  Synth::Saturate(out, 1.5f);
  Synth::Reverb(out, 0.15f, 0.4f);
  Synth::Normalize(out, 0.6f);  // -4.4 dBFS: a crowd groans at once, and the guns must cut through it
  Synth::FadeOut(out, 0.05f);
  return Synth::MakeClip(name, out);
}

ClipPtr Bite(int variant) {
  const std::string name = "Zombies/Bite" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.5f);
  // Variant 1 has 8 crunches and variant 2 has 10, all starting within the first 0.12 s so that
  // they blur into one bite.
  const int crunches = 6 + variant * 2;
  for (int i = 0; i < crunches; ++i) {
    B c = Synth::WhiteNoise(0.02f, rng);
    Synth::Apply(c, F::BandPass, rng.Range(1500.0f, 3500.0f), -1, 2.0f);
    Synth::Envelope(c, {0.0003f, 0, 0.004f});
    Synth::Mix(out, c, rng.Range(0.0f, 0.12f), rng.Range(0.4f, 1.0f));
  }
  B snap = Synth::WhiteNoise(0.1f, rng);
  Synth::Apply(snap, F::LowPass, 2500, -1, 1.0f);
  Synth::Envelope(snap, {0.0005f, 0, 0.03f});
  Synth::Mix(out, snap, 0, 0.7f);
  B chomp = Synth::Tone(0.2f, 150, 70, W::Sine, 0.05f);
  Synth::Envelope(chomp, {0.001f, 0, 0.04f});
  Synth::Mix(out, chomp, 0, 0.7f);
  const Vowel ah{650, 1050, 2400};
  // Pitch and vowel stand still here; the movement comes from the jitter and fry inside Voice.
  B growl = Voice(
      0.35f, [](float) { return 95.0f; }, Morph(ah, ah, ah, 0.35f), 0.6f, 0.1f, rng);
  VoiceEnvelope(growl, 0.03f, 0.15f, 0, 0, 0);
  Synth::Mix(out, growl, 0.06f, 0.5f);
  Synth::Saturate(out, 1.8f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip(name, out);
}

ClipPtr Vomit() {
  Random rng(Synth::Seed("Zombies/Vomit"));
  B out = Synth::Silence(1.4f);
  const Vowel ah{700, 1150, 2500};
  B retch = Voice(
      0.3f, [](float t) { return 140 - 150 * t; }, Morph(ah, ah, ah, 0.3f), 0.7f, 0.2f, rng);
  VoiceEnvelope(retch, 0.02f, 0.1f, 0, 0, 0);
  Synth::Mix(out, retch, 0, 0.8f);
  B gush = Synth::WhiteNoise(1.0f, rng);
  Synth::Apply(gush, F::LowPass, 2500, 600, 1.2f);
  auto gurgle = Wander(1.0f, 0.03f, rng);
  // The wander of -1..1 is mapped to 0..1, so the noise sinks and returns irregularly, with a new
  // point every 30 ms.
  for (size_t i = 0; i < gush.size(); ++i) gush[i] *= 0.5f + 0.5f * gurgle(float(i) / Synth::kRate);
  Synth::Envelope(gush, {0.05f, 0.3f, 0.25f});
  Synth::Mix(out, gush, 0.2f, 0.8f);
  B splash = Synth::WhiteNoise(0.4f, rng);
  Synth::Apply(splash, F::BandPass, 1800, 900, 0.8f);
  Synth::Envelope(splash, {0.003f, 0, 0.12f});
  Synth::Mix(out, splash, 0.45f, 0.9f);
  // The last drop can start at 1.2 s and end at 1.25 s, which leaves it clear of the fade over the
  // final 0.1 s.
  for (int i = 0; i < 14; ++i) {  // drops
    B drop = Synth::Tone(0.05f, rng.Range(900.0f, 1600.0f), rng.Range(1800.0f, 2600.0f), W::Sine, 0.01f);
    Synth::Envelope(drop, {0.001f, 0, 0.008f});
    Synth::Mix(out, drop, rng.Range(0.5f, 1.2f), rng.Range(0.1f, 0.3f));
  }
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.1f);
  return Synth::MakeClip("Zombies/Vomit", out);
}

// The pitch slides from f0 to f1 in 0.12 s and then holds: from 540 to 380 Hz it is at 460 Hz
// after 0.06 s. The caller's generator is passed in, so a second bark gets fresh jitter and noise.
B Bark(float f0, float f1, Random& rng) {
  B out = Synth::Silence(0.3f);
  const Vowel wo{700, 1200, 2600};
  B voice = Voice(
      0.16f, [=](float t) { return f0 + (f1 - f0) * std::min(t / 0.12f, 1.0f); }, Morph(wo, wo, wo, 0.16f),
      0.15f, 0.3f, rng);
  Synth::Envelope(voice, {0.005f, 0.02f, 0.05f});
  Synth::Mix(out, voice, 0, 1.0f);
  B rasp = Synth::WhiteNoise(0.1f, rng);
  Synth::Apply(rasp, F::BandPass, 1500, -1, 1.0f);
  Synth::Envelope(rasp, {0.003f, 0, 0.035f});
  Synth::Mix(out, rasp, 0, 0.35f);
  return out;
}

ClipPtr DogBark(int variant) {
  const std::string name = "Animals/DogBark" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(variant == 1 ? 0.35f : 0.6f);
  Synth::Mix(out, Bark(540, 380, rng), 0);
  // The second bark starts at 0.24 s and is 0.3 s long, which is why this variant needs the longer
  // buffer.
  if (variant != 1) Synth::Mix(out, Bark(500, 360, rng), 0.24f, 0.9f);
  Synth::Saturate(out, 1.5f);
  Synth::Reverb(out, 0.12f, 0.3f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip(name, out);
}

ClipPtr DogGrowl() {
  Random rng(Synth::Seed("Animals/DogGrowl"));
  const Vowel rr{450, 900, 2300};
  B out = Voice(
      1.1f, [](float t) { return 110 + 8 * std::sin(2 * kPi * 1.5f * t); }, Morph(rr, rr, rr, 1.1f), 0.8f,
      0.15f, rng);
  // The swell has the same 1.5 Hz rate and phase as the pitch wobble, so the growl gets louder as
  // it gets higher. The release brings the end down to silence without a FadeOut.
  VoiceEnvelope(out, 0.15f, 0.25f, 1.5f, 0.3f, 0);
  Synth::Saturate(out, 2);
  Synth::Normalize(out, 0.8f);
  return Synth::MakeClip("Animals/DogGrowl", out);
}

B Cluck(float seconds, float f0, float f1, Random& rng) {
  B tone = Synth::Tone(seconds, f0, f1, W::Saw);
  Synth::Apply(tone, F::BandPass, 1300, -1, 3.0f);
  B hi = Synth::Tone(seconds, f0 * 2, f1 * 2, W::Sine);
  Synth::Mix(tone, hi, 0, 0.2f);
  B noise = Synth::WhiteNoise(seconds, rng);
  Synth::Apply(noise, F::BandPass, 2500, -1, 1.5f);
  Synth::Mix(tone, noise, 0, 0.15f);
  // Hold and decay scale with the length, so a cluck of 0.06 s and one of 0.16 s keep the same
  // shape.
  Synth::Envelope(tone, {0.004f, seconds * 0.3f, seconds * 0.25f});
  return tone;
}

ClipPtr Chicken(int variant) {
  const std::string name = "Animals/Cluck" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.5f);
  Synth::Mix(out, Cluck(0.06f, 700, 1000, rng), 0);
  Synth::Mix(out, Cluck(0.06f, 750, 950, rng), 0.1f, 0.8f);
  if (variant == 1) {
    Synth::Mix(out, Cluck(0.16f, 950, 620, rng), 0.19f, 1.0f);  // the "bawk"
  } else {
    Synth::Mix(out, Cluck(0.05f, 800, 1050, rng), 0.18f, 0.7f);
  }
  Synth::Normalize(out, 0.8f);
  Synth::FadeOut(out, 0.02f);
  return Synth::MakeClip(name, out);
}

ClipPtr Heartbeat() {
  B out = Synth::Silence(0.9f);
  B lub = Synth::Tone(0.4f, 58, 40, W::Sine, 0.08f);
  Synth::Envelope(lub, {0.004f, 0.01f, 0.07f});
  Synth::Mix(out, lub, 0, 1.0f);
  B dub = Synth::Tone(0.3f, 68, 46, W::Sine, 0.06f);
  Synth::Envelope(dub, {0.004f, 0.005f, 0.05f});
  Synth::Mix(out, dub, 0.28f, 0.75f);
  // The low-pass comes before the saturation, which adds overtones to the low sines; in the other
  // order the filter would take many of them away again.
  Synth::Apply(out, F::LowPass, 220, -1, 0.7f);
  Synth::Saturate(out, 1.5f);
  Synth::Normalize(out, Synth::kClipPeak);
  return Synth::MakeClip("Player/Heartbeat", out);
}

ClipPtr Hurt(int variant) {
  const std::string name = "Player/Hurt" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  const float seconds = variant == 1 ? 0.32f : 0.42f;
  const float base = variant == 1 ? 185.0f : 160.0f;
  const Vowel uh{620, 1050, 2500}, oh{500, 900, 2400};
  // The pitch falls from 1.1 to 0.75 times the base: from 203.5 to about 139 Hz for variant 1, and
  // from 176 to 120 Hz for variant 2.
  B out = Voice(
      seconds, [=](float t) { return base * (1.1f - 0.35f * t / seconds); }, Morph(uh, uh, oh, seconds),
      0.25f, 0.2f, rng);
  VoiceEnvelope(out, 0.02f, 0.15f, 0, 0, 0);
  Synth::Saturate(out, 1.5f);
  Synth::Normalize(out, 0.8f);
  return Synth::MakeClip(name, out);
}

}  // namespace

void StandardSounds::RegisterCreatures() {
  // The count matches the four entries in Groan's tables. i is captured by copy, because a
  // reference would be left dangling once the loop is over. Each name here must stay the same as
  // the one the function builds for its clip.
  for (int i = 1; i <= 4; ++i)
    AudioLibrary::Register("Zombies/Groan" + std::to_string(i), [i] { return Groan(i); });
  for (int i = 1; i <= 2; ++i)
    AudioLibrary::Register("Zombies/Bite" + std::to_string(i), [i] { return Bite(i); });
  AudioLibrary::Register("Zombies/Vomit", Vomit);
  for (int i = 1; i <= 2; ++i) {
    AudioLibrary::Register("Animals/DogBark" + std::to_string(i), [i] { return DogBark(i); });
    AudioLibrary::Register("Animals/Cluck" + std::to_string(i), [i] { return Chicken(i); });
    AudioLibrary::Register("Player/Hurt" + std::to_string(i), [i] { return Hurt(i); });
  }
  AudioLibrary::Register("Animals/DogGrowl", DogGrowl);
  AudioLibrary::Register("Player/Heartbeat", Heartbeat);
}

}  // namespace engine
