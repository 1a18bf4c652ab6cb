#pragma once
// Screens: the game shows one at a time ("Main", "CampaignGame", ...).
//
// A screen is a builder registered under a name and a build index. Loading one
// destroys every root object not marked to survive, then runs the builder.
// Loads requested during a frame happen at the end of that frame. A background
// load reports progress over a few frames before it switches. The fader fades
// the view to a colour at a speed (alpha per real second), loads, and fades back.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// Progress of a background load. Progress reaches 1 on the frame the screen switches.
struct AsyncLoad {
  std::string screen;
  float progress = 0;
  bool isDone = false;
};

class Screens {
 public:
  using Builder = std::function<void()>;

  static Screens& Current();
  void MakeCurrent();

  void Register(std::string name, int buildIndex, Builder builder);
  bool Has(std::string_view name) const;
  std::string NameOf(int buildIndex) const;

  /// Requests a load at the end of this frame. Unknown names are logged and ignored.
  void Load(std::string_view name);
  void Load(int buildIndex);
  /// Loads over `frames` frames (progress visible in the returned record).
  std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name, int frames = 12);
  /// Fades to `color` at `speed` (alpha per second of real time), loads, fades back in.
  void FadeTo(std::string_view name, Color color, float speed);

  const std::string& activeScreen() const { return active_; }
  /// Current overlay colour of the fader (alpha 0 when not fading).
  Color fadeColor() const;
  bool fading() const { return fadeState_ != FadeState::None; }
  /// Runs the fader and any pending load. Called by the engine at the end of each frame.
  void EndFrame(float unscaledDelta);
  /// Called after a screen was built (systems reset their per-screen state here).
  std::function<void(const std::string&)> onLoaded;

 private:
  struct Entry {
    std::string name;
    int index;
    Builder builder;
  };
  const Entry* FindEntry(std::string_view name) const;
  void DoLoad(const Entry& e);

  std::vector<Entry> entries_;
  std::string active_;
  std::string pending_;
  std::shared_ptr<AsyncLoad> async_;
  int asyncFrames_ = 0;
  int asyncDone_ = 0;
  enum class FadeState { None, Out, In } fadeState_ = FadeState::None;
  std::string fadeTarget_;
  Color fadeColor_{0, 0, 0, 1};
  float fadeSpeed_ = 5;
  float fadeAlpha_ = 0;
};

}  // namespace engine
