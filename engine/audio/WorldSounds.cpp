// Hits on bodies and metal, footsteps, the kick, explosions and fire.
#include <cmath>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;

// A short burst of band-passed noise: crackles, grit, pops.
B Pop(float seconds, float freq, float q, float decay, Random& rng) {
  // The noise comes from the caller's generator, so each call advances it and shifts every random
  // value drawn later in that clip.
  B n = Synth::WhiteNoise(seconds, rng);
  Synth::Apply(n, F::BandPass, freq, -1, q);
  Synth::Envelope(n, {0.0002f, 0, decay});
  return n;
}

// A low sine going from f0 to f1. Its length scales with decay, so a longer knock gets a longer
// buffer: 0.035 gives 0.21 seconds, which fits the 0.28 of FleshHit.
B Thud(float f0, float f1, float decay) {
  B t = Synth::Tone(decay * 6, f0, f1, W::Sine, decay * 1.5f);
  Synth::Envelope(t, {0.001f, 0, decay});
  return t;
}

// A blade or an arrow going into a body: a short wet cut over a dull knock.
ClipPtr FleshHit() {
  Random rng(Synth::Seed("Impacts/Flesh"));
  B out = Synth::Silence(0.28f);
  Synth::Mix(out, Thud(160, 70, 0.035f), 0, 0.6f);
  B cut = Synth::WhiteNoise(0.2f, rng);
  Synth::Apply(cut, F::BandPass, 700, 2600, 1.2f);
  // Modulation this fast is heard as roughness in the cut, not as separate pulses.
  Synth::Tremolo(cut, 85, 0.5f);
  Synth::Envelope(cut, {0.001f, 0.005f, 0.045f});
  Synth::Mix(out, cut, 0.002f, 1.0f);
  Synth::Mix(out, Pop(0.015f, 3000, 1.0f, 0.004f, rng), 0, 0.35f);
  Synth::Saturate(out, 1.3f);
  Synth::Normalize(out, 0.85f);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip("Impacts/Flesh", out);
}

// The variant number is part of the name that seeds the generator, so each variant draws its own
// thud pitch, flutter rate and noise from the same recipe.
ClipPtr Flesh(int variant) {
  const std::string name = "Impacts/Flesh" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.32f);
  Synth::Mix(out, Thud(rng.Range(120.0f, 145.0f), 60, 0.05f), 0, 0.8f);
  B squish = Synth::WhiteNoise(0.25f, rng);
  Synth::Apply(squish, F::LowPass, 1400, 500, 1.5f);
  Synth::Tremolo(squish, rng.Range(45.0f, 70.0f), 0.6f);
  Synth::Envelope(squish, {0.002f, 0.01f, 0.06f});
  Synth::Mix(out, squish, 0.003f, 0.9f);
  Synth::Mix(out, Pop(0.02f, 2200, 1.0f, 0.006f, rng), 0, 0.5f);
  // Saturation reshapes the peaks, so the level is set after it; the fade comes last and can only
  // lower what Normalize set.
  Synth::Saturate(out, 1.5f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip(name, out);
}

// A snap at time zero, seven smaller cracks scattered close behind it and a weak thud underneath.
ClipPtr Bone() {
  Random rng(Synth::Seed("Impacts/Bone"));
  B out = Synth::Silence(0.3f);
  Synth::Mix(out, Pop(0.01f, 3000, 2.0f, 0.003f, rng), 0, 1.0f);  // the snap
  const int cracks = 7;
  for (int i = 0; i < cracks; ++i) {
    // The latest crack starts at 0.05 and lasts 0.01 seconds, so all of them are over by 0.06,
    // well inside the 0.3 second buffer.
    const float at = rng.Range(0.003f, 0.05f);
    Synth::Mix(out, Pop(0.01f, rng.Range(2000.0f, 5000.0f), 3.0f, 0.0015f, rng), at, rng.Range(0.3f, 0.8f));
  }
  Synth::Mix(out, Thud(95, 60, 0.03f), 0, 0.5f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip("Impacts/Bone", out);
}

// Rings five inharmonic partials over a short noise strike. Only the strike uses the generator;
// the partials are fixed.
ClipPtr Metal() {
  Random rng(Synth::Seed("Impacts/Metal"));
  B out = Synth::Silence(1.3f);
  const float base = 420;
  // The three tables are read with one index and must stay the same length as the loop's count of
  // 5. Higher partials are quieter and die sooner, so the ring grows duller as it fades.
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
  const float gains[] = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f};
  const float decays[] = {0.55f, 0.38f, 0.24f, 0.14f, 0.09f};
  for (int p = 0; p < 5; ++p) {
    for (int pair = 0; pair < 2; ++pair) {  // a slow shimmer, as a real plate has
      // The two tones of a pair lie 0.8 Hz apart and so beat once every 1.25 seconds: the second
      // partial, 420 * 2.76 = 1159.2, becomes 1158.8 and 1159.6. Their unequal gains, 0.6 and 0.3,
      // keep the beat from cancelling to silence.
      const float f = base * ratios[p] + (pair == 0 ? -0.4f : 0.4f);
      B partial = Synth::Tone(1.3f, f, f, W::Sine);
      Synth::Envelope(partial, {0.0005f, 0, decays[p]});
      Synth::Mix(out, partial, 0, gains[p] * (pair == 0 ? 0.6f : 0.3f));
    }
  }
  B strike = Synth::WhiteNoise(0.03f, rng);
  Synth::Apply(strike, F::HighPass, 2000, -1, 0.8f);
  Synth::Envelope(strike, {0.0002f, 0, 0.005f});
  Synth::Mix(out, strike, 0, 0.8f);
  Synth::Normalize(out, 0.85f);
  Synth::FadeOut(out, 0.1f);
  return Synth::MakeClip("Impacts/Metal", out);
}

// A falling thud for the weight, low-passed noise for the body and a tiny pop for the contact, all
// starting together so they are heard as one blow.
ClipPtr Punch() {
  Random rng(Synth::Seed("Impacts/Punch"));
  B out = Synth::Silence(0.25f);
  Synth::Mix(out, Thud(105, 50, 0.045f), 0, 1.0f);
  B body = Synth::WhiteNoise(0.1f, rng);
  Synth::Apply(body, F::LowPass, 900, -1, 0.9f);
  Synth::Envelope(body, {0.001f, 0, 0.03f});
  Synth::Mix(out, body, 0, 0.8f);
  Synth::Mix(out, Pop(0.01f, 2500, 1.0f, 0.003f, rng), 0, 0.4f);
  Synth::Saturate(out, 2);
  Synth::Normalize(out, Synth::kClipPeak);
  return Synth::MakeClip("Impacts/Punch", out);
}

// A soft heel thud with two bursts of grit. The second burst comes 0.03 to 0.05 seconds in and
// lasts 0.05, so it ends by 0.1, half way through the buffer.
ClipPtr Step(int variant) {
  const std::string name = "Steps/Step" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.2f);
  Synth::Mix(out, Thud(rng.Range(75.0f, 95.0f), 55, 0.028f), 0, 0.7f);
  Synth::Mix(out, Pop(0.06f, rng.Range(900.0f, 1500.0f), 0.8f, 0.022f, rng), 0.002f, 0.6f);
  Synth::Mix(out, Pop(0.05f, rng.Range(1500.0f, 2500.0f), 1.0f, 0.012f, rng), rng.Range(0.03f, 0.05f), 0.25f);
  // Set below the 0.85 used for the flesh hit and the metal, so steps sit under them.
  Synth::Normalize(out, 0.6f);
  Synth::FadeOut(out, 0.02f);
  return Synth::MakeClip(name, out);
}

ClipPtr Kick() {
  Random rng(Synth::Seed("Player/Kick"));
  B out = Synth::Silence(0.36f);
  B swing = Synth::WhiteNoise(0.1f, rng);
  Synth::Apply(swing, F::BandPass, 500, 1100, 1.2f);
  // A straight ramp from 0 to just under 1 makes the swing grow towards the blow. The thud and hit
  // enter at 0.08 seconds, when the ramp is at 0.8, so the last 0.02 seconds of swing overlap
  // them.
  for (size_t i = 0; i < swing.size(); ++i) swing[i] *= float(i) / float(swing.size());
  Synth::Mix(out, swing, 0, 0.25f);
  Synth::Mix(out, Thud(115, 45, 0.07f), 0.08f, 1.0f);
  B hit = Synth::WhiteNoise(0.1f, rng);
  Synth::Apply(hit, F::LowPass, 1100, -1, 0.9f);
  Synth::Envelope(hit, {0.001f, 0, 0.035f});
  Synth::Mix(out, hit, 0.08f, 0.8f);
  Synth::Saturate(out, 2);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip("Player/Kick", out);
}

// Layers a crack, a darkening fireball, a falling sub tone, rumble and debris. The variant is
// tested separately for the fireball and for the sub, so a new number needs a choice in both
// places: 4 would get the cutoff of 3 but the sub of 1 and 2.
ClipPtr Blast(int variant) {
  const std::string name = "Explosions/Blast" + std::to_string(variant);
  Random rng(Synth::Seed(name));
  const float length = 2.8f;
  B out = Synth::Silence(length);
  B crack = Synth::WhiteNoise(0.05f, rng);
  Synth::Apply(crack, F::HighPass, 1500, -1, 0.8f);
  Synth::Envelope(crack, {0.0002f, 0, 0.01f});
  Synth::Mix(out, crack, 0, 1.0f);
  B fireball = Synth::WhiteNoise(1.8f, rng);
  // 1 a grenade's bang, 2 a smaller pop, 3 the air strike's deeper, darker blast.
  const float fireCutoff = variant == 1 ? 3000.0f : variant == 2 ? 2400.0f : 1600.0f;
  Synth::Apply(fireball, F::LowPass, fireCutoff, 180, 0.8f);
  Synth::Envelope(fireball, {0.003f, 0.03f, 0.45f});
  Synth::Mix(out, fireball, 0, 1.0f);
  B sub = Synth::Tone(1.5f, variant == 3 ? 48.0f : 62.0f, variant == 3 ? 18.0f : 24.0f, W::Sine, 0.5f);
  Synth::Envelope(sub, {0.002f, 0.02f, 0.4f});
  Synth::Mix(out, sub, 0, 1.2f);
  B rumble = Synth::BrownNoise(length, rng);
  Synth::Apply(rumble, F::LowPass, 300, -1, 0.7f);
  Synth::Envelope(rumble, {0.01f, 0.05f, 0.7f});
  Synth::Mix(out, rumble, 0.01f, 0.45f);
  for (int i = 0; i < 40; ++i) {  // debris falling back
    const float at = rng.Range(0.2f, 1.9f);
    // Later debris is quieter: before the random factor the level is about 0.28 at 0.2 seconds and
    // 0.04 at 1.9.
    const float level = 0.35f * std::exp(-at * 1.2f) * rng.Range(0.3f, 1.0f);
    Synth::Mix(out, Pop(0.015f, rng.Range(1000.0f, 4000.0f), 1.5f, 0.003f, rng), at, level);
  }
  Synth::Saturate(out, 3);
  // The reverb changes the peak too, so it has to come before Normalize.
  Synth::Reverb(out, 0.25f, 0.8f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.3f);
  return Synth::MakeClip(name, out);
}

// A loop: the roar of flames with crackles on top.
ClipPtr Crackle() {
  Random rng(Synth::Seed("Fire/Crackle"));
  const float loopFade = 0.3f;
  // The extra 0.3 seconds is the stretch handed to MakeLoop as its fade.
  const float length = 4.0f + loopFade;
  B out = Synth::BrownNoise(length, rng);
  Synth::Apply(out, F::LowPass, 500, -1, 0.7f);
  Synth::Tremolo(out, 0.7f, 0.4f);
  Synth::Gain(out, 0.3f);
  B hiss = Synth::WhiteNoise(length, rng);
  Synth::Apply(hiss, F::HighPass, 4000, -1, 0.7f);
  Synth::Mix(out, hiss, 0, 0.04f);
  for (int i = 0; i < 70; ++i) {
    // The floor of 1e-3 keeps the logarithm finite when the draw is 0 and caps the level at about
    // 1.73; a draw of 0.5 gives about 0.17.
    const float level = -std::log(std::max(rng.Value(), 1e-3f)) * 0.25f;  // mostly small, a few loud
    // The start is limited to length - 0.02 so that a whole 0.02 second pop fits before the end.
    Synth::Mix(out, Pop(0.02f, rng.Range(1500.0f, 6000.0f), 1.5f, rng.Range(0.002f, 0.008f), rng),
               rng.Range(0.0f, length - 0.02f), level);
  }
  // No FadeOut here, unlike the one-shot sounds: a fade to silence would be heard as a gap at each
  // repeat.
  Synth::MakeLoop(out, loopFade);
  Synth::Normalize(out, 0.8f);
  return Synth::MakeClip("Fire/Crackle", out);
}

}  // namespace

// Registers the generator functions under the names the clips are made with, so a rename must be
// done in both places. The lambdas capture i by value because they outlive the loop variable.
void StandardSounds::RegisterWorld() {
  for (int i = 1; i <= 2; ++i)
    AudioLibrary::Register("Impacts/Flesh" + std::to_string(i), [i] { return Flesh(i); });
  AudioLibrary::Register("Impacts/Flesh", FleshHit);
  AudioLibrary::Register("Impacts/Bone", Bone);
  AudioLibrary::Register("Impacts/Metal", Metal);
  AudioLibrary::Register("Impacts/Punch", Punch);
  for (int i = 1; i <= 4; ++i)
    AudioLibrary::Register("Steps/Step" + std::to_string(i), [i] { return Step(i); });
  AudioLibrary::Register("Player/Kick", Kick);
  for (int i = 1; i <= 3; ++i) {
    AudioLibrary::Register("Explosions/Blast" + std::to_string(i), [i] { return Blast(i); });
  }
  AudioLibrary::Register("Fire/Crackle", Crackle);
}

}  // namespace engine
