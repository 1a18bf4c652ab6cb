#include "world/StreetSounds.h"

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;

constexpr float kPi = 3.14159265f;

// Two tones wailing up and down, muffled by distance; it swells and passes.
ClipPtr Siren() {
  const float seconds = 7.0f;
  B wail = Synth::ToneFn(
      seconds, [](float t) { return 720 + 260 * std::sin(2 * kPi * 0.45f * t); }, W::Triangle);
  Synth::Apply(wail, F::LowPass, 1400, -1, 0.707f);
  for (size_t i = 0; i < wail.size(); ++i) {
    const float t = float(i) / Synth::kRate;
    const float pass = std::sin(kPi * t / seconds);  // nearest half way
    wail[i] *= pass * pass;
  }
  Synth::Reverb(wail, 0.45f, 0.9f);
  Synth::Normalize(wail, 0.35f);  // far away: under the street's own sounds
  Synth::FadeOut(wail, 0.5f);
  return Synth::MakeClip("Ambience/Siren", wail);
}

// Low noise that rises and falls, whistling a little at its height.
ClipPtr Wind() {
  Random rng(Synth::Seed("Ambience/Wind"));
  const float seconds = 5.0f;
  B air = Synth::BrownNoise(seconds, rng);
  Synth::ApplyFn(
      air, F::BandPass, [seconds](float t) { return 300 + 500 * std::sin(kPi * t / seconds); }, 1.2f);
  for (size_t i = 0; i < air.size(); ++i) {
    const float t = float(i) / Synth::kRate;
    air[i] *= std::sin(kPi * t / seconds);
  }
  Synth::Normalize(air, 0.3f);
  Synth::FadeOut(air, 0.4f);
  return Synth::MakeClip("Ambience/Wind", air);
}

}  // namespace

void StreetSounds::Register() {
  if (!AudioLibrary::ClaimFamily("Ambience")) return;
  AudioLibrary::Register("Ambience/Siren", Siren);
  AudioLibrary::Register("Ambience/Wind", Wind);
}
