/*
 * Synthesises the animals' and props' sound effects and registers a builder for each by name. A
 * builder generates tones or noise, filters and shapes them, mixes the layers, brings the result
 * to a set level and wraps it as a clip. Those that use noise seed their generator from the clip's
 * name, so the name is part of the recipe: renaming a clip also changes its noise.
 */
#include "creatures/PetSounds.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {
using B = Synth::Buffer;
using W = Synth::Wave;
using F = Synth::Filter;

// A throaty roar: a low saw sweeping down through a growl of noise.
ClipPtr Roar(const std::string& name, float seconds, float f0, float f1, float rasp) {
  // Tone and noise are mixed before the saturation so that both distort together, and rasp sets
  // how much noise goes in. Normalising follows saturation and reverb because both alter the
  // level.
  Random rng(Synth::Seed(name));
  B out = Synth::Tone(seconds, f0, f1, W::Saw);
  Synth::Apply(out, F::LowPass, 900, -1, 1.2f);
  Synth::Tremolo(out, 28, 0.45f);
  B noise = Synth::BrownNoise(seconds, rng);
  Synth::Apply(noise, F::BandPass, 500, -1, 0.9f);
  Synth::Mix(out, noise, 0, rasp);
  // The three times add up to 0.08 + 0.8 × seconds, which fits the clip from 0.4 s upward; the 0.5
  // s growl uses 0.48 s.
  Synth::Envelope(out, {0.08f, seconds * 0.4f, seconds * 0.4f});
  Synth::Saturate(out, 2.2f);
  Synth::Reverb(out, 0.15f, 0.4f);
  Synth::Normalize(out, 0.85f);
  // Brings the end down to silence after the reverb, so the clip does not stop with a click.
  Synth::FadeOut(out, 0.05f);
  return Synth::MakeClip(name, out);
}

// Teeth and claws: a wet crunch of band-passed noise with a thump under it.
ClipPtr Maul(const std::string& name) {
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.45f);
  // Three bursts start at 0, 0.07 and 0.14 s, each brighter (1400, 1900, 2400 Hz) and quieter
  // (0.9, 0.7, 0.5) than the last. At 0.08 s long they overlap slightly and end by 0.22 s, well
  // inside the buffer.
  for (int i = 0; i < 3; ++i) {
    B crunch = Synth::WhiteNoise(0.08f, rng);
    Synth::Apply(crunch, F::BandPass, 1400 + 500 * float(i), -1, 1.4f);
    Synth::Envelope(crunch, {0.002f, 0.01f, 0.06f});
    Synth::Mix(out, crunch, 0.07f * float(i), 0.9f - 0.2f * float(i));
  }
  B thump = Synth::Tone(0.2f, 120, 50, W::Sine);
  Synth::Envelope(thump, {0.003f, 0.02f, 0.15f});
  Synth::Mix(out, thump, 0, 0.9f);
  Synth::Normalize(out, 0.9f);
  return Synth::MakeClip(name, out);
}

// The band-pass at 1100 Hz sits far above the 260 to 180 Hz tone, so the saw's harmonics carry the
// sound. The name appears in the seed, the clip and the registration; keep the three alike.
ClipPtr Snarl() {
  Random rng(Synth::Seed("Animals/DogSnarl"));
  B out = Synth::Tone(0.4f, 260, 180, W::Saw);
  Synth::Apply(out, F::BandPass, 1100, -1, 1.5f);
  Synth::Tremolo(out, 35, 0.6f);
  B noise = Synth::WhiteNoise(0.4f, rng);
  Synth::Apply(noise, F::BandPass, 2200, -1, 1.2f);
  Synth::Mix(out, noise, 0, 0.3f);
  Synth::Envelope(out, {0.02f, 0.1f, 0.2f});
  Synth::Saturate(out, 1.8f);
  Synth::Normalize(out, 0.8f);
  return Synth::MakeClip("Animals/DogSnarl", out);
}

// The pitch glides from f0 to f1: rising for the egg (500 to 900), falling for the dropping (300
// to 120). Without noise it needs no seed.
ClipPtr Pop(const std::string& name, float f0, float f1, float seconds) {
  B out = Synth::Tone(seconds, f0, f1, W::Sine);
  Synth::Envelope(out, {0.003f, seconds * 0.2f, seconds * 0.6f});
  Synth::Normalize(out, 0.7f);
  return Synth::MakeClip(name, out);
}

// The egg's gold: two bright bell tones a fifth apart.
ClipPtr Chime() {
  B out = Synth::Silence(0.6f);
  for (int i = 0; i < 2; ++i) {
    // Seven semitones make the fifth, and the quieter overtone, twelve semitones up, is an octave
    // above. The second bell starts at 0.09 s and ends at 0.54 s, within the 0.6 s buffer.
    B bell = Synth::Tone(0.45f, Synth::NoteHz(84 + 7 * float(i)), Synth::NoteHz(84 + 7 * float(i)), W::Sine);
    B over =
        Synth::Tone(0.3f, Synth::NoteHz(96 + 7 * float(i)), Synth::NoteHz(96 + 7 * float(i)), W::Triangle);
    Synth::Mix(bell, over, 0, 0.3f);
    Synth::Envelope(bell, {0.002f, 0.05f, 0.35f});
    Synth::Mix(out, bell, 0.09f * float(i), 0.8f);
  }
  Synth::Normalize(out, 0.7f);
  return Synth::MakeClip("Props/EggPickup", out);
}

ClipPtr Crash() {
  Random rng(Synth::Seed("Props/BusCrash"));
  B out = Synth::WhiteNoise(0.7f, rng);
  // The cutoff falls from 4300 Hz at t = 0 to about 841 Hz at t = 0.5 and never goes below 300, so
  // a bright smash dulls into a rumble.
  Synth::ApplyFn(
      out, F::LowPass, [](float t) { return 4000 * std::exp(-4 * t) + 300; }, 0.8f);
  Synth::Envelope(out, {0.002f, 0.05f, 0.6f});
  B thud = Synth::Tone(0.35f, 90, 40, W::Sine);
  Synth::Envelope(thud, {0.002f, 0.03f, 0.3f});
  Synth::Mix(out, thud, 0, 1.0f);
  Synth::Saturate(out, 1.6f);
  Synth::Normalize(out, 0.9f);
  return Synth::MakeClip("Props/BusCrash", out);
}
}  // namespace

void PetSounds::Register() {
  if (!AudioLibrary::ClaimFamily("Pets")) return;
  AudioLibrary::Register("Animals/TigerRoar", [] { return Roar("Animals/TigerRoar", 1.0f, 190, 110, 0.5f); });
  AudioLibrary::Register("Animals/TigerGrowl",
                         [] { return Roar("Animals/TigerGrowl", 0.5f, 150, 120, 0.7f); });
  AudioLibrary::Register("Animals/BearRoar", [] { return Roar("Animals/BearRoar", 1.2f, 130, 70, 0.8f); });
  AudioLibrary::Register("Animals/BearGrowl", [] { return Roar("Animals/BearGrowl", 0.6f, 100, 80, 0.9f); });
  // Both mauls use the same recipe; the name, through the seed, is all that makes them differ.
  AudioLibrary::Register("Animals/Maul1", [] { return Maul("Animals/Maul1"); });
  AudioLibrary::Register("Animals/Maul2", [] { return Maul("Animals/Maul2"); });
  AudioLibrary::Register("Animals/DogSnarl", Snarl);
  AudioLibrary::Register("Animals/EggLay", [] { return Pop("Animals/EggLay", 500, 900, 0.18f); });
  AudioLibrary::Register("Animals/Plop", [] { return Pop("Animals/Plop", 300, 120, 0.15f); });
  AudioLibrary::Register("Props/EggPickup", Chime);
  AudioLibrary::Register("Props/BusCrash", Crash);
}
