// The window without a display: these run everywhere (no "Window" in the name).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlApp.h"

using namespace engine;

namespace {

// Sets an environment variable for the scope, restoring it afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(SdlAppTest, NoDisplayFailsWithOneLogLineAndChangesNothing) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  EnvVar display("DISPLAY", ":9999");  // nothing listens there
  EnvVar wayland("WAYLAND_DISPLAY", nullptr);
  EnvVar driver("SDL_VIDEODRIVER", "x11");
  Engine engine;
  Log::Capture log;
  SdlApp app;
  EXPECT_FALSE(app.Open());
  EXPECT_FALSE(app.isOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no display"), std::string::npos) << log.lines()[0];
  app.Attach(engine);  // attaching a closed app does nothing
  EXPECT_EQ(RenderSystem::Find(), nullptr);
  engine.RunFrames(2);
  EXPECT_FALSE(app.SaveScreenshot("/tmp/never.png"));
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

// With no X display and no Wayland, SDL falls back to its offscreen driver: an invisible
// window nobody can play in. That counts as no display, unless a driver of that kind was
// asked for by name (the dummy one here: its window needs no graphics library).
TEST(SdlAppTest, TheOffscreenDriverIsNoDisplayUnlessAskedFor) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  EnvVar display("DISPLAY", nullptr);
  EnvVar wayland("WAYLAND_DISPLAY", nullptr);
  struct Case {
    const char* asked;
    bool opens;
  };
  for (Case c : {Case{nullptr, false}, Case{"dummy", true}}) {
    SCOPED_TRACE(c.asked ? c.asked : "nothing asked");
    EnvVar driver("SDL_VIDEODRIVER", c.asked);
    Log::Capture log;
    SdlApp app;
    SdlAppOptions options;
    options.hidden = true;
    options.driver = "software";
    EXPECT_EQ(app.Open(options), c.opens);
    if (!c.opens) {
      EXPECT_TRUE(log.Contains("no display")) << (log.lines().empty() ? "" : log.lines()[0]);
      EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    }
    app.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

}  // namespace
