// Interface sounds: clicks, refusals, rewards, money.
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;

// A struck bell: a few partials, the higher ones dying sooner.
B Bell(float freq, float seconds, float decay, float brightness) {
  B out = Synth::Silence(seconds);
  // The upper two ratios are not whole numbers, which makes the tone sound like struck metal and
  // not like a string.
  const float ratios[] = {1.0f, 2.0f, 2.76f, 4.07f};
  const float gains[] = {1.0f, 0.45f, 0.25f, 0.12f};
  for (int p = 0; p < 4; ++p) {
    B partial = Synth::Tone(seconds, freq * ratios[p], freq * ratios[p], W::Sine);
    // A higher partial divides the decay by more: with decay 0.3 and brightness 0.6 the fourth
    // gets 0.3 / 3.7, about 0.08 s. Brightness has to stay below 1.5, or the upper partials would
    // outlast the lowest one.
    Synth::Envelope(partial, {0.002f, 0, decay / (1 + float(p) * (1.5f - brightness))});
    Synth::Mix(out, partial, 0, gains[p] * (p == 0 ? 1 : brightness));
  }
  return out;
}

ClipPtr Click() {
  Random rng(Synth::Seed("UI/Click"));
  B out = Synth::Tone(0.06f, 1800, 1200, W::Sine, 0.015f);
  Synth::Envelope(out, {0.0005f, 0, 0.012f});
  B tick = Synth::WhiteNoise(0.01f, rng);
  Synth::Apply(tick, F::HighPass, 5000, -1, 0.7f);
  Synth::Envelope(tick, {0.0002f, 0, 0.002f});
  Synth::Mix(out, tick, 0, 0.4f);
  Synth::Normalize(out, 0.6f);
  return Synth::MakeClip("UI/Click", out);
}

ClipPtr Refuse() {
  B out = Synth::Silence(0.4f);
  // The second buzz is 10 Hz lower and starts at 0.16 s; the first ends at 0.13 s, so a short gap
  // separates them.
  for (int i = 0; i < 2; ++i) {
    B buzz = Synth::Tone(0.13f, i == 0 ? 150.0f : 140.0f, i == 0 ? 150.0f : 140.0f, W::Square);
    Synth::Apply(buzz, F::LowPass, 1400, -1, 0.8f);
    Synth::Envelope(buzz, {0.004f, 0.08f, 0.02f});
    Synth::Mix(out, buzz, 0.16f * float(i), 1.0f);
  }
  Synth::Normalize(out, 0.6f);
  Synth::FadeOut(out, 0.02f);
  return Synth::MakeClip("UI/Refuse", out);
}

ClipPtr Success() {
  B out = Synth::Silence(1.1f);
  const float notes[] = {84, 88, 91, 96};  // C E G C, rising
  // The bells start 0.07 s apart but ring for 0.9 s, so the rising notes pile up into a chord.
  for (int i = 0; i < 4; ++i)
    Synth::Mix(out, Bell(Synth::NoteHz(notes[i]), 0.9f, 0.3f, 0.6f), 0.07f * float(i), 0.5f);
  Synth::Reverb(out, 0.3f, 0.6f);
  Synth::Normalize(out, 0.7f);
  Synth::FadeOut(out, 0.1f);
  return Synth::MakeClip("UI/Success", out);
}

B Coin(float freq, Random& rng) {
  // The decay is drawn anew for each coin, so even two coins of similar pitch do not ring alike.
  B ping = Bell(freq, 0.25f, rng.Range(0.05f, 0.11f), 0.9f);
  B tick = Synth::WhiteNoise(0.01f, rng);
  Synth::Apply(tick, F::HighPass, 6000, -1, 0.7f);
  Synth::Envelope(tick, {0.0002f, 0, 0.0015f});
  Synth::Mix(ping, tick, 0, 0.5f);
  return ping;
}

ClipPtr Coins() {
  Random rng(Synth::Seed("UI/Coins"));
  B out = Synth::Silence(0.65f);
  // A coin starts at 0.32 s at the latest and lasts 0.25 s, so it is over by 0.57 s, before the
  // closing fade.
  for (int i = 0; i < 7; ++i)
    Synth::Mix(out, Coin(rng.Range(2500.0f, 4000.0f), rng), rng.Range(0.0f, 0.32f), rng.Range(0.5f, 1.0f));
  Synth::Normalize(out, 0.7f);
  Synth::FadeOut(out, 0.05f);
  return Synth::MakeClip("UI/Coins", out);
}

ClipPtr CashRegister() {
  Random rng(Synth::Seed("UI/CashRegister"));
  B out = Synth::Silence(1.1f);
  // The knocks come every 25 ms, the last at 0.125 s, and the bell follows at 0.13 s as if the
  // drawer had set it off.
  for (int i = 0; i < 6; ++i) {  // the drawer mechanism
    B knock = Synth::WhiteNoise(0.03f, rng);
    Synth::Apply(knock, F::BandPass, rng.Range(800.0f, 2000.0f), -1, 2.0f);
    Synth::Envelope(knock, {0.0005f, 0, 0.008f});
    Synth::Mix(out, knock, 0.025f * float(i), 0.6f);
  }
  Synth::Mix(out, Bell(2000, 1.0f, 0.45f, 0.7f), 0.13f, 0.8f);
  for (int i = 0; i < 4; ++i)
    Synth::Mix(out, Coin(rng.Range(3000.0f, 4200.0f), rng), rng.Range(0.2f, 0.45f), 0.3f);
  Synth::Normalize(out, 0.75f);
  Synth::FadeOut(out, 0.1f);
  return Synth::MakeClip("UI/CashRegister", out);
}

ClipPtr Tick() {
  Random rng(Synth::Seed("UI/Tick"));
  B out = Synth::Tone(0.03f, 2500, 2500, W::Sine);
  Synth::Envelope(out, {0.0003f, 0, 0.004f});
  B click = Synth::WhiteNoise(0.005f, rng);
  Synth::Apply(click, F::HighPass, 4000, -1, 0.7f);
  Synth::Envelope(click, {0.0001f, 0, 0.001f});
  Synth::Mix(out, click, 0, 0.3f);
  // The peak is lower than the 0.6 of Click, so this sound stays the quieter of the two.
  Synth::Normalize(out, 0.45f);
  return Synth::MakeClip("UI/Tick", out);
}

}  // namespace

void StandardSounds::RegisterInterface() {
  // These sounds have no variants, so the functions are registered directly; each name repeats the
  // one given to MakeClip.
  AudioLibrary::Register("UI/Click", Click);
  AudioLibrary::Register("UI/Refuse", Refuse);
  AudioLibrary::Register("UI/Success", Success);
  AudioLibrary::Register("UI/Coins", Coins);
  AudioLibrary::Register("UI/CashRegister", CashRegister);
  AudioLibrary::Register("UI/Tick", Tick);
}

}  // namespace engine
