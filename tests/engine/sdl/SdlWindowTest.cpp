#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/AppServices.h"
#include "engine/base/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"

using namespace engine;

// The desktop bus library SDL talks to keeps one buffer until process exit;
// that is the system library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

struct Rgb {
  int r, g, b;
};

// The saved picture, read back as plain pixels.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  int DistinctColours() const {
    std::set<int> seen;
    for (int y = 0; y < height(); y += 2)
      for (int x = 0; x < width(); x += 2) {
        const Rgb c = At(x, y);
        seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
      }
    return int(seen.size());
  }
  // Pixels in the rectangle brighter than `level` on every channel.
  int Bright(int x0, int y0, int x1, int y1, int level = 200) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height()); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width()); ++x) {
        const Rgb c = At(x, y);
        n += c.r > level && c.g > level && c.b > level;
      }
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

void ExpectRgb(Rgb got, Rgb want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

Sprite Disc(Color c) {
  SpriteCanvas canvas(64, 64);
  canvas.Fill(Shape::Circle({32, 32}, 31), Paint::Solid(c));
  return Sprite::Make(canvas.Finish("Disc", {0.5f, 0.5f}, 64));  // 1 unit across
}

SpriteRenderer* Place(const Sprite& s, Vec2 at, Vec2 scale, int order = 0) {
  GameObject* o = GameObject::Create("Sprite");
  o->transform().SetPosition(Vec3{at.x, at.y, 0});
  o->transform().SetLocalScale({scale.x, scale.y, 1});
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = order;
  return r;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  // The GL driver and the desktop bus keep allocations they never free; the
  // test process holds SDL video until it exits so that they stay reachable
  // (and are not reported as leaks) instead of being unloaded with the window.
  static void SetUpTestSuite() {
    if (std::getenv("DISPLAY")) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: window tests need a display (Xvfb)";
    SdlAppOptions options;
    options.vsync = false;
    options.fullscreen = 0;
    ASSERT_TRUE(app.Open(options));
    app.Attach(engine);
  }
  void TearDown() override { app.Close(); }

  std::string Shot(const char* name) {
    // One name per process: the whole shuffled run and the single tests may run at once.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    EXPECT_TRUE(app.SaveScreenshot(path));
    return path;
  }

  Engine engine;
  SdlApp app;
};

// A small street scene with sprites and a line of Latin and Chinese text.
TEST_F(SdlWindowTest, DrawsSpritesAndTextIntoAScreenshot) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3{0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.1f, 0.3f, 1};  // (26, 26, 77)

  SpriteCanvas road(16, 16);
  road.Clear({0.35f, 0.35f, 0.38f, 1});
  Place(Sprite::Make(road.Finish("Road", {0.5f, 0.5f}, 16)), {0, -3.5f}, {17.8f, 3});  // bottom band
  Place(Disc({1, 0, 0, 1}), {-4, 0}, {2, 2});                                          // red disc
  Place(Disc({0, 0.8f, 0, 1}), {4, 0}, {2, 2}, 1);                                     // green disc
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition(Vec3{0, 2, 0});
  auto* glow = lamp->AddComponent<Light2D>();
  glow->color = {1, 0.8f, 0.3f, 1};
  glow->glowSize = 3;

  const std::string text = "Dead Lanes 玩家";
  const Vec2 textAt{100, 60};
  const float size = 48;
  RenderSystem::Current().AddPainter(0,
                                     [&](DrawList& list) { list.AddText(text, textAt, size, Color::White); });

  engine.RunFrames(3);
  const std::string path = Shot("dl_window_scene.png");
  Picture pic(path);
  ASSERT_TRUE(pic.ok()) << path;
  const Letterbox& box = app.letterbox();
  EXPECT_EQ(pic.width(), box.outputWidth());
  EXPECT_EQ(pic.height(), box.outputHeight());
  EXPECT_GE(pic.DistinctColours(), 6);

  // Spot checks through the same maths the game uses: world → reference → output pixels.
  auto at = [&](Vec2 world) {
    const Vec2 p = box.ToOutput(camera->WorldToScreen(Vec3{world.x, world.y, 0}).xy());
    return pic.At(int(p.x), int(p.y));
  };
  ExpectRgb(at({-4, 0}), {255, 0, 0}, 8, "red disc");
  ExpectRgb(at({4, 0}), {0, 204, 0}, 8, "green disc");
  ExpectRgb(at({0, -3.5f}), {89, 89, 97}, 8, "road");
  ExpectRgb(at({-7, 3}), {26, 26, 77}, 8, "sky");
  const Rgb lit = at({0, 2});
  EXPECT_GT(lit.r, 150) << "the lamp's glow adds light";

  // Text: real metrics from the fonts, and glyph pixels inside the measured box
  // for both the Latin part and the Chinese part (drawn with the fallback face).
  const TextMetrics& metrics = TextMetrics::Current();
  const Vec2 whole = metrics.Measure(text, size);
  const Vec2 latin = metrics.Measure("Dead Lanes ", size);
  EXPECT_NEAR(metrics.Measure("玩家", size).x, 2 * size, size * 0.2f);
  EXPECT_NEAR(whole.x, latin.x + metrics.Measure("玩家", size).x, 2);
  const float s = box.scale();
  const Vec2 o = box.ToOutput(textAt);
  const int latinPixels = pic.Bright(int(o.x), int(o.y), int(o.x + latin.x * s), int(o.y + whole.y * s));
  const int chinesePixels =
      pic.Bright(int(o.x + latin.x * s), int(o.y), int(o.x + whole.x * s), int(o.y + whole.y * s));
  EXPECT_GT(latinPixels, 300);
  EXPECT_GT(chinesePixels, 200);
  EXPECT_EQ(
      pic.Bright(int(o.x), int(o.y + whole.y * s) + 4, int(o.x + whole.x * s), int(o.y + whole.y * s) + 40),
      0)
      << "nothing bright just below the text";
}

// A square window shows the 16:9 view between black bars.
TEST_F(SdlWindowTest, LetterboxBarsInASquareWindow) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = {0, 0.5f, 1, 1};
  SDL_SetWindowSize(app.window(), 720, 720);
  for (int i = 0; i < 10 && app.letterbox().outputWidth() != app.letterbox().outputHeight(); ++i) {
    engine.Frame(1 / 60.f);
    SDL_Delay(20);
  }
  engine.Frame(1 / 60.f);
  const Letterbox& box = app.letterbox();
  ASSERT_EQ(box.outputWidth(), box.outputHeight()) << "the window did not become square";
  Picture pic(Shot("dl_window_square.png"));
  ASSERT_TRUE(pic.ok());
  EXPECT_GT(box.viewY(), 0);
  const int mid = pic.width() / 2;
  ExpectRgb(pic.At(mid, box.viewY() / 2), {0, 0, 0}, 2, "top bar");
  ExpectRgb(pic.At(mid, pic.height() - box.viewY() / 2), {0, 0, 0}, 2, "bottom bar");
  ExpectRgb(pic.At(mid, pic.height() / 2), {0, 128, 255}, 3, "the view");
  // A click in the middle of the window is the middle of the reference view.
  int w = 0, h = 0;
  SDL_GetWindowSize(app.window(), &w, &h);
  const Vec2 ref = app.WindowToReference({w / 2.0f, h / 2.0f});
  EXPECT_NEAR(ref.x, 640, 2);
  EXPECT_NEAR(ref.y, 360, 2);
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST_F(SdlWindowTest, GlobalKeysFocusAndQuit) {
  Prefs::Global().DeleteKey("fullscreen");
  app.HandleEvent(Key(SDLK_F11));
  EXPECT_TRUE(app.fullscreen());
  EXPECT_EQ(Prefs::Global().GetInt("fullscreen", -1), 1);
  app.HandleEvent(Key(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(app.fullscreen());
  EXPECT_EQ(Prefs::Global().GetInt("fullscreen", -1), 0);
  SDL_Event repeat = Key(SDLK_F11);
  repeat.key.repeat = 1;  // holding the key toggles once
  app.HandleEvent(repeat);
  EXPECT_FALSE(app.fullscreen());

  RenderSystem& rs = RenderSystem::Current();
  EXPECT_FALSE(rs.debugOverlay());
  app.HandleEvent(Key(SDLK_F3));
  EXPECT_TRUE(rs.debugOverlay());
  engine.Frame(1 / 60.f);  // the overlay draws (physics shapes included when there is a world)
  app.HandleEvent(Key(SDLK_F3));
  EXPECT_FALSE(rs.debugOverlay());

  int lost = 0;
  app.onFocusLost = [&] { ++lost; };
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // The fullscreen toggles above may have sent real focus events through the
  // frame's event poll; start from a known focused window.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  app.HandleEvent(focus);
  app.HandleEvent(Key(SDLK_d));  // pressed as the window loses the focus
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  app.HandleEvent(focus);
  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already unfocused: no second call
  app.HandleEvent(focus);
  EXPECT_EQ(lost, 1);
  // The input hears of it as well: the key lets go, and a recording keeps the event. (The frame
  // also polls the display's own events, where other windows may take the focus too.)
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(Input::GetKey(engine::Key::D));
  const auto& events = InputSystem::Instance().frameEvents();
  EXPECT_GE(std::count_if(events.begin(), events.end(),
                          [](const InputEvent& e) { return e.type == InputEvent::Type::FocusLost; }),
            1);

  EXPECT_EQ(app.Run(engine, 3), 3);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(app.Run(engine, 100), 1);  // the frame that polled the quit is the last
  EXPECT_TRUE(AppServices::QuitRequested());
  AppServices::ClearQuitRequest();
}

TEST_F(SdlWindowTest, TextCacheKeepsTheMostRecentlyUsed) {
  SdlTextCache cache(3);
  cache.SetRenderer(app.renderer().sdl());
  SdlFonts& fonts = app.renderer().fonts();
  SDL_Texture* first = cache.Get(fonts, "one", 20, false).texture;
  ASSERT_NE(first, nullptr);
  cache.Get(fonts, "two", 20, false);
  cache.Get(fonts, "three", 20, false);
  EXPECT_EQ(cache.Get(fonts, "one", 20, false).texture, first);  // a hit, now the most recent
  cache.Get(fonts, "four", 20, false);                           // drops "two"
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.Get(fonts, "one", 20, false).texture, first);
  EXPECT_NE(cache.Get(fonts, "one", 20, true).texture, first);  // bold is another entry
  const SdlTextCache::Entry& big = cache.Get(fonts, "one", 40, false);
  EXPECT_GT(big.width, cache.Get(fonts, "one", 20, false).width);
  EXPECT_EQ(cache.size(), 3u);
}

// Sprites drawn from the atlas in a few calls give the picture that one texture
// per sprite gives: magnified edges (where a neighbour in the atlas would bleed
// in), minified and turned quads, transparency, added light, flat colour in
// between, and coordinates beyond the image (clamped to its edge).
TEST_F(SdlWindowTest, BatchedSpritesDrawTheSamePixelsAsATextureEach) {
  std::vector<Sprite> keep;
  auto image = [&keep](int w, int h, Color a, Color b) {
    SpriteCanvas c(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) c.Blend(x, y, (x + y) % 2 ? a : b);
    keep.push_back(Sprite::Make(c.Finish("Checks", {0.5f, 0.5f}, 16)));
    return keep.back().texture();
  };
  const TextureId red = image(4, 4, {1, 0, 0, 1}, {0.6f, 0, 0, 1});
  const TextureId blue = image(5, 3, {0, 0, 1, 1}, {0, 0.5f, 1, 1});
  const TextureId green = image(3, 6, {0, 1, 0, 0.5f}, {0, 0.4f, 0, 1});
  const TextureId white = image(32, 32, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 0.9f});
  DrawList list;
  list.AddRect(0, 0, 1280, 720, {0.2f, 0.2f, 0.25f, 1});
  auto quad = [&list](TextureId t, Vec2 at, float w, float h, float turn, Vec2 uv0, Vec2 uv1, Color tint,
                      BlendMode blend) {
    const Vec2 ax{std::cos(turn), std::sin(turn)}, ay{-std::sin(turn), std::cos(turn)};
    const Vec2 cx = ax * (w / 2), cy = ay * (h / 2);
    const DrawVertex q[4] = {{at - cx - cy, tint, {uv0.x, uv0.y}},
                             {at + cx - cy, tint, {uv1.x, uv0.y}},
                             {at + cx + cy, tint, {uv1.x, uv1.y}},
                             {at - cx + cy, tint, {uv0.x, uv1.y}}};
    list.AddQuad(t, q, blend);
  };
  const Vec2 all0{0, 0}, all1{1, 1};
  for (int i = 0; i < 12; ++i) {
    const float x = 60 + 100 * float(i);
    // A run of sprites of one blend, then added light, flat colour and sprites that cannot share a page.
    quad(red, {x, 120}, 90, 90, 0, all0, all1, Color::White, BlendMode::Alpha);  // magnified 22×
    quad(blue, {x + 20, 150}, 80, 50, 0.3f * float(i), all0, all1, {1, 1, 1, 0.7f}, BlendMode::Alpha);
    quad(white, {x, 420}, 9, 9, 0.1f * float(i), all0, all1, {1, 0.5f, 0.2f, 1},
         BlendMode::Alpha);                                                                  // minified
    quad(red, {x, 660}, 70, 40, 0, {0.25f, 0}, {0.75f, 1}, Color::White, BlendMode::Alpha);  // part of it
    quad(green, {x, 300}, 30, 60, -0.2f * float(i), all0, all1, Color::White, BlendMode::Additive);
    list.AddRect(x - 40, 480, 30, 20, {1, 1, 0, 0.5f});
    quad(blue, {x, 560}, 80, 80, 0, {-0.5f, -0.5f}, {1.5f, 1.5f}, Color::White, BlendMode::Alpha);  // clamped
  }
  SdlRenderer& renderer = app.renderer();
  renderer.SetFrameReuse(false);  // each frame drawn whole, both ways
  std::string shots[2];
  int calls[2];
  for (int batched = 0; batched < 2; ++batched) {
    renderer.SetBatching(batched == 1);
    renderer.Submit(list);
    calls[batched] = renderer.lastFrameCalls();
    shots[batched] = Shot(batched ? "dl_window_batched.png" : "dl_window_one_each.png");
  }
  renderer.SetBatching(true);
  renderer.SetFrameReuse(true);
  EXPECT_LT(calls[1] * 3, calls[0] * 2) << "the atlas draws each run of sprites in one call";
  Picture one(shots[0]), batched(shots[1]);
  ASSERT_TRUE(one.ok() && batched.ok());
  ASSERT_EQ(one.width(), batched.width());
  int differing = 0, worst = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      const Rgb a = one.At(x, y), b = batched.At(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differing += d > 0;
      worst = std::max(worst, d);
    }
  // Texture coordinates in a page round a little differently: a step of one at most, on few pixels.
  EXPECT_LE(worst, 1);
  EXPECT_LT(differing, one.width() * one.height() / 100);
}

// Frames that share their start with the last one copy that part from where it
// was kept; the picture is the frame drawn whole, and it never shows a start
// that has changed since. A frame the same as the one shown is not drawn again.
TEST_F(SdlWindowTest, KeptStillPartDrawsTheFrameAsDrawnWhole) {
  SpriteCanvas canvas(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) canvas.Blend(x, y, {x / 8.0f, y / 8.0f, 0.5f, 0.5f + x / 16.0f});
  const Sprite street = Sprite::Make(canvas.Finish("Street", {0.5f, 0.5f}, 8));
  auto frame = [&street](Color sky, float walkerX) {
    DrawList list;
    list.AddRect(0, 0, 1280, 720, sky);
    for (int i = 0; i < 6; ++i) {
      const float x = 100 + 180 * float(i), y = 200 + 40 * float(i % 3);
      const DrawVertex q[4] = {{{x, y}, Color::White, {0, 0}},
                               {{x + 150, y}, Color::White, {1, 0}},
                               {{x + 150, y + 300}, Color::White, {1, 1}},
                               {{x, y + 300}, Color::White, {0, 1}}};
      list.AddQuad(street.texture(), q, i % 2 ? BlendMode::Additive : BlendMode::Alpha);
    }
    list.AddRect(walkerX, 400, 60, 120, {0.9f, 0.2f, 0.1f, 0.8f});  // what moves
    list.AddText("Paused", {500, 80}, 40, Color::White);
    return list;
  };
  SdlRenderer& renderer = app.renderer();
  auto differs = [](const std::string& a, const std::string& b) {
    Picture p(a), q(b);
    int worst = p.ok() && q.ok() && p.width() == q.width() ? 0 : 255;
    for (int y = 0; y < p.height() && worst < 255; ++y)
      for (int x = 0; x < p.width(); ++x) {
        const Rgb c = p.At(x, y), d = q.At(x, y);
        worst = std::max({worst, std::abs(c.r - d.r), std::abs(c.g - d.g), std::abs(c.b - d.b)});
      }
    return worst;
  };
  const Color night{0.1f, 0.1f, 0.3f, 1}, dawn{0.6f, 0.3f, 0.2f, 1};
  renderer.SetFrameReuse(false);
  renderer.Submit(frame(night, 300));
  const std::string whole = Shot("dl_window_whole.png");
  renderer.Submit(frame(dawn, 340));
  const std::string wholeDawn = Shot("dl_window_whole_dawn.png");

  renderer.SetFrameReuse(true);
  renderer.Submit(frame(night, 200));
  renderer.Submit(frame(night, 250));  // the street stood still over two frames: it is kept
  EXPECT_GE(renderer.stillCommands(), 2u);
  renderer.Submit(frame(night, 300));
  EXPECT_LE(differs(Shot("dl_window_kept.png"), whole), 1) << "the kept street under the walker";
  const uint64_t unchanged = renderer.unchangedFrames();
  renderer.Submit(frame(night, 300));
  EXPECT_EQ(renderer.unchangedFrames(), unchanged + 1) << "the same frame again is not drawn";
  renderer.Submit(frame(dawn, 340));  // the sky changed under the kept street
  EXPECT_LE(differs(Shot("dl_window_kept_dawn.png"), wholeDawn), 1) << "a changed start is drawn anew";
  EXPECT_GT(differs(wholeDawn, whole), 40) << "the two frames differ";
}

}  // namespace
