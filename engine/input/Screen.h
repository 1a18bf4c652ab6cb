#pragma once
// The window and the part of it the game's view covers.
//
// Everything the game draws and every pointer position is in reference-view
// pixels: a view of viewWidth × viewHeight pixels (1280×720 unless the front
// end widens it to the window's shape), x right, y down. The front end shows
// that view in the window at `scale` window pixels per view pixel, offset by
// (offsetX, offsetY) window pixels (the letterbox bars). Headless runs keep the
// default: a 1280×720 window showing the 1280×720 view one to one.
//
// Process-wide (there is one window); tests that change it call Reset.
#include "engine/base/Vec2.h"

namespace engine {

struct ScreenMetrics {
  int windowWidth = 1280;  // window pixels
  int windowHeight = 720;
  float viewWidth = 1280;  // reference pixels shown
  float viewHeight = 720;
  float scale = 1;    // window pixels per reference pixel
  float offsetX = 0;  // window pixels left of / above the view
  float offsetY = 0;
};

class Screen {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  /// Window size in window pixels.
  static int width() { return metrics_.windowWidth; }
  static int height() { return metrics_.windowHeight; }
  /// Size of the view in reference pixels.
  static float viewWidth() { return metrics_.viewWidth; }
  static float viewHeight() { return metrics_.viewHeight; }
  static const ScreenMetrics& metrics() { return metrics_; }

  /// Window pixels to reference-view pixels, and back.
  static Vec2 WindowToView(Vec2 windowPixels);
  static Vec2 ViewToWindow(Vec2 viewPixels);

  /// Set by the front end whenever the window changes. Bad values (sizes or a
  /// scale of 0 or less) are ignored and logged.
  static void Set(const ScreenMetrics& metrics);
  /// A view that fills a window of this size exactly (no letterbox), as a
  /// front end that widens the view to the window would report it.
  static void SetUnboxed(float viewW, float viewH);
  static void Reset() { metrics_ = ScreenMetrics{}; }

 private:
  static inline ScreenMetrics metrics_{};
};

}  // namespace engine
