/*
 * Plays sounds through sources on game objects and checks what the shared AudioSystem does with
 * them: timing, pausing, volumes and which voices get a channel. The fixture's Engine moves real
 * time forward in frames of 1/60 s, and many checks read a source's isPlaying and time. Where the
 * channel choice or the volume sent to the device matters, a test installs a RecordingBackend and
 * reads its maps. Volume and mute set on a playing source are checked after one more engine frame,
 * while listener and group volumes must arrive at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// The sample count is truncated to a whole number, so a clip can be a fraction of a sample shorter
// than asked.
ClipPtr ClipOf(float seconds) {
  return std::make_shared<AudioClip>("test", 1,
                                     std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.5f));
}

// Remembers what the system asked of each channel.
class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(int channels) : channels_(channels) {}
  const char* name() const override { return "recording"; }
  int channelCount() const override { return channels_; }
  void Start(int c, const VoiceStart& v) override {
    playing[c] = v.clip;
    volume[c] = v.volume;
    paused[c] = v.paused;
  }
  // Only the playing entry goes away; volume and paused keep the channel's last values. Use
  // playing to find out what is heard now.
  void Stop(int c) override { playing.erase(c); }
  void SetVolume(int c, float v) override { volume[c] = v; }
  void SetPaused(int c, bool p) override { paused[c] = p; }
  std::map<int, ClipPtr> playing;
  std::map<int, float> volume;
  std::map<int, bool> paused;

 private:
  int channels_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one gets its own Engine.
  Engine engine;
  AudioSource* MakeSource(ClipPtr clip) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // With this off, nothing sounds until the test calls Play.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
  }
  // Seconds of real time until the source stops playing (frames of 1/60 s).
  double SecondsUntilSilent(AudioSource* s, double limit = 10) {
    // Unscaled time keeps advancing when the time scale is 0. The limit ends the wait for a source
    // that loops or is held, so a failure shows as a wrong duration and not as a hang.
    const double start = Time::unscaledTime();
    while (s->isPlaying() && Time::unscaledTime() - start < limit) engine.Frame(1.0f / 60);
    return Time::unscaledTime() - start;
  }
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAtItsPitch) {
  struct Case {
    float length, pitch, expected;
  };
  // The expected time is length divided by pitch: 1.2 s at pitch 0.5 lasts 2.4 s.
  for (const Case& c : {Case{0.5f, 1, 0.5f}, Case{0.5f, 2, 0.25f}, Case{1.2f, 0.5f, 2.4f}}) {
    AudioSource* s = MakeSource(ClipOf(c.length));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The end is noticed only on a frame boundary, so the result may be off by a frame; one and a
    // half are allowed.
    EXPECT_NEAR(SecondsUntilSilent(s), c.expected, 1.5 / 60) << "length " << c.length << " pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, RealTimeRunsWhileTheGameIsStoppedButTheGlobalPauseHolds) {
  AudioSource* s = MakeSource(ClipOf(0.5f));
  Time::SetTimeScale(0);
  s->Play();
  engine.RunFrames(12);  // 0.2 s
  EXPECT_NEAR(s->time(), 0.2f, 0.01f) << "sounds play on real time";
  AudioListener::SetPause(true);
  // One second is twice the clip's length, so a voice that ignored the pause would have ended by
  // now.
  engine.RunFrames(60);
  EXPECT_TRUE(s->isPlaying()) << "held by the pause, still playing";
  EXPECT_NEAR(s->time(), 0.2f, 0.01f);
  AudioListener::SetPause(false);
  EXPECT_NEAR(SecondsUntilSilent(s), 0.3, 1.5 / 60);
}

TEST_F(AudioSourceTest, PauseAndUnPauseHoldTheSource) {
  AudioSource* s = MakeSource(ClipOf(0.5f));
  s->Play();
  engine.RunFrames(10);
  s->Pause();
  // Unlike the listener's pause, which leaves isPlaying true, the source's own Pause turns it
  // false.
  EXPECT_FALSE(s->isPlaying());
  const float held = s->time();
  engine.RunFrames(60);
  // Exact equality: a paused source must not creep forward at all. Ten frames are about 0.167 s,
  // so roughly 0.333 s remain after UnPause.
  EXPECT_EQ(s->time(), held);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(SecondsUntilSilent(s), 0.5 - held, 1.5 / 60);
}

TEST_F(AudioSourceTest, LoopsWrapAndStopEndsEverything) {
  AudioSource* s = MakeSource(ClipOf(0.25f));
  s->loop = true;
  s->Play();
  s->PlayOneShot(ClipOf(2), 0.5f);
  // 40 frames are about 0.667 s: the 0.25 s loop has wrapped twice and the 2 s one-shot is still
  // running, which makes two voices.
  engine.RunFrames(40);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.25f);
  EXPECT_EQ(AudioSystem::Instance().voiceCount(), 2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Instance().voiceCount(), 0) << "one-shots stop too";
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
  AudioSource* s = MakeSource(ClipOf(5));
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "a disabled source ignores Play";
  s->SetEnabled(true);
  s->Play();
  s->PlayOneShot(ClipOf(5));
  Destroy(s->gameObject());
  // The sounds have to be gone once the frame after Destroy has run, not straight after the call.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(AudioSystem::Instance().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsCopiesOfATemplate) {
  auto tmpl = GameObject::CreateDetached("Fire");
  // playOnAwake keeps its default here, and the copy is expected to play without a call to Play.
  auto* src = tmpl->AddComponent<AudioSource>();
  src->clip = ClipOf(1);
  src->loop = true;
  GameObject* copy = Templates::Instantiate(*tmpl);
  EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(src->isPlaying()) << "templates never play";
}

TEST_F(AudioSourceTest, VolumesMultiplyAndApplyToPlayingSounds) {
  // The system owns the backend once it is set; rec only looks at it and must not be deleted here.
  auto* rec = new RecordingBackend(4);
  AudioSystem::Instance().SetBackend(std::unique_ptr<AudioBackend>(rec));
  AudioSource* s = MakeSource(ClipOf(5));
  s->volume = 0.5f;
  s->output = AudioGroup::Music;
  s->Play();
  ASSERT_EQ(rec->volume.size(), 1u);
  // The channel number is read back because the choice of channel belongs to the system.
  const int ch = rec->volume.begin()->first;
  EXPECT_FLOAT_EQ(rec->volume[ch], 0.5f);
  AudioListener::SetVolume(0.5f);
  AudioSystem::Instance().SetGroupVolume(AudioGroup::Music, 0.8f);
  // Source, listener and group multiply: 0.5 * 0.5 * 0.8 = 0.2. With the source at 1 the product
  // below becomes 0.4.
  EXPECT_FLOAT_EQ(rec->volume[ch], 0.2f);
  AudioSystem::Instance().SetGroupVolume(AudioGroup::Effects, 0);  // another group: no effect
  s->volume = 1;
  engine.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(rec->volume[ch], 0.4f) << "a source's volume change reaches its sound";
  s->mute = true;
  engine.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(rec->volume[ch], 0);
  AudioListener::SetVolume(7);
  EXPECT_EQ(AudioListener::volume(), 1) << "clamped";
}

TEST_F(AudioSourceTest, VoiceLimitStealsTheQuietestOldestAndKeepsTiming) {
  auto* rec = new RecordingBackend(2);
  AudioSystem::Instance().SetBackend(std::unique_ptr<AudioBackend>(rec));
  // Each source has a clip of its own, because heard() recognises a voice by its clip pointer.
  const ClipPtr a = ClipOf(3), b = ClipOf(3), c = ClipOf(3), d = ClipOf(3);
  AudioSource* quietOld = MakeSource(a);
  quietOld->volume = 0.3f;
  AudioSource* loud = MakeSource(b);
  quietOld->Play();
  loud->Play();
  AudioSource* medium = MakeSource(c);
  medium->volume = 0.6f;
  // Both channels are taken, by 0.3 and by a full-volume voice, so 0.6 displaces the 0.3.
  medium->Play();
  EXPECT_EQ(rec->playing.size(), 2u);
  auto heard = [&](const ClipPtr& clip) {
    for (auto& [ch, p] : rec->playing)
      if (p == clip) return true;
    return false;
  };
  EXPECT_FALSE(heard(a)) << "the quietest gave up its channel";
  EXPECT_TRUE(heard(b));
  EXPECT_TRUE(heard(c));
  EXPECT_TRUE(quietOld->isPlaying()) << "unheard voices keep their timing";

  AudioSource* whisper = MakeSource(d);
  whisper->volume = 0.1f;
  // At 0.1 it is below both heard voices. All four voices go on in time, but only two have a
  // channel.
  whisper->Play();
  EXPECT_FALSE(heard(d)) << "a quieter newcomer does not steal";
  EXPECT_TRUE(whisper->isPlaying());
  EXPECT_EQ(AudioSystem::Instance().audibleCount(), 2);
}

TEST_F(AudioSourceTest, PriorityDecidesBeforeLoudnessAtTheVoiceLimit) {
  auto* rec = new RecordingBackend(2);
  AudioSystem::Instance().SetBackend(std::unique_ptr<AudioBackend>(rec));
  auto heard = [&](const AudioSource* s) {
    for (auto& [ch, p] : rec->playing)
      if (p == s->clip) return true;
    return false;
  };
  AudioSource* important = MakeSource(ClipOf(3));
  // A lower number is more important. The newcomer at default priority must displace the 200 and
  // not this voice, although this one is quieter.
  important->priority = 0;
  important->volume = 0.2f;
  AudioSource* fire = MakeSource(ClipOf(0.5f));
  fire->loop = true;
  fire->priority = 200;
  important->Play();
  fire->Play();
  AudioSource* shot = MakeSource(ClipOf(0.2f));  // default priority, full volume
  shot->Play();
  EXPECT_TRUE(heard(important)) << "a quiet but important voice stays";
  EXPECT_TRUE(heard(shot));
  EXPECT_FALSE(heard(fire)) << "the least important goes first";
  // It also competes for the channel freed below: it is still running then, and loses to the loop
  // because 250 ranks behind 200.
  AudioSource* rival = MakeSource(ClipOf(1));
  rival->priority = 250;
  rival->Play();
  EXPECT_FALSE(heard(rival)) << "a less important newcomer stays silent however loud";
  // 20 frames are about 0.33 s, past the end of the 0.2 s shot.
  engine.RunFrames(20);  // the shot ends
  EXPECT_TRUE(heard(fire)) << "a loop gets the freed channel back";
  EXPECT_TRUE(fire->isPlaying());
}

TEST_F(AudioSourceTest, ADeviceOpenedLaterPicksUpWhatIsPlaying) {
  AudioSource* music = MakeSource(ClipOf(30));
  music->output = AudioGroup::Music;
  music->loop = true;
  music->Play();
  engine.RunFrames(30);
  auto* rec = new RecordingBackend(4);
  AudioSystem::Instance().SetBackend(std::unique_ptr<AudioBackend>(rec));
  // The voice started before this backend existed, so its entry can come only from a Start call
  // made while the backend was being installed.
  EXPECT_EQ(rec->playing.size(), 1u);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, SoundsStartedDuringThePauseStartHeldUnlessTheyIgnoreIt) {
  auto* rec = new RecordingBackend(4);
  AudioSystem::Instance().SetBackend(std::unique_ptr<AudioBackend>(rec));
  AudioListener::SetPause(true);
  AudioSource* game = MakeSource(ClipOf(1));
  AudioSource* menu = MakeSource(ClipOf(1));
  menu->ignoreListenerPause = true;
  game->Play();
  menu->Play();
  int held = 0;
  // Counts held channels without assuming which channel each source got.
  for (auto& [ch, p] : rec->paused) held += p ? 1 : 0;
  EXPECT_EQ(held, 1);
  // 1.5 s outlast both 1 s clips, so only the held one can still be playing.
  engine.RunFrames(90);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_FALSE(menu->isPlaying());
}

}  // namespace
