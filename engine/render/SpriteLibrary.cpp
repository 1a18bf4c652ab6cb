/*
 * Keeps one process-wide map from sprite name to a builder and the sprite made from it. Get is
 * where drawing happens: it runs the builder when no built sprite is held, checks the pixels,
 * turns them into a Sprite and stores that for later calls. Register and Add replace entries,
 * while ClearBuilt and SetUnpainted discard results so that the next Get builds again. A separate
 * set remembers names already logged.
 */
#include "engine/render/SpriteLibrary.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/TextureRegistry.h"

namespace engine {

namespace {

bool g_unpainted = false;

void AddBuiltIns(std::map<std::string, SpriteLibrary::Builder, std::less<>>& out) {
  out["Engine/White"] = [] {
    SpriteCanvas c(8, 8);
    c.Clear(Color::White);
    return c.Finish("Engine/White", {0.5f, 0.5f}, 8);
  };
  out["Engine/Circle"] = [] {
    SpriteCanvas c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 31), Paint::Solid(Color::White));
    return c.Finish("Engine/Circle", {0.5f, 0.5f}, 64);
  };
  out["Engine/Glow"] = [] {
    // Quadratic falloff from the centre to transparent at the edge.
    SpriteCanvas c(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const float d = Distance({x + 0.5f, y + 0.5f}, {64, 64}) / 64.0f;
        // The test for d >= 1 is needed because the square rises again past the edge: at pixel (0,
        // 0) d is about 1.4, which would give alpha 0.16 instead of 0. At pixel (95, 63) d is 0.49
        // and alpha 0.26.
        const float a = d >= 1 ? 0 : (1 - d) * (1 - d);
        c.Blend(x, y, {1, 1, 1, a});
      }
    return c.Finish("Engine/Glow", {0.5f, 0.5f}, 128);
  };
}

}  // namespace

std::map<std::string, SpriteLibrary::Entry, std::less<>> SpriteLibrary::BuiltIns() {
  std::map<std::string, Builder, std::less<>> builtIns;
  AddBuiltIns(builtIns);
  std::map<std::string, Entry, std::less<>> r;
  for (auto& [name, b] : builtIns) r[name].builder = std::move(b);
  return r;
}

std::map<std::string, SpriteLibrary::Entry, std::less<>>& SpriteLibrary::Registry() {
  static std::map<std::string, Entry, std::less<>> registry = BuiltIns();
  return registry;
}

std::set<std::string, std::less<>>& SpriteLibrary::Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

std::set<std::string, std::less<>>& SpriteLibrary::Families() {
  static std::set<std::string, std::less<>> families;
  return families;
}

void SpriteLibrary::Register(std::string name, Builder builder) {
  Entry& e = Registry()[std::move(name)];
  e.builder = std::move(builder);
  e.built = Sprite();
}

Sprite SpriteLibrary::Add(std::string name, SpriteImage image) {
  // Copied before the next line moves `name` into the map key.
  image.name = name;
  Entry& e = Registry()[std::move(name)];
  // A null builder marks an image that cannot be rebuilt, so ClearBuilt leaves it.
  e.builder = nullptr;
  e.built = Sprite::Make(std::move(image));
  return e.built;
}

Sprite SpriteLibrary::Get(std::string_view name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  if (it == reg.end()) {
    if (Reported().emplace(name).second) Log::Info("sprite " + std::string(name) + " is not in the library");
    return Sprite();
  }
  Entry& e = it->second;
  if (!e.built && e.builder) {
    // Lives until the end of this block, so it covers the builder call below.
    std::optional<SpriteCanvas::Unpainted> unpainted;
    if (g_unpainted) unpainted.emplace();
    SpriteImage img = e.builder();
    if (img.name.empty()) img.name = it->first;
    // Widening to size_t before multiplying keeps large sizes from overflowing int. A 64×64 image
    // needs 16384 bytes.
    if (img.empty() || img.pixels.size() != size_t(img.width) * size_t(img.height) * 4) {
      if (Reported().emplace(name).second)
        Log::Info("sprite " + std::string(name) + " was built without pixels; it draws nothing");
      // Nothing is stored, so the next Get runs the builder again, without a second log line.
      return Sprite();
    }
    e.built = Sprite::Make(std::move(img));
  }
  return e.built;
}

bool SpriteLibrary::Has(std::string_view name) {
  return Registry().count(name) > 0;
}

std::vector<std::string> SpriteLibrary::ListFolder(std::string_view folder) {
  std::vector<std::string> out;
  auto& reg = Registry();
  // Names sharing a prefix are adjacent in the sorted map, so the walk stops at the first
  // mismatch. An empty prefix lists every name.
  for (auto it = reg.lower_bound(folder); it != reg.end() && it->first.compare(0, folder.size(), folder) == 0;
       ++it)
    out.push_back(it->first);
  return out;
}

void SpriteLibrary::ClearBuilt() {
  for (auto& [name, e] : Registry())
    if (e.builder) e.built = Sprite();
}

bool SpriteLibrary::ClaimFamily(std::string_view family) {
  return Families().emplace(family).second;
}

void SpriteLibrary::SetUnpainted(bool unpainted) {
  if (unpainted == g_unpainted) return;
  g_unpainted = unpainted;
  ClearBuilt();
}

bool SpriteLibrary::unpainted() {
  return g_unpainted;
}

void SpriteLibrary::Reset() {
  g_unpainted = false;
  Registry() = BuiltIns();
  Reported().clear();
  Families().clear();
}

}  // namespace engine
