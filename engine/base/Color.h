#pragma once
// RGBA colour, each channel 0..1 (values outside are kept; ToHex clamps).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static const Color White;
  static const Color Black;
  static const Color Clear;  // transparent black
  static const Color Red;

  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", hex digits in either case;
  // nothing when the text is anything else.
  static std::optional<Color> ParseHex(std::string_view text);
  // Like ParseHex, but a malformed text is logged and gives `fallback`.
  static Color FromHex(std::string_view text, Color fallback = Color{1, 0, 1, 1});
  // "#RRGGBB" (upper case) when fully opaque, otherwise "#RRGGBBAA".
  std::string ToHex() const;

  // a at t = 0, b at t = 1; t is clamped to [0, 1].
  static Color Lerp(Color a, Color b, float t);

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Red{1, 0, 0, 1};

}  // namespace engine
