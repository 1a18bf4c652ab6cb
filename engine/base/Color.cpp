/*
 * Converts colours between hex text and float channels, and blends them. ParseHex reports bad text
 * as an empty result, while FromHex logs it and returns the caller's fallback. ToHex clamps and
 * rounds each channel, so values outside 0 to 1 do not survive a round trip.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) {
  // NaN is replaced first because clamp would let it through and lround has no defined result for
  // it. Rounding is to nearest: 0.5 gives 127.5 and so 128.
  const float clamped = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  int values[8];
  // Stops at 8 digits to stay inside values; longer text is then rejected by the switch.
  for (size_t i = 0; i < digits.size() && i < 8; ++i) {
    values[i] = HexDigit(digits[i]);
    if (values[i] < 0) return std::nullopt;
  }
  // Alpha stays 1 when the text gives only three channels.
  float channels[4] = {1, 1, 1, 1};
  switch (digits.size()) {
    case 3:
    case 4:
      // Multiplying by 17 doubles the digit: A is 10, and 170 is 0xAA.
      for (size_t i = 0; i < digits.size(); ++i) channels[i] = static_cast<float>(values[i] * 17) / 255.0f;
      break;
    case 6:
    case 8:
      for (size_t i = 0; i < digits.size() / 2; ++i) {
        channels[i] = static_cast<float>(values[2 * i] * 16 + values[2 * i + 1]) / 255.0f;
      }
      break;
    default:
      return std::nullopt;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view text, Color fallback) {
  if (auto parsed = ParseHex(text)) return *parsed;
  Log::Info("colour \"" + std::string(text) + "\" is not #RGB, #RGBA, #RRGGBB or #RRGGBBAA; using " +
            fallback.ToHex());
  return fallback;
}

std::string Color::ToHex() const {
  static const char kDigits[] = "0123456789ABCDEF";
  const int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
  std::string out = "#";
  // Alpha is left out when it rounds to 255, so 0.999 is written as opaque.
  const int count = bytes[3] == 255 ? 3 : 4;
  for (int i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;  // this form gives exactly a at 0 and b at 1
  return Color{a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
}

}  // namespace engine
