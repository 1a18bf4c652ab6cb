// Gunshots, the bow, the launcher and the sounds of handling guns.
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"

namespace engine {

namespace {

using B = Synth::Buffer;
using F = Synth::Filter;
using W = Synth::Wave;

// The parts of a shot, layered: a sharp crack, the blast (noise that darkens
// quickly), a falling low thump for weight, and the room answering.
struct ShotRecipe {
  // The defaults are the pistol as it stands. Other recipes override just some fields, so changing
  // a default also changes the guns that leave it alone. Times are in seconds, cutoffs and pitches
  // in Hz.
  float length = 0.5f;
  float crackGain = 0.8f, crackCut = 2500;
  // The cutoff falls from bodyCut0 to bodyCut1 over the whole body, 0.6 × length, not over
  // bodyDecay. With the defaults that is 0.3 s, and after one decay time of 35 ms the cutoff is
  // still near 4700 Hz. A longer shot therefore darkens more slowly.
  float bodyCut0 = 6000, bodyCut1 = 700, bodyDecay = 0.035f, bodyGain = 1;
  float thumpF0 = 180, thumpF1 = 60, thumpDecay = 0.05f, thumpGain = 0.8f;
  float tailCut = 1200, tailDecay = 0.12f, tailGain = 0.25f;
  float drive = 2.5f, reverb = 0.25f, roomSize = 0.5f;
};

// Crack, body and tail draw their noise from rng in this order; moving them changes the sound of
// every shot. Whatever runs past r.length is cut by Mix, such as the 0.35 s thump in a 0.22 s
// light shot.
B Shot(const ShotRecipe& r, Random& rng) {
  B out = Synth::Silence(r.length);
  B crack = Synth::WhiteNoise(0.012f, rng);
  Synth::Apply(crack, F::HighPass, r.crackCut, -1, 0.9f);
  Synth::Envelope(crack, {0.0002f, 0, 0.0025f});
  Synth::Mix(out, crack, 0, r.crackGain);

  B body = Synth::WhiteNoise(r.length * 0.6f, rng);
  Synth::Apply(body, F::LowPass, r.bodyCut0, r.bodyCut1, 0.9f);
  Synth::Envelope(body, {0.0005f, 0.004f, r.bodyDecay});
  Synth::Mix(out, body, 0, r.bodyGain);

  // The pitch drops within 60 ms and then holds at thumpF1 while the envelope dies away.
  B thump = Synth::Tone(0.35f, r.thumpF0, r.thumpF1, W::Sine, 0.06f);
  Synth::Envelope(thump, {0.0008f, 0, r.thumpDecay});
  Synth::Mix(out, thump, 0, r.thumpGain);

  B tail = Synth::WhiteNoise(r.length, rng);
  Synth::Apply(tail, F::BandPass, r.tailCut, r.tailCut * 0.6f, 0.7f);
  Synth::Envelope(tail, {0.01f, 0, r.tailDecay});
  // Starts 5 ms late and rises over 10 ms, so it stays out of the way of the crack.
  Synth::Mix(out, tail, 0.005f, r.tailGain);

  // The order matters. Saturation squeezes the layers together, the reverb then adds echoes that
  // are not distorted themselves, and Normalize restores the level that tanh held below 1 / drive.
  // The fade comes last so that the cut at the end is silent.
  Synth::Saturate(out, r.drive);
  Synth::Reverb(out, r.reverb, r.roomSize);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.05f);
  return out;
}

// A small metallic click: a knock of band-passed noise and a short ping.
B Click(float freq, float gain, Random& rng) {
  B n = Synth::WhiteNoise(0.02f, rng);
  Synth::Apply(n, F::BandPass, freq, -1, 2.0f);
  Synth::Envelope(n, {0.0002f, 0, 0.003f});
  // The ping sits at 0.6 of the noise band: a click at 3200 Hz rings at 1920 Hz.
  B ping = Synth::Tone(0.02f, freq * 0.6f, freq * 0.6f, W::Sine);
  Synth::Envelope(ping, {0.0002f, 0, 0.004f});
  Synth::Mix(n, ping, 0, 0.5f);
  // Sets this click's level against the other parts of a recipe; the final loudness comes from the
  // caller's Normalize or from MakeClip.
  Synth::Gain(n, gain);
  return n;
}

// Metal sliding on metal: noise through a narrow sweeping band.
B Slide(float seconds, float f0, float f1, Random& rng) {
  B n = Synth::WhiteNoise(seconds, rng);
  // The direction of the sweep tells the movement: f0 below f1 rises, f0 above f1 falls.
  Synth::Apply(n, F::BandPass, f0, f1, 3.0f);
  Synth::Tremolo(n, 45, 0.5f);
  // Swells for 60% of the time, then decays to about 20% by the end of the buffer. The recipes
  // here put a Click at that point or just after it, which covers the stop.
  Synth::Envelope(n, {seconds * 0.6f, 0, seconds * 0.25f});
  return n;
}

ClipPtr Pistol() {
  Random rng(Synth::Seed("Weapons/Pistol"));
  return Synth::MakeClip("Weapons/Pistol", Shot(ShotRecipe{}, rng));
}

ClipPtr Revolver() {
  Random rng(Synth::Seed("Weapons/Revolver"));
  ShotRecipe r;
  r.length = 0.75f;
  r.bodyCut0 = 5000;
  r.bodyCut1 = 500;
  r.bodyDecay = 0.05f;
  r.thumpF0 = 140;
  r.thumpF1 = 45;
  r.thumpDecay = 0.08f;
  r.thumpGain = 1.0f;
  r.tailDecay = 0.2f;
  r.drive = 3;
  r.reverb = 0.35f;
  r.roomSize = 0.7f;
  B out = Shot(r, rng);
  // Added after Shot has normalised, so the sum may pass kClipPeak; MakeClip then turns the whole
  // clip down. Being drawn last, the click does not disturb the shot's own noise.
  Synth::Mix(out, Click(2600, 0.15f, rng), 0.0f);  // the hammer
  return Synth::MakeClip("Weapons/Revolver", out);
}

ClipPtr Shotgun() {
  Random rng(Synth::Seed("Weapons/Shotgun"));
  ShotRecipe r;
  // Longer and lower than the defaults: the body closes down to 350 Hz, the thump ends at 38 Hz,
  // and the tail's 0.3 s decay gets about three time constants before the clip ends.
  r.length = 0.95f;
  r.crackGain = 0.6f;
  r.bodyCut0 = 4500;
  r.bodyCut1 = 350;
  r.bodyDecay = 0.08f;
  r.thumpF0 = 110;
  r.thumpF1 = 38;
  r.thumpDecay = 0.12f;
  r.thumpGain = 1.1f;
  r.tailCut = 900;
  r.tailDecay = 0.3f;
  r.tailGain = 0.35f;
  r.drive = 3.5f;
  r.reverb = 0.4f;
  r.roomSize = 0.8f;
  return Synth::MakeClip("Weapons/Shotgun", Shot(r, rng));
}

ClipPtr Rifle() {
  Random rng(Synth::Seed("Weapons/Rifle"));
  ShotRecipe r;
  r.length = 0.7f;
  // A louder crack with its high-pass at 4000 Hz and a shorter body make the shot sharper, while
  // the larger room and slower tail let it carry further.
  r.crackGain = 1.2f;
  r.crackCut = 4000;
  r.bodyCut0 = 8000;
  r.bodyCut1 = 900;
  r.bodyDecay = 0.03f;
  r.thumpF0 = 200;
  r.thumpF1 = 55;
  r.thumpDecay = 0.06f;
  r.tailCut = 1500;
  r.tailDecay = 0.18f;
  r.tailGain = 0.3f;
  r.drive = 3;
  r.reverb = 0.35f;
  r.roomSize = 0.9f;
  return Synth::MakeClip("Weapons/Rifle", Shot(r, rng));
}

// Shared by the burst and the single automatic shot, so a change here is heard in both.
ShotRecipe LightShot() {
  ShotRecipe r;
  r.length = 0.22f;
  r.bodyCut0 = 6500;
  r.bodyCut1 = 900;
  r.bodyDecay = 0.02f;
  r.thumpF0 = 220;
  r.thumpF1 = 80;
  r.thumpDecay = 0.03f;
  r.thumpGain = 0.6f;
  r.tailDecay = 0.06f;
  r.tailGain = 0.2f;
  r.reverb = 0.15f;
  return r;
}

ClipPtr MachinePistol() {
  Random rng(Synth::Seed("Weapons/MachinePistol"));
  B out = Synth::Silence(0.6f);
  // Four shots 65 ms apart with gains 1, 0.92, 0.84 and 0.76. Each lasts 0.22 s, so they overlap,
  // and the last ends at 0.415 s, inside the buffer. Every pass draws new noise, so the shots are
  // not copies of one another.
  for (int i = 0; i < 4; ++i)
    Synth::Mix(out, Shot(LightShot(), rng), 0.065f * float(i), 1 - 0.08f * float(i));
  // Every shot is already at full peak, so the overlaps need normalising again.
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.05f);
  return Synth::MakeClip("Weapons/MachinePistol", out);
}

ClipPtr AutoShot() {
  Random rng(Synth::Seed("Weapons/AutoShot"));
  return Synth::MakeClip("Weapons/AutoShot", Shot(LightShot(), rng));
}

ClipPtr Empty() {
  Random rng(Synth::Seed("Weapons/Empty"));
  B out = Synth::Silence(0.12f);
  Synth::Mix(out, Click(3200, 0.8f, rng), 0);
  // Only 12 ms behind the first, so the two clicks blend into one double knock.
  Synth::Mix(out, Click(1800, 0.4f, rng), 0.012f);
  Synth::Normalize(out, 0.7f);
  return Synth::MakeClip("Weapons/Empty", out);
}

ClipPtr Launcher() {
  Random rng(Synth::Seed("Weapons/Launcher"));
  // The layers last at most 0.6 s; the rest leaves the reverb room to ring out.
  B out = Synth::Silence(0.85f);
  B boom = Synth::Tone(0.6f, 95, 38, W::Sine, 0.15f);
  Synth::Envelope(boom, {0.002f, 0.02f, 0.14f});
  Synth::Mix(out, boom, 0, 1.0f);
  B puff = Synth::WhiteNoise(0.5f, rng);
  Synth::Apply(puff, F::BandPass, 700, 180, 0.8f);
  Synth::Envelope(puff, {0.004f, 0.01f, 0.09f});
  Synth::Mix(out, puff, 0, 0.9f);
  B tube = Synth::Tone(0.2f, 320, 300, W::Triangle);
  Synth::Envelope(tube, {0.001f, 0, 0.03f});
  Synth::Mix(out, tube, 0.002f, 0.3f);
  Synth::Saturate(out, 2);
  Synth::Reverb(out, 0.3f, 0.7f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.1f);
  return Synth::MakeClip("Weapons/Launcher", out);
}

// A bow's string. A light draw (a weak archer) creaks high and quick; a hard one
// (strength 4 and up) groans lower and longer, and its release thumps deeper.
struct BowString {
  // Both names serve as noise seed, clip name and library key, so renaming one also changes how it
  // sounds.
  const char* draw;
  const char* release;
  float drawSeconds;  // the creak of the draw
  float creakHz;      // its band's centre
  float creakRate;    // the wood's stutter, per second
  float pluckHz;      // the released string's note
  // Scales both the pitch and the level of the slap: 0.8 gives a band at 1440 Hz mixed at 0.64,
  // and 1.0 gives 1800 Hz at 0.8.
  float slap;         // the string's slap on the arm guard
};
// The values follow the order of the fields above. The registered builders keep pointers to these
// two objects, so they must live as long as the program.
constexpr BowString kLightString{"Weapons/BowDraw", "Weapons/BowRelease", 0.55f, 700, 32, 98, 0.8f};
constexpr BowString kHardString{"Weapons/BowDrawHard", "Weapons/BowReleaseHard", 0.75f, 430, 21, 73, 1.0f};

ClipPtr BowDraw(const BowString& s) {
  Random rng(Synth::Seed(s.draw));
  B creak = Synth::WhiteNoise(s.drawSeconds, rng);
  // The band climbs to 1.6 times its start as the bow is drawn, for the light string from 700 to
  // 1120 Hz.
  Synth::Apply(creak, F::BandPass, s.creakHz, s.creakHz * 1.6f, 4.0f);
  Synth::Tremolo(creak, s.creakRate, 0.8f);
  // Written by hand, so it also runs while measuring, where it multiplies zeros. The ramp ends
  // near full level, which is why a fade follows.
  for (size_t i = 0; i < creak.size(); ++i) creak[i] *= float(i) / float(creak.size());  // tension rises
  Synth::FadeOut(creak, 0.05f);
  Synth::Normalize(creak, 0.6f);
  return Synth::MakeClip(s.draw, creak);
}

ClipPtr BowRelease(const BowString& s) {
  Random rng(Synth::Seed(s.release));
  B out = Synth::Silence(0.7f);
  B string = Synth::Pluck(0.7f, s.pluckHz, 0.35f, rng);
  // Makes the string die sooner than its own damping would.
  Synth::Envelope(string, {0.001f, 0, 0.18f});
  Synth::Mix(out, string, 0, 0.9f);
  // The octave is damped harder and decays in less than half the time, so the brightness goes
  // first and the low note remains.
  B octave = Synth::Pluck(0.5f, s.pluckHz * 2, 0.5f, rng);
  Synth::Envelope(octave, {0.001f, 0, 0.08f});
  Synth::Mix(out, octave, 0, 0.35f);
  B slap = Synth::WhiteNoise(0.01f, rng);
  Synth::Apply(slap, F::BandPass, 1800 * s.slap, -1, 1.0f);
  Synth::Envelope(slap, {0.0002f, 0, 0.002f});
  Synth::Mix(out, slap, 0, 0.8f * s.slap);
  B whoosh = Synth::WhiteNoise(0.3f, rng);
  // A falling band, swelling over 30 ms from a start 10 ms after the release, gives the rush of
  // air behind the string.
  Synth::Apply(whoosh, F::BandPass, 2200, 600, 1.2f);
  Synth::Envelope(whoosh, {0.03f, 0, 0.08f});
  Synth::Mix(out, whoosh, 0.01f, 0.3f);
  Synth::Normalize(out, Synth::kClipPeak);
  Synth::FadeOut(out, 0.05f);
  return Synth::MakeClip(s.release, out);
}

ClipPtr ReloadClick() {
  Random rng(Synth::Seed("Weapons/ReloadClick"));
  B out = Synth::Silence(0.15f);
  Synth::Mix(out, Click(3500, 1.0f, rng), 0);
  Synth::Mix(out, Click(2700, 0.8f, rng), 0.06f);
  Synth::Normalize(out, 0.8f);
  return Synth::MakeClip("Weapons/ReloadClick", out);
}

ClipPtr MagazineSlide() {
  Random rng(Synth::Seed("Weapons/MagazineSlide"));
  B out = Synth::Silence(0.42f);
  Synth::Mix(out, Slide(0.24f, 1500, 2600, rng), 0, 0.5f);
  // The click and the low thunk land together at 0.25 s, 10 ms after the slide has ended, as the
  // magazine seats.
  Synth::Mix(out, Click(2400, 1.0f, rng), 0.25f);
  B thunk = Synth::Tone(0.1f, 170, 120, W::Sine);
  Synth::Envelope(thunk, {0.0005f, 0, 0.02f});
  Synth::Mix(out, thunk, 0.25f, 0.6f);
  Synth::Normalize(out, 0.85f);
  return Synth::MakeClip("Weapons/MagazineSlide", out);
}

ClipPtr ShotgunPump() {
  Random rng(Synth::Seed("Weapons/ShotgunPump"));
  B out = Synth::Silence(0.55f);
  // Two strokes: a rising slide ends at 0.12 s on a click, and after a pause of 0.1 s a falling
  // slide from 0.22 s ends at 0.34 s on a higher click.
  Synth::Mix(out, Slide(0.12f, 900, 1500, rng), 0, 0.6f);
  Synth::Mix(out, Click(1900, 1.0f, rng), 0.12f);
  Synth::Mix(out, Slide(0.12f, 1500, 900, rng), 0.22f, 0.6f);
  Synth::Mix(out, Click(2300, 1.0f, rng), 0.34f);
  Synth::Normalize(out, 0.85f);
  return Synth::MakeClip("Weapons/ShotgunPump", out);
}

// A brass case hitting the ground and bouncing twice.
ClipPtr Shell(int variant) {
  const std::string name = "Weapons/Shell" + std::to_string(variant);
  // Seeded by the numbered name, so each variant has its own pitch and bounce times, the same in
  // every run.
  Random rng(Synth::Seed(name));
  B out = Synth::Silence(0.4f);
  const float base = rng.Range(3000.0f, 4200.0f);
  // The partials are not whole multiples of the base, which makes the ring sound like metal rather
  // than a note.
  const float ratios[] = {1.0f, 2.32f, 4.25f, 6.63f};
  const float gains[] = {1.0f, 0.5f, 0.3f, 0.15f};
  float at = 0;
  float level = 1;
  for (int bounce = 0; bounce < 3; ++bounce) {
    for (int p = 0; p < 4; ++p) {
      B partial = Synth::Tone(0.2f, base * ratios[p], base * ratios[p], W::Sine);
      // Higher partials die sooner: the decays are 60, 37.5, about 27 and about 21 ms.
      Synth::Envelope(partial, {0.0003f, 0, 0.06f / (1 + 0.6f * float(p))});
      Synth::Mix(out, partial, at, gains[p] * level * 0.3f);
    }
    // The gaps shrink as the case settles: 60 to 120 ms before the second hit, 42 to 84 ms before
    // the third. The third therefore starts by 0.204 s at the latest, which leaves nearly all of
    // its 0.2 s ring inside the buffer.
    at += rng.Range(0.06f, 0.12f) * (1 - 0.3f * float(bounce));
    // A hit keeps 35 to 55% of the level before it, so the third is at about 12 to 30% of the
    // first.
    level *= rng.Range(0.35f, 0.55f);
  }
  Synth::Normalize(out, 0.6f);
  Synth::FadeOut(out, 0.03f);
  return Synth::MakeClip(name, out);
}

}  // namespace

void StandardSounds::RegisterWeapons() {
  AudioLibrary::Register("Weapons/Pistol", Pistol);
  AudioLibrary::Register("Weapons/Revolver", Revolver);
  AudioLibrary::Register("Weapons/Shotgun", Shotgun);
  AudioLibrary::Register("Weapons/Rifle", Rifle);
  AudioLibrary::Register("Weapons/MachinePistol", MachinePistol);
  AudioLibrary::Register("Weapons/AutoShot", AutoShot);
  AudioLibrary::Register("Weapons/Empty", Empty);
  AudioLibrary::Register("Weapons/Launcher", Launcher);
  for (const BowString* s : {&kLightString, &kHardString}) {
    // The lambda copies the pointer, not the loop's variable, and the string it points to is
    // static, so the builder can run after this function has returned.
    AudioLibrary::Register(s->draw, [s] { return BowDraw(*s); });
    AudioLibrary::Register(s->release, [s] { return BowRelease(*s); });
  }
  AudioLibrary::Register("Weapons/ReloadClick", ReloadClick);
  AudioLibrary::Register("Weapons/MagazineSlide", MagazineSlide);
  AudioLibrary::Register("Weapons/ShotgunPump", ShotgunPump);
  for (int i = 1; i <= 3; ++i) {
    // Captures i by value, since the builder may run when the loop is long over. The key built
    // here must match the name Shell makes from the same number.
    AudioLibrary::Register("Weapons/Shell" + std::to_string(i), [i] { return Shell(i); });
  }
}

}  // namespace engine
