#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

double Dbfs(double linear) {
  return 20 * std::log10(std::max(linear, 1e-9));
}

// Root mean square of each whole second of interleaved stereo, in dBFS.
std::vector<double> RmsPerSecond(const std::vector<float>& s, size_t fromSecond = 0) {
  std::vector<double> out;
  const size_t second = size_t(AudioMixer::kSampleRate) * 2;
  for (size_t at = fromSecond * second; at + second <= s.size(); at += second) {
    double sum = 0;
    for (size_t i = at; i < at + second; ++i) sum += double(s[i]) * s[i];
    out.push_back(10 * std::log10(std::max(sum / double(second), 1e-18)));
  }
  return out;
}

// The whole chain as a player hears it, without a sound card: the game's
// sounds on the real mixer, rendered in step with the frames.
class LoudestMixTest : public ::testing::Test {
 protected:
  Engine engine;
  OfflineAudioBackend* out = nullptr;

  void Open(int voices) {
    auto device = std::make_unique<OfflineAudioBackend>(voices);
    out = device.get();
    AudioSystem::Instance().SetBackend(std::move(device));
  }
  void Music() {
    AudioSystem::VoiceParams p;
    p.clip = AudioLibrary::Get("Music/Menu");
    p.loop = true;
    p.group = AudioGroup::Music;
    ASSERT_TRUE(p.clip);
    AudioSystem::Instance().Play(p);
  }
  void Seconds(double s) { engine.RunFrames(int(std::lround(s * 60))); }
  // Keeps the file to listen to when DL_AUDIO_OUT names a folder.
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("DL_AUDIO_OUT")) out->WriteWav(std::string(dir) + "/" + name + ".wav");
  }
};

TEST_F(LoudestMixTest, MusicAndAFullCrowdOfEffectsNeverReachFullScale) {
  // Every voice the device has, at full volume, starting on the same frame (the
  // peaks line up), then again one per frame (the loudness piles up).
  const std::vector<std::string> effects = {
      "Weapons/Shotgun", "Weapons/Rifle",  "Weapons/Revolver", "Explosions/Blast1", "Explosions/Blast2",
      "Weapons/Pistol",  "Impacts/Flesh1", "Impacts/Bone",     "Impacts/Metal",     "Player/Hurt1",
      "Player/Hurt2",    "Zombies/Groan1", "Zombies/Groan3",   "Zombies/Bite1",     "Animals/DogBark1"};
  Open(33);
  AudioListener::SetVolume(1);
  Music();
  Seconds(1);
  for (int i = 0; i < 32; ++i)
    AudioSystem::Instance().PlayDetached(AudioLibrary::Get(effects[size_t(i) % effects.size()]));
  EXPECT_EQ(AudioSystem::Instance().audibleCount(), 33) << "the music and every effect sound";
  Seconds(1.5);
  for (int i = 0; i < 32; ++i) {
    AudioSystem::Instance().PlayDetached(AudioLibrary::Get(effects[size_t(i * 7) % effects.size()]));
    engine.Frame(1.0f / 60);
  }
  Seconds(1);
  Keep("loudest");

  const std::vector<float>& s = out->samples();
  ASSERT_GT(s.size(), size_t(AudioMixer::kSampleRate) * 2 * 4);
  float peak = 0;
  size_t fullScale = 0;
  for (float v : s) {
    peak = std::max(peak, std::fabs(v));
    const int16_t pcm = AudioMixer::ToPcm16(v);
    fullScale += pcm >= 32767 || pcm <= -32767;
  }
  EXPECT_EQ(fullScale, 0u);
  EXPECT_LE(Dbfs(peak), -1.0);
  EXPECT_GT(Dbfs(peak), -3.0) << "a crowd this size does reach the limiter";
}

// The music at full volume (the game plays it lower) leaves room for the fight.
TEST_F(LoudestMixTest, MusicAloneSitsWellInsideTheRange) {
  Open(32);
  Music();
  Seconds(8);
  Keep("menu-music");
  for (double rms : RmsPerSecond(out->samples(), 1)) {
    EXPECT_GE(rms, -24.0);
    EXPECT_LE(rms, -14.0);
  }
}

}  // namespace
