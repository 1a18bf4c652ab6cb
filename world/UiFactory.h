#pragma once
// Builds the widgets of a screen in code: the layouts designers would draw.
// Every helper returns the new object; sizes and positions are canvas units
// of the 1280×720 reference canvas, y down.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
class Text;
class Button;
}  // namespace engine

struct UiFactory {
  // The game's palette.
  static constexpr engine::Color kPanel{0.05f, 0.06f, 0.09f, 0.86f};
  static constexpr engine::Color kButton{0.16f, 0.18f, 0.22f, 0.95f};
  static constexpr engine::Color kAccent{1.0f, 0.698f, 0.0f, 1.0f};  // #FFB200
  static constexpr engine::Color kDanger{0.72f, 0.12f, 0.1f, 0.95f};

  static engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
  /// A filled rectangle placed at `where` of its parent.
  static engine::GameObject* Panel(engine::GameObject* parent, const std::string& name,
                                   engine::TextAnchor where, engine::Vec2 offset, engine::Vec2 size,
                                   engine::Color color);
  /// A panel over the whole parent.
  static engine::GameObject* Cover(engine::GameObject* parent, const std::string& name, engine::Color color);
  /// A text; `term` non-empty makes it localised (and `text` is ignored).
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                             float size, engine::Color color, engine::TextAnchor align,
                             engine::TextAnchor where, engine::Vec2 offset, engine::Vec2 boxSize,
                             const std::string& term = "");
  /// A button with a centred label (a localisation term) calling `onClick`.
  static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                    const std::string& term, engine::TextAnchor where, engine::Vec2 offset,
                                    engine::Vec2 size, std::function<void()> onClick,
                                    engine::Color color = kButton);
};
