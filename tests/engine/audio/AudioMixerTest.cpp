/*
 * Checks the last stages of sound output: a limiter that holds peaks under a ceiling, and a mixer
 * that plays clips on numbered channels into a stereo buffer. The inputs are made so that the
 * output can be predicted, such as constant clips whose output is simply the gain. Buffers are
 * interleaved, so a count of frames is half the count of samples, and a step of 2 stays within one
 * channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterLimiter.h"

using namespace engine;

namespace {

float PeakOf(const std::vector<float>& s) {
  float p = 0;
  // A NaN is passed over, since std::max keeps p when the comparison is false; finite samples
  // therefore need a check of their own.
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

ClipPtr Constant(float value, size_t frames) {
  return std::make_shared<AudioClip>("constant", 1, std::vector<float>(frames, value));
}

// A ramp 0, 1, 2, ... (scaled), to see which clip frame is playing.
ClipPtr Ramp(size_t frames) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = float(i) / float(frames);
  return std::make_shared<AudioClip>("ramp", 1, std::move(s));
}

TEST(MasterLimiter, HoldsTheCeilingAndLeavesQuietSignalsAlone) {
  struct Case {
    const char* what;
    std::vector<float> in;  // stereo
  };
  std::vector<float> spike(4000, 0.1f), square(8000), noisy(8000), quiet(4000);
  spike[2000] = 9.0f;  // one sample far over full scale
  // The sign flips every 40 samples, which is every 20 stereo frames.
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 40) % 2 ? 3.0f : -3.0f;
  for (size_t i = 0; i < noisy.size(); ++i)
    noisy[i] = 2.5f * std::sin(float(i) * 0.37f) * std::sin(float(i) * 0.011f);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.8f * std::sin(float(i) * 0.05f);
  const Case cases[] = {{"a single spike", spike}, {"a loud square", square}, {"loud beating tones", noisy}};
  for (const Case& c : cases) {
    MasterLimiter limiter;
    // Process works in place, so it gets a copy and the input stays as it was.
    std::vector<float> out = c.in;
    limiter.Process(out.data(), out.size() / 2);
    EXPECT_LE(PeakOf(out), limiter.ceiling() * 1.0001f) << c.what;
    EXPECT_GT(PeakOf(out), limiter.ceiling() * 0.9f) << c.what << ": limited, not silenced";
  }
  MasterLimiter limiter;
  std::vector<float> out = quiet;
  limiter.Process(out.data(), out.size() / 2);
  // Latency is counted in frames, so it is doubled to give samples. Exact equality is right here
  // because a gain of exactly 1 changes no bits.
  const size_t lag = limiter.latency() * 2;
  for (size_t i = lag; i < out.size(); ++i)
    ASSERT_EQ(out[i], quiet[i - lag]) << "below the ceiling: only delayed";
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiter, RecoversAfterAPeakAndSurvivesBrokenSamples) {
  MasterLimiter limiter;
  std::vector<float> s(44100 * 2, 0.5f);
  // Sample 100 is the left side of frame 50, and the NaN follows in frame 51. The peak comes out
  // later by the limiter's latency, which is why the check below adds it to the index.
  s[100] = 4.0f;
  s[102] = NAN;
  limiter.Process(s.data(), s.size() / 2);
  for (float v : s) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LT(s[limiter.latency() * 2 + 100], 0.85f);
  EXPECT_NEAR(s.back(), 0.5f, 0.005f) << "the gain is back after a second";
}

TEST(AudioMixer, PlaysAtPitchFromAnyPointAndLoops) {
  AudioMixer mixer(2);
  const ClipPtr ramp = Ramp(1000);
  VoiceStart v;
  v.clip = ramp;
  v.pitch = 2;
  // The start is given in seconds; this one skips 100 of the 1000 frames.
  v.startTime = 100.0f / AudioClip::kSampleRate;
  mixer.Start(0, v);
  std::vector<float> out(2 * 600);
  mixer.Render(out.data(), 600);
  EXPECT_FALSE(mixer.IsPlaying(0)) << "900 clip frames at pitch 2 take 450 output frames";
  v.pitch = 1;
  v.startTime = 0;
  v.loop = true;
  mixer.Start(1, v);
  // 2500 frames take the looping clip round two and a half times, so it must still be playing.
  out.assign(2 * 2500, 0);
  mixer.Render(out.data(), 2500);
  EXPECT_TRUE(mixer.IsPlaying(1));
  // Stop only begins a fade: 10 frames are too few to finish it, and the channel counts as playing
  // until it is done.
  mixer.Stop(1);
  mixer.Render(out.data(), 10);
  EXPECT_TRUE(mixer.IsPlaying(1)) << "fading out";
  mixer.Render(out.data(), 2500);
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_NEAR(out[2 * 2499], 0, 1e-6f);
}

TEST(AudioMixer, ASilentClipPlaysForItsLengthAndAddsNothing) {
  AudioMixer alone(2), together(2);
  VoiceStart tone, silent;
  tone.clip = Constant(0.25f, 4000);
  silent.clip = AudioClip::Silent("silent", 2, 1000);
  EXPECT_EQ(silent.clip->frames(), 1000u);
  EXPECT_TRUE(silent.clip->samples().empty());
  alone.Start(0, tone);
  together.Start(0, tone);
  together.Start(1, silent);
  std::vector<float> a(2 * 600), b(2 * 600);
  // The first block ends at frame 600 and the second at 1200, so the 1000 silent frames run out
  // within the second. The tone lasts 4000 frames and sounds throughout.
  for (int block = 0; block < 2; ++block) {
    alone.Render(a.data(), 600);
    together.Render(b.data(), 600);
    EXPECT_EQ(a, b) << "block " << block << ": the silent clip added a sound";
    EXPECT_EQ(together.IsPlaying(1), block == 0)
        << "block " << block << ": it plays its 1000 frames, then ends";
  }
}

TEST(AudioMixer, GroupsMixAtTheirLevelsAndPausedChannelsHold) {
  struct Case {
    AudioGroup group;
    float volume;
  };
  for (const Case& c :
       {Case{AudioGroup::Effects, 1}, Case{AudioGroup::Music, 1}, Case{AudioGroup::Music, 0.5f}}) {
    AudioMixer mixer(1);
    VoiceStart v;
    // Longer than the 12000 frames rendered below, so silence can only come from the pause and not
    // from the clip's end.
    v.clip = Constant(1.0f, 20000);  // a full-scale clip
    v.group = c.group;
    v.volume = c.volume;
    mixer.Start(0, v);
    std::vector<float> out(2 * 4000);
    mixer.Render(out.data(), 4000);
    // The last sample is read because any glide at the start or after a pause is over by then.
    EXPECT_NEAR(out.back(), AudioGroupLevel(c.group) * c.volume, 1e-4f);
    mixer.SetPaused(0, true);
    mixer.Render(out.data(), 4000);
    EXPECT_NEAR(out.back(), 0, 1e-4f) << "paused";
    mixer.SetPaused(0, false);
    mixer.Render(out.data(), 4000);
    EXPECT_NEAR(out.back(), AudioGroupLevel(c.group) * c.volume, 1e-4f) << "resumed";
  }
}

TEST(AudioMixer, VolumeChangesAndStopsGlideInsteadOfClicking) {
  for (bool stop : {false, true}) {
    AudioMixer mixer(1);
    VoiceStart v;
    v.clip = Constant(1.0f, 20000);
    mixer.Start(0, v);
    std::vector<float> out(2 * 2000);
    // Lets the level settle; the next render overwrites the buffer, so only the way down is
    // measured.
    mixer.Render(out.data(), 2000);
    if (stop) {
      mixer.Stop(0);
    } else {
      mixer.SetVolume(0, 0);
    }
    mixer.Render(out.data(), 2000);
    float biggestStep = 0;
    for (size_t i = 2; i < out.size(); i += 2)
      biggestStep = std::max(biggestStep, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(biggestStep, 0.01f) << (stop ? "stop" : "volume");
    EXPECT_NEAR(out.back(), 0, 1e-3f);
  }
}

TEST(AudioMixer, SixteenBitSamplesSaturate) {
  EXPECT_EQ(AudioMixer::ToPcm16(0), 0);
  EXPECT_EQ(AudioMixer::ToPcm16(1), 32767);
  // The range is symmetric, so the lowest value is -32767 and not -32768. NaN needs its own case
  // because converting it to an integer is undefined in C++.
  EXPECT_EQ(AudioMixer::ToPcm16(-3), -32767);
  EXPECT_EQ(AudioMixer::ToPcm16(NAN), 0);
}

}  // namespace
