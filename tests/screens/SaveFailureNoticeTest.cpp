// A save that fails (here a full disk, injected through the store's file
// operations) puts a short notice on whatever screen is shown; the game goes
// on. It shows once per run of failures and again after a save succeeded.
#include <gtest/gtest.h>

#include <cerrno>

#include "FreshProcessTest.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/TempDir.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameScreens.h"
#include "screens/SaveFailureNotice.h"
#include "state/DO.h"

using namespace engine;

namespace {

// The real folder, with a disk that can be made full.
class FullDisk : public PosixFileOps {
 public:
  bool full = false;
  int OpenForWrite(const std::string& path, File* file) override {
    return full ? ENOSPC : PosixFileOps::OpenForWrite(path, file);
  }
};

class SaveFailureNoticeTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    prefs = Prefs::OpenFile(dir.path(), disk);
    Prefs::SetGlobal(prefs.get());
    DO::Reset();
    GameScreens::RegisterGame();
    engine.screens().Load("Main");
    engine.RunFrames(2);
  }
  void TearDown() override {
    Prefs::SetGlobal(nullptr);
    DO::Reset();
  }
  bool NoticeOnScreen() {
    engine.RunFrames(1);
    for (const GuiLabel& label : UiSystem::Instance().labels())
      if (label.text == SaveFailureNotice::Text()) return true;
    return false;
  }
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.0f / 60);
  }

  testutil::TempDir dir;
  FullDisk disk;
  std::unique_ptr<Prefs> prefs;
  Engine engine;
};

TEST_F(SaveFailureNoticeTest, ShowsOncePerRunOfFailedSaves) {
  Log::Capture log;
  EXPECT_FALSE(NoticeOnScreen());
  disk.full = true;
  DO::SaveCampaign();
  EXPECT_TRUE(log.Contains("No space left on device"));
  EXPECT_TRUE(NoticeOnScreen());
  Wait(7);
  EXPECT_FALSE(NoticeOnScreen()) << "it goes after a few seconds";
  DO::SavePlayer();
  EXPECT_FALSE(NoticeOnScreen()) << "a second failure in the same run is not shown again";

  disk.full = false;
  DO::SaveCampaign();
  EXPECT_FALSE(NoticeOnScreen());
  disk.full = true;
  DO::SaveCampaign();
  EXPECT_TRUE(NoticeOnScreen()) << "a new run of failures after a good save";
  disk.full = false;
  DO::SavePlayer();
  EXPECT_FALSE(NoticeOnScreen()) << "a good save takes it away at once";
}

TEST_F(SaveFailureNoticeTest, StaysOnAcrossScreens) {
  disk.full = true;
  DO::SaveCampaign();
  EXPECT_TRUE(NoticeOnScreen());
  engine.screens().Load("CampaignShop");
  engine.RunFrames(3);
  EXPECT_TRUE(NoticeOnScreen());
}

}  // namespace
