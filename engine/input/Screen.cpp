/*
 * Holds the mapping between window pixels and view pixels as a single shift and scale. Both
 * conversions read the shared metrics_, and Set keeps a scale of 0 out of it, since WindowToView
 * divides by the scale.
 */
#include "engine/input/Screen.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace engine {

Vec2 Screen::WindowToView(Vec2 p) {
  return {(p.x - metrics_.offsetX) / metrics_.scale, (p.y - metrics_.offsetY) / metrics_.scale};
}

Vec2 Screen::ViewToWindow(Vec2 p) {
  return {p.x * metrics_.scale + metrics_.offsetX, p.y * metrics_.scale + metrics_.offsetY};
}

void Screen::Set(const ScreenMetrics& m) {
  // Checked apart from the ranges because NaN <= 0 is false, so a NaN would pass the tests below.
  const bool finite = std::isfinite(m.viewWidth) && std::isfinite(m.viewHeight) && std::isfinite(m.scale) &&
                      std::isfinite(m.offsetX) && std::isfinite(m.offsetY);
  if (!finite || m.windowWidth <= 0 || m.windowHeight <= 0 || m.viewWidth <= 0 || m.viewHeight <= 0 ||
      m.scale <= 0) {
    Log::Info(Str("screen: ignored window metrics ", m.windowWidth, "x", m.windowHeight, " view ",
                  m.viewWidth, "x", m.viewHeight, " scale ", m.scale));
    return;
  }
  metrics_ = m;
}

void Screen::SetUnboxed(float viewW, float viewH) {
  ScreenMetrics m;
  // Scale stays 1 and the offsets 0. A view under half a pixel rounds to 0 and Set ignores it.
  m.windowWidth = static_cast<int>(std::lround(viewW));
  m.windowHeight = static_cast<int>(std::lround(viewH));
  m.viewWidth = viewW;
  m.viewHeight = viewH;
  Set(m);
}

}  // namespace engine
