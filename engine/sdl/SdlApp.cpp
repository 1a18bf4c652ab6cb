#include "engine/sdl/SdlApp.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioLibrary.h"
#include "engine/base/AppServices.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/PhysicsDebugDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/sdl/SdlInputTranslate.h"

namespace engine {

namespace {
constexpr const char* kFullscreenKey = "fullscreen";
// Frames per second while game time is stopped: while the player handles a
// panel, and once nothing has come in for a while.
[[maybe_unused]] constexpr int kStoppedFrameRate = 30;
[[maybe_unused]] constexpr int kStoppedQuietFrameRate = 10;
[[maybe_unused]] constexpr double kStoppedQuietSeconds = 1.0;
constexpr const char* kUiScaleKey = "uiScale";
// SDL_VIDEODRIVER names `driver` (it may list several, comma-separated).
bool DriverAskedFor(const std::string& driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string list = asked ? asked : "";
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    if (list.compare(start, comma - start, driver) == 0 && comma - start == driver.size()) return true;
    start = comma + 1;
  }
  return false;
}
// Time each browser frame gives to making the sounds that are not made yet.
[[maybe_unused]] constexpr double kClipSecondsPerFrame = 0.006;
float ClampUiScale(float s) {
  return std::isfinite(s) ? std::clamp(s, 0.5f, 2.0f) : 1.0f;
}
}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
  Close();
}

bool SdlApp::Open(const SdlAppOptions& options) {
  if (window_) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Info(std::string("window: cannot open a window, no display (") + SDL_GetError() + ")");
      return false;
    }
    // Without a display SDL falls back to its offscreen or dummy driver, whose window
    // nobody sees: that is no display, unless the driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string current = driver ? driver : "";
    if ((current == "offscreen" || current == "dummy") && !DriverAskedFor(current)) {
      Log::Info("window: cannot open a window, no display (only SDL's " + current +
                " video driver is there; set SDL_VIDEODRIVER=" + current + " to use it)");
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    videoInit_ = true;
  }
#ifndef __EMSCRIPTEN__
  // In a browser SDL's one renderer is WebGL (OpenGL ES 2).
  if (!options.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.driver.c_str());
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 160), std::max(options.height, 90), flags);
  if (!window_ || !renderer_.Open(window_, options.vsync)) {
    if (!window_) Log::Info(std::string("window: cannot create the window (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  uiScale_ = ClampUiScale(Prefs::Global().GetFloat(kUiScaleKey, 1));
#ifdef __EMSCRIPTEN__
  // A page may go fullscreen only when the player asks (the menu's button).
  const bool fs = false;
#else
  IMG_Init(IMG_INIT_PNG);
  const bool fs =
      options.fullscreen < 0 ? Prefs::Global().GetInt(kFullscreenKey, 0) != 0 : options.fullscreen > 0;
#endif
  if (fs && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) fullscreen_ = true;
  WindowChanged();
  const Letterbox& box = renderer_.letterbox();
  Log::Info("window: " + std::to_string(box.outputWidth()) + "x" + std::to_string(box.outputHeight()) +
            " pixels, renderer " + renderer_.driverName());
  return true;
}

void SdlApp::Close() {
  // First, while renderer_ is still open: the engine's render system may still hold its address.
  Detach();
  CloseSdlGamepads();
  renderer_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  fullscreen_ = false;
  if (videoInit_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInit_ = false;
  }
}

void SdlApp::Attach(Engine& engine) {
  if (engine_ == &engine) return;
  Detach();
  if (!window_) return;
  engine_ = &engine;
  engine.AddSystem(this);
  // Events polled here must reach the input system before its BeginFrame applies
  // them, so it runs after this app in each frame.
  if (InputSystem* input = engine.FindSystem<InputSystem>()) {
    engine.RemoveSystem(input);
    engine.AddSystem(input);
  }
  RenderSystem* rs = engine.FindSystem<RenderSystem>();
  if (!rs) rs = engine.AddOwnedSystem(std::make_unique<RenderSystem>());
  rs->SetBackend(&renderer_);
  rs->SetUiScale(uiScale_);
  // These capture `this`, so Detach has to clear them before the app goes away.
  DisplaySettings::setFullscreen = [this](bool on) { SetFullscreen(on); };
  DisplaySettings::fullscreen = [this] { return fullscreen_; };
  DisplaySettings::setUiScale = [this](float scale) { SetUiScale(scale); };
  if (renderer_.fonts().ok()) TextMetrics::SetCurrent(&renderer_.fonts());
  physicsPainter_ = rs->AddDebugPainter([this](DrawList& list) {
    // Looked up at each draw, because the physics world or the main camera may be absent or
    // replaced between frames.
    PhysicsWorld* world = engine_ ? engine_->FindSystem<PhysicsWorld>() : nullptr;
    const Camera* cam = Camera::main();
    if (!world || !cam) return;
    const RenderView view = cam->MakeView();
    PhysicsDebugDraw sink(list, view);
    world->DebugDraw(sink);
  });
}

void SdlApp::Detach() {
  if (!engine_) return;
  DisplaySettings::Clear();
  if (RenderSystem* rs = engine_->FindSystem<RenderSystem>()) {
    // Taken back only if still ours, so a backend set by someone else since then stays.
    if (rs->backend() == &renderer_) rs->SetBackend(nullptr);
    if (physicsPainter_) rs->RemoveDebugPainter(physicsPainter_);
  }
  physicsPainter_ = 0;
  if (&TextMetrics::Current() == &renderer_.fonts()) TextMetrics::SetCurrent(nullptr);
  engine_->RemoveSystem(this);
  engine_ = nullptr;
}

namespace {

// Frames and their work since the last ResetFrameWork, for every window's run.
SdlApp::FrameWork& Work() {
  static SdlApp::FrameWork work;
  return work;
}

// One run of frames: what SdlApp::Run's loop keeps between frames.
struct FrameLoop {
  SdlApp* app = nullptr;
  Engine* engine = nullptr;
  int maxFrames = -1;
  std::function<bool()> stop;
  std::function<float(int, float)> frameTime;
  double freq = 1;
  uint64_t last = 0;
  int frames = 0;
};

}  // namespace

bool SdlApp::RunOneFrame(void* state) {
  auto& loop = *static_cast<FrameLoop*>(state);
  if (loop.maxFrames >= 0 && loop.frames >= loop.maxFrames) return false;
  if (AppServices::QuitRequested()) return false;
  if (loop.stop && loop.stop()) return false;
  const uint64_t start = SDL_GetPerformanceCounter();
  float dt = loop.frames == 0 ? 1.0f / 60 : float(double(start - loop.last) / loop.freq);
  if (loop.frameTime) dt = loop.frameTime(loop.frames, dt);
  loop.last = start;
  loop.engine->Frame(dt);
  ++loop.frames;
  const double spentOnFrame = double(SDL_GetPerformanceCounter() - start) / loop.freq;
  FrameWork& work = Work();
  ++work.frames;
  work.seconds += spentOnFrame;
  work.longest = std::max(work.longest, spentOnFrame);
#ifdef __EMSCRIPTEN__
  // No threads in a page: the sounds not made yet are made a few at a time between frames.
  AudioLibrary::BuildQueued(kClipSecondsPerFrame);
#else
  // Keep to the target frame rate when vsync does not (or is off). While game
  // time stands still (pause, help, settings over a game) only a panel moves:
  // a lower rate keeps it responsive for a fraction of the cost. (The browser
  // paces its own frames to the display.)
  int fps = Time::targetFrameRate();
  if (fps > 0 && Time::timeScale() == 0) {
    const bool touched = double(start - loop.app->lastInput_) / loop.freq < kStoppedQuietSeconds;
    fps = std::min(fps, touched ? kStoppedFrameRate : kStoppedQuietFrameRate);
  }
  if (fps > 0) {
    const double spent = double(SDL_GetPerformanceCounter() - start) / loop.freq;
    const double wait = 1.0 / fps - spent;
    if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
  }
#endif
  return true;
}

int SdlApp::Run(Engine& engine, int maxFrames, const std::function<bool()>& stop,
                const std::function<float(int, float)>& frameTime) {
  auto loop = std::make_unique<FrameLoop>(FrameLoop{this, &engine, maxFrames, stop, frameTime});
  loop->freq = double(SDL_GetPerformanceFrequency());
  loop->last = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its own display loop, so the page never
  // blocks; this call does not return (the caller's locals stay in place), and
  // the loop's state lives as long as the page.
  emscripten_set_main_loop_arg(
      [](void* state) {
        if (!RunOneFrame(state)) emscripten_cancel_main_loop();
      },
      loop.release(), 0, 1);
#endif
  while (RunOneFrame(loop.get())) {
  }
  const int frames = loop->frames;
  if (Work().frames > 0)
    Log::Info("window: " + std::to_string(Work().frames) + " frames, " +
              std::to_string(Work().seconds * 1000 / double(Work().frames)) +
              " ms of work a frame on average, " + std::to_string(Work().longest * 1000) + " ms at most");
  return frames;
}

SdlApp::FrameWork SdlApp::frameWork() {
  return Work();
}

void SdlApp::ResetFrameWork() {
  Work() = FrameWork{};
}

void SdlApp::BeginFrame() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
        e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION ||
        e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERAXISMOTION || e.type == SDL_TEXTINPUT)
      lastInput_ = SDL_GetPerformanceCounter();
    HandleEvent(e);
  }
  SyncSdlTextInput();  // text input on while a text field has the focus
}

void SdlApp::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      AppServices::Quit();
      return;
    case SDL_APP_LOWMEMORY:
      AppServices::NotifyLowMemory();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          WindowChanged();
          renderer_.Invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          renderer_.Invalidate();  // the window's picture must be drawn again, changed or not
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (focused_) {
            focused_ = false;
            // The input hears of it too (held fingers let go), and so does a recording,
            // whose replay must pause where this session paused.
            SDL_Event lost = e;
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            (void)TranslateSdlEvent(lost);
            if (onFocusLost) onFocusLost();
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          renderer_.Invalidate();
          if (!focused_) {
            focused_ = true;
            if (onFocusGained) onFocusGained();
          }
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!e.key.repeat) SetFullscreen(!fullscreen_);
        return;
      }
      if (key == SDLK_F3) {
        if (!e.key.repeat && engine_) {
          if (RenderSystem* rs = engine_->FindSystem<RenderSystem>())
            rs->SetDebugOverlay(!rs->debugOverlay());
        }
        return;
      }
      break;
    }
    case SDL_KEYUP: {
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_F11 || key == SDLK_F3) return;
      break;
    }
    default:
      break;
  }
  (void)TranslateSdlEvent(e);
}

void SdlApp::SetFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Info(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Reached only after SDL has agreed, so the flag and the stored preference do not record a mode
  // that failed.
  fullscreen_ = on;
  Prefs::Global().SetInt(kFullscreenKey, on ? 1 : 0);
  Prefs::Global().Save();
  WindowChanged();
}

void SdlApp::SetUiScale(float scale) {
  // Kept even with no engine attached; Attach hands it to the render system later.
  uiScale_ = ClampUiScale(scale);
  Prefs::Global().SetFloat(kUiScaleKey, uiScale_);
  Prefs::Global().Save();
  if (engine_)
    if (RenderSystem* rs = engine_->FindSystem<RenderSystem>()) rs->SetUiScale(uiScale_);
}

Vec2 SdlApp::WindowToReference(Vec2 p) const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  const Letterbox& box = renderer_.letterbox();
  // Output pixels per window point: 2560 over 1280 gives 2, so point (100, 50) becomes pixel (200,
  // 100) before the letterbox mapping. Without a window it is 1.
  const float ratio = w > 0 ? float(box.outputWidth()) / float(w) : 1.0f;
  return box.ToReference(p * ratio);
}

void SdlApp::WindowChanged() {
#ifdef __EMSCRIPTEN__
  // The player leaves a page's fullscreen with the browser's own key or gesture.
  fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
#endif
  renderer_.UpdateOutputSize();
  PublishScreenMetrics();
  if (onResized) onResized(renderer_.letterbox().outputWidth(), renderer_.letterbox().outputHeight());
}

void SdlApp::PublishScreenMetrics() {
  // The input layer maps SDL's window coordinates (points, not high-DPI pixels).
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Letterbox& box = renderer_.letterbox();
  const float ratio = w > 0 ? float(box.outputWidth()) / float(w) : 1.0f;
  ScreenMetrics m;
  m.windowWidth = w;
  m.windowHeight = h;
  m.viewWidth = Letterbox::kReferenceWidth;
  m.viewHeight = Letterbox::kReferenceHeight;
  // Division brings pixel values back to points: with a ratio of 2, a scale of 3 becomes 1.5 and
  // an offset of 240 becomes 120.
  m.scale = box.scale() / ratio;
  m.offsetX = float(box.viewX()) / ratio;
  m.offsetY = float(box.viewY()) / ratio;
  Screen::Set(m);
}

}  // namespace engine
