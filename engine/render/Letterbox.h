#pragma once
// Fits the fixed 16:9 reference view (1280×720) into an output of any size,
// centred, as large as fits, with black bars on the two sides that are left
// over. Output sizes are in the backend's pixels (the renderer's output size,
// which on a high-DPI display is larger than the window size in points).
#include "engine/base/Vec2.h"

namespace engine {

class Letterbox {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  /// An output the size of the reference view.
  Letterbox() { SetOutputSize(int(kReferenceWidth), int(kReferenceHeight)); }
  Letterbox(int outputWidth, int outputHeight) { SetOutputSize(outputWidth, outputHeight); }

  /// Sizes below 1 are treated as 1.
  void SetOutputSize(int width, int height);
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }

  /// Output pixels per reference pixel.
  float scale() const { return scale_; }
  /// The reference view's rectangle on the output, rounded to whole pixels (the
  /// mapping itself is exact; the rectangle serves as the clip).
  int viewX() const { return viewX_; }
  int viewY() const { return viewY_; }
  int viewWidth() const { return viewW_; }
  int viewHeight() const { return viewH_; }

  Vec2 ToOutput(Vec2 reference) const {
    return {viewX_ + reference.x * scale_, viewY_ + reference.y * scale_};
  }
  Vec2 ToReference(Vec2 output) const { return {(output.x - viewX_) / scale_, (output.y - viewY_) / scale_}; }
  /// True when an output point lies in the view (not on a bar).
  bool InView(Vec2 output) const {
    return output.x >= viewX_ && output.y >= viewY_ && output.x < viewX_ + viewW_ &&
           output.y < viewY_ + viewH_;
  }

 private:
  int outW_ = 1, outH_ = 1;
  float scale_ = 1;
  int viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
};

}  // namespace engine
