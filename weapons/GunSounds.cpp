/*
 * Synthesizes the weapon clips from tones and noise and gives the audio library a builder function
 * for each one. Register is the entry point. Each builder makes a buffer, filters and mixes its
 * layers, normalizes the result and wraps it with MakeClip under the same name it is registered
 * with, so the two strings must stay equal. The noise generators are seeded from fixed strings,
 * not from the global random state.
 */
#include "weapons/GunSounds.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;

// Barrels turning: a whine whose pitch follows `speed` (0..1 over the clip), over a motor rumble.
B Spin(float seconds, float from, float to, uint64_t seed) {
  Random rng(seed);
  // The pitch is 220 at speed 0 and 740 at speed 1. Halfway through the spin-up (t = 0.4 of 0.8 s)
  // it is 220 + 520 * 0.5 = 480.
  B whine = Synth::ToneFn(
      seconds, [=](float t) { return 220 + 520 * (from + (to - from) * t / seconds); }, W::Saw);
  Synth::Apply(whine, F::LowPass, 1800, -1, 0.8f);
  B motor = Synth::BrownNoise(seconds, rng);
  Synth::Mix(whine, motor, 0, 0.6f);
  Synth::Gain(whine, 0.5f);
  return whine;
}

ClipPtr SpinUp() {
  B b = Spin(0.8f, 0, 1, Synth::Seed("MinigunSpinUp"));
  Synth::FadeIn(b, 0.1f);
  Synth::Normalize(b, 0.7f);
  return Synth::MakeClip("Weapons/MinigunSpinUp", std::move(b));
}

ClipPtr SpinDown() {
  B b = Spin(0.9f, 1, 0, Synth::Seed("MinigunSpinDown"));
  Synth::FadeOut(b, 0.4f);
  Synth::Normalize(b, 0.6f);
  return Synth::MakeClip("Weapons/MinigunSpinDown", std::move(b));
}

// Thirty shots a second over the spinning barrels; loops seamlessly.
ClipPtr MinigunLoop() {
  Random rng(Synth::Seed("MinigunLoop"));
  const float seconds = 0.4f;
  // Speed is held at 1, so the pitch stays at 740 and the end of the loop matches its start.
  B out = Spin(seconds, 1, 1, Synth::Seed("MinigunLoopSpin"));
  // A pop lasts 0.03 s and the next starts after about 0.033 s, so neighbours stay distinct.
  for (float at = 0; at < seconds; at += 1.0f / 30) {
    B pop = Synth::WhiteNoise(0.03f, rng);
    Synth::Apply(pop, F::BandPass, 1400, -1, 0.8f);
    Synth::Envelope(pop, {0.0003f, 0, 0.006f});
    Synth::MixWrapped(out, pop, at, 1.4f);
  }
  // Saturation changes the peak level, so it comes before the normalization.
  Synth::Saturate(out, 2);
  Synth::Normalize(out, 0.85f);
  Synth::MakeLoop(out, 0.01f);
  return Synth::MakeClip("Weapons/MinigunLoop", std::move(out));
}

ClipPtr GaussHum() {
  // In 0.5 s the 110 Hz tone makes 55 whole cycles, which suits a loop.
  B hum = Synth::Tone(0.5f, 110, 110, W::Square);
  Synth::Apply(hum, F::LowPass, 900, -1, 2);
  Synth::Tremolo(hum, 12, 0.4f);
  Synth::Normalize(hum, 0.45f);
  Synth::MakeLoop(hum, 0.02f);
  return Synth::MakeClip("Weapons/GaussHum", std::move(hum));
}

ClipPtr GaussShot() {
  Random rng(Synth::Seed("GaussShot"));
  B zap = Synth::Tone(0.45f, 1800, 90, W::Saw, 0.08f);
  Synth::Envelope(zap, {0.001f, 0.02f, 0.12f});
  B crack = Synth::WhiteNoise(0.2f, rng);
  Synth::Apply(crack, F::HighPass, 1500, -1, 0.8f);
  Synth::Envelope(crack, {0.0005f, 0, 0.03f});
  Synth::Mix(zap, crack, 0, 0.8f);
  Synth::Reverb(zap, 0.3f, 0.6f);
  Synth::Normalize(zap, 0.95f);
  return Synth::MakeClip("Weapons/GaussShot", std::move(zap));
}

ClipPtr FlameLoop() {
  Random rng(Synth::Seed("FlameLoop"));
  B roar = Synth::BrownNoise(0.8f, rng);
  B hiss = Synth::WhiteNoise(0.8f, rng);
  Synth::Apply(hiss, F::BandPass, 2500, -1, 0.6f);
  Synth::Mix(roar, hiss, 0, 0.3f);
  Synth::Tremolo(roar, 7, 0.25f);
  Synth::Normalize(roar, 0.7f);
  Synth::MakeLoop(roar, 0.05f);
  return Synth::MakeClip("Weapons/FlameLoop", std::move(roar));
}

ClipPtr Swing() {
  Random rng(Synth::Seed("Swing"));
  B air = Synth::WhiteNoise(0.25f, rng);
  // The band's centre climbs from 500 to 3000 in the first 0.1 s, then falls back to 500 at 0.25
  // s; at 0.175 s it is 1750.
  Synth::ApplyFn(
      air, F::BandPass, [](float t) { return 500 + 2500 * (t < 0.1f ? t / 0.1f : 1 - (t - 0.1f) / 0.15f); },
      1.2f);
  Synth::Envelope(air, {0.08f, 0, 0.06f});
  Synth::Normalize(air, 0.5f);
  return Synth::MakeClip("Weapons/Swing", std::move(air));
}

}  // namespace

void GunSounds::Register() {
  // A refused claim ends the call before anything is registered twice. The builders are passed as
  // functions and do not run here.
  if (!AudioLibrary::ClaimFamily("Guns")) return;
  AudioLibrary::Register("Weapons/MinigunSpinUp", SpinUp);
  AudioLibrary::Register("Weapons/MinigunLoop", MinigunLoop);
  AudioLibrary::Register("Weapons/MinigunSpinDown", SpinDown);
  AudioLibrary::Register("Weapons/GaussHum", GaussHum);
  AudioLibrary::Register("Weapons/GaussShot", GaussShot);
  AudioLibrary::Register("Weapons/FlameLoop", FlameLoop);
  AudioLibrary::Register("Weapons/Swing", Swing);
}
