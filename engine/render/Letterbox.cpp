/*
 * Derives the scale and the centred view rectangle from the output size.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Letterbox::SetOutputSize(int width, int height) {
  outW_ = std::max(width, 1);
  outH_ = std::max(height, 1);
  // The smaller ratio fits both ways: 1280×800 gives min(1, 1.11) = 1 and viewY 40.
  scale_ = std::min(outW_ / kReferenceWidth, outH_ / kReferenceHeight);
  viewW_ = std::clamp(int(std::lround(kReferenceWidth * scale_)), 1, outW_);
  viewH_ = std::clamp(int(std::lround(kReferenceHeight * scale_)), 1, outH_);
  viewX_ = (outW_ - viewW_) / 2;
  viewY_ = (outH_ - viewH_) / 2;
}

}  // namespace engine
