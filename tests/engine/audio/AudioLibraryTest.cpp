/*
 * Checks the library that makes sounds by name and keeps them for sharing. One suite builds the
 * standard set once and measures loudness, length and loop seams; the other starts each test from
 * a reset library. The reset matters because registrations, finished clips, claimed names and
 * reported misses are shared by the whole process. Clips reach the tests as shared pointers, so
 * one that is held outlives the library's own copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Every standard sound is built once for the whole suite (the music takes a moment),
// from a library that holds the standard set and nothing else.
class StandardSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AudioLibrary::Reset();
    AudioLibrary::BuildAll();
  }
};

// The library as a new process finds it, and again afterwards: what a test registers stays in it.
class AudioLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioLibrary::Reset(); }
  void TearDown() override { AudioLibrary::Reset(); }
};

TEST_F(StandardSoundsTest, EverySoundIsAudibleCleanAndShort) {
  const std::vector<std::string> names = AudioLibrary::Names();
  // A floor for the count, so that an empty library cannot pass by giving the loop nothing to do.
  ASSERT_GE(names.size(), 50u);
  for (const std::string& name : names) {
    if (name.rfind("Test/", 0) == 0) continue;  // registered by another test of this process
    const ClipPtr clip = AudioLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->Peak(), 0.3f) << name << " is too quiet";
    EXPECT_LE(clip->Peak(), Synth::kClipPeak * 1.0001f) << name << " is hotter than any clip may be";
    EXPECT_GT(clip->Rms(), 0.005f) << name << " is nearly silent";
    // Gathered into one flag, so that a broken clip reports one failure and not one for each bad
    // sample.
    bool finite = true;
    for (float s : clip->samples()) finite = finite && std::isfinite(s);
    EXPECT_TRUE(finite) << name;
    if (name.rfind("Music/", 0) != 0) {
      EXPECT_LT(clip->length(), 4.5f) << name;
    }
  }
}

// Each pair is the shortest and longest length allowed, in seconds; equal values ask for an exact
// length. The extra 0.001 s absorbs float rounding.
TEST_F(StandardSoundsTest, DeclaredLengths) {
  const std::map<std::string, std::pair<float, float>> expected = {
      {"Music/Game", {60, 60}},  // one minute, exactly, so it loops on the beat
      {"Music/Menu", {32, 32}},       {"Zombies/Groan1", {2, 4}},  // the zombie's voice loop waits this long
      {"Zombies/Groan2", {2, 4}},     {"Zombies/Groan3", {2, 4}},  {"Zombies/Groan4", {2, 4}},
      {"Fire/Crackle", {3.9f, 4.1f}}, {"UI/Click", {0.02f, 0.1f}},
  };
  for (const auto& [name, range] : expected) {
    const ClipPtr clip = AudioLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GE(clip->length(), range.first - 0.001f) << name;
    EXPECT_LE(clip->length(), range.second + 0.001f) << name;
  }
  EXPECT_EQ(AudioLibrary::Get("Music/Game")->channels(), 2);
  EXPECT_EQ(AudioLibrary::Get("Weapons/Pistol")->channels(), 1);
}

// A run that plays nothing makes its sounds without the synthesizer's work, each exactly as
// long as the real one.
TEST_F(StandardSoundsTest, SilentSoundsAreAsLongAsTheRealOnes) {
  // The real clips have to be collected before silence is switched on, because from then on Get
  // hands out silent ones under the same names.
  std::map<std::string, ClipPtr> real;
  for (const std::string& name : AudioLibrary::Names())
    if (name.rfind("Test/", 0) != 0) real[name] = AudioLibrary::Get(name);
  AudioLibrary::SetSilent(true);
  for (const auto& [name, clip] : real) {
    const ClipPtr silent = AudioLibrary::Get(name);
    ASSERT_TRUE(silent && clip) << name;
    EXPECT_EQ(silent->frames(), clip->frames()) << name;
    EXPECT_EQ(silent->channels(), clip->channels()) << name;
  }
  // Must be switched back, since the other tests of this suite share the library. The peak then
  // shows that real sound is returned again.
  AudioLibrary::SetSilent(false);
  EXPECT_EQ(AudioLibrary::Get(real.begin()->first)->Peak(), real.begin()->second->Peak());
}

TEST_F(StandardSoundsTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"Music/Game", "Music/Menu", "Fire/Crackle"}) {
    const ClipPtr clip = AudioLibrary::Get(name);
    const auto& s = clip->samples();
    const size_t ch = size_t(clip->channels());
    // The jump from the last frame to the first is no bigger than typical steps inside.
    double step = 0;
    // Samples are interleaved, so the one before in the same channel lies ch places back.
    for (size_t i = ch; i < s.size(); ++i) step += std::fabs(s[i] - s[i - ch]);
    step /= double(s.size());
    const float seam = std::fabs(s[0] - s[s.size() - ch]);
    // The seam is measured on the first channel. With an average step of 0.01 the limit is 0.05 +
    // 20 * 0.01 = 0.25; the fixed part keeps it from being too strict for very smooth clips.
    EXPECT_LT(seam, 0.05f + 20 * step) << name;
  }
}

TEST_F(AudioLibraryTest, SoundsAreTheSameEveryTimeTheyAreMade) {
  const ClipPtr first = AudioLibrary::Get("Weapons/Shotgun");
  // The first clip is still held here, so the new one cannot land at its address. Different
  // pointers thus prove that the sound was made again, and equal samples that making it involves
  // no chance.
  AudioLibrary::ClearBuilt();
  const ClipPtr second = AudioLibrary::Get("Weapons/Shotgun");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->samples(), second->samples());
}

TEST_F(AudioLibraryTest, ClipsMadeInTheBackgroundAreTheClipsMadeOnDemand) {
  const std::vector<std::string> names = {"Weapons/Rifle", "Zombies/Groan2", "Impacts/Metal", "UI/Coins"};
  std::vector<std::vector<float>> onDemand;
  AudioLibrary::ClearBuilt();
  for (const std::string& name : names) onDemand.push_back(AudioLibrary::Get(name)->samples());
  // Drops the clips just made, otherwise the background build would find them finished and the
  // comparison would prove nothing.
  AudioLibrary::ClearBuilt();
  AudioLibrary::BuildInBackground(2);
  for (size_t i = 0; i < names.size(); ++i) {  // asked for while the threads work: waits or makes it
    const ClipPtr clip = AudioLibrary::Get(names[i]);
    ASSERT_TRUE(clip) << names[i];
    EXPECT_EQ(clip->samples(), onDemand[i]) << names[i];
  }
  AudioLibrary::WaitForBackground();
  // Compares pointers, not samples: both calls must give the same clip object.
  EXPECT_EQ(AudioLibrary::Get(names[0]), AudioLibrary::Get(names[0])) << "made once, then shared";
}

TEST_F(AudioLibraryTest, UnknownNamesAreSilentAndLoggedOnce) {
  Log::Capture capture;
  EXPECT_EQ(AudioLibrary::Get("Weapons/Kazoo"), nullptr);
  EXPECT_EQ(AudioLibrary::Get("Weapons/Kazoo"), nullptr);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("Weapons/Kazoo"));
}

TEST_F(AudioLibraryTest, RegisteringAgainReplacesTheSound) {
  AudioLibrary::Register(
      "Test/Beep", [] { return std::make_shared<AudioClip>("Test/Beep", 1, std::vector<float>(10, 0.1f)); });
  // This Get makes the clip and the library keeps it. Registering the name again must drop that
  // kept clip, or the next Get would still have 10 frames.
  EXPECT_EQ(AudioLibrary::Get("Test/Beep")->frames(), 10u);
  AudioLibrary::Register(
      "Test/Beep", [] { return std::make_shared<AudioClip>("Test/Beep", 1, std::vector<float>(20, 0.1f)); });
  EXPECT_EQ(AudioLibrary::Get("Test/Beep")->frames(), 20u);
  EXPECT_EQ(AudioLibrary::Names("Test/"), std::vector<std::string>{"Test/Beep"});
}

TEST_F(AudioLibraryTest, ResetForgetsRegistrationsAndNamesAndBringsBackTheStandardSet) {
  // Puts a stub of 10 frames in place of a standard sound, so the frame count tells later which of
  // the two is there.
  AudioLibrary::Register("Weapons/Pistol", [] {
    return std::make_shared<AudioClip>("Weapons/Pistol", 1, std::vector<float>(10, 0.1f));
  });
  AudioLibrary::Register(
      "Test/Beep", [] { return std::make_shared<AudioClip>("Test/Beep", 1, std::vector<float>(10, 0.1f)); });
  ASSERT_TRUE(AudioLibrary::ClaimFamily("Test"));
  // A family can be claimed once; further claims are refused until a reset.
  EXPECT_FALSE(AudioLibrary::ClaimFamily("Test"));
  {
    // Uses up the single report for this name before the reset, in a capture of its own, so the
    // line counted at the end can only come from after it.
    Log::Capture capture;
    EXPECT_EQ(AudioLibrary::Get("Weapons/Kazoo"), nullptr);
  }
  AudioLibrary::Reset();
  EXPECT_FALSE(AudioLibrary::Has("Test/Beep"));
  ASSERT_TRUE(AudioLibrary::Get("Weapons/Pistol"));
  EXPECT_GT(AudioLibrary::Get("Weapons/Pistol")->frames(), 10u);  // the standard sound again
  EXPECT_TRUE(AudioLibrary::ClaimFamily("Test"));
  Log::Capture capture;
  EXPECT_EQ(AudioLibrary::Get("Weapons/Kazoo"), nullptr);
  EXPECT_EQ(capture.lines().size(), 1u);  // reported again
}

}  // namespace
